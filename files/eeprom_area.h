#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/configuration.h"
#include "eeprom/eeprom_layout.h"
#include "files/file_error.h"
#include "files/memory_image.h"

namespace velmora {

// Where a PIC16 HEX file keeps the data EEPROM: EEPROM byte k at byte address
// 4200h + 2k, followed by a high byte of 00h (word address 2100h + k).
constexpr std::uint32_t kEepromAreaAddress = 0x4200;
constexpr int kEepromAreaBytes = eeprom::kAreaBytes; // the 125 settings bytes and three 00h
using EepromBytes = std::array<std::uint8_t, kEepromAreaBytes>;

constexpr std::uint32_t eepromByteAddress(int offset)
{
    return kEepromAreaAddress + 2u * static_cast<std::uint32_t>(offset);
}

// The 128 bytes the HEX lines of `configuration` carry, or nothing when a
// phone field is not exactly 11 digits and so has no place in the EEPROM.
// Encoded straight from the settings; the tests hold it to the bytes the HEX
// lines carry for the same settings.
std::optional<EepromBytes> eepromBytesOf(const Configuration& configuration);

// Sets the EEPROM area of `image` (4200h to 42FFh) to `bytes`; other
// addresses keep their bytes.
void placeEepromArea(MemoryImage& image, const EepromBytes& bytes);

// Why an image holds no configuration: the EEPROM offset and the reason.
struct EepromError {
    int offset = 0;
    std::string reason;
    Problem problem = Problem::Unspecified;
    std::vector<std::int64_t> values{}; // the offset first, then the numbers `reason` names

    std::string message() const { return "EEPROM offset " + std::to_string(offset) + ": " + reason; }
};

struct ConfigurationReading {
    Configuration configuration; // complete only when there is no error
    std::optional<EepromError> error;
};

// Reads the settings from EEPROM offsets 0 to 124 of `image`, refusing what
// no configuration can hold: a missing byte, a high byte other than 00h, a
// recipient count above 10, a phone byte that is not an ASCII digit. Channel
// and timing bytes take any value. The three bytes after the settings are
// not looked at.
ConfigurationReading readConfiguration(const MemoryImage& image);

} // namespace velmora
