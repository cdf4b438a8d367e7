#pragma once

// A programmer that reads the data EEPROM alone saves it at address 0, in
// one of two forms: one byte for each EEPROM byte (0000h to 007Fh), or each
// byte followed by a high byte of 00h, as in a firmware (0000h to 00FFh).

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

#include "settings/eeprom_bytes.h"

namespace velmora {

// Where a HEX file holds the EEPROM's bytes.
enum class EepromForm {
    FirmwareArea,  // 4200h to 42FFh, each byte with its high byte: a firmware or a settings file
    ReadBackBytes, // 0000h to 007Fh, a byte each: an EEPROM read-back
    ReadBackWords, // 0000h to 00FFh, each byte with its high byte: an EEPROM read-back
};

// The address of EEPROM byte `offset` in `form`.
std::uint32_t eepromByteAddress(EepromForm form, int offset);
bool hasHighBytes(EepromForm form);

// Tells an EEPROM read-back from any other HEX text by the addresses its
// data records set: a read-back sets exactly 0000h to 007Fh or exactly
// 0000h to 00FFh and nothing else, so a firmware is never taken for one.
class ReadBackShape {
public:
    void add(std::uint32_t address, unsigned count);
    std::optional<EepromForm> form() const;

private:
    static constexpr std::uint32_t kWords = 2 * kEepromAreaBytes;
    std::bitset<kWords> set_;
    bool outside_ = false;
};

} // namespace velmora
