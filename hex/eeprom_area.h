#pragma once

// Where a PIC16 HEX file keeps the data EEPROM: EEPROM byte k at byte address
// 4200h + 2k, followed by a high byte of 00h (word address 2100h + k).

#include <cstdint>

#include "hex/eeprom_read_back.h"
#include "hex/memory_image.h"
#include "settings/eeprom_bytes.h"

namespace velmora {

constexpr std::uint32_t kEepromAreaAddress = 0x4200;
constexpr std::uint32_t kEepromAreaEnd = kEepromAreaAddress + 2 * kEepromAreaBytes; // 4300h

constexpr std::uint32_t eepromByteAddress(int offset)
{
    return kEepromAreaAddress + 2u * static_cast<std::uint32_t>(offset);
}

// Sets the EEPROM area of `image` (4200h to 42FFh) to `bytes`; other
// addresses keep their bytes.
void placeEepromArea(MemoryImage& image, const EepromBytes& bytes);

// Reads the settings from EEPROM offsets 0 to 124 of `image`, where `form`
// keeps them, refusing an image with nothing there, a missing byte or a high
// byte other than 00h, and what the settings' own rules refuse
// (decodeSettings). The three bytes after the settings are not looked at.
ConfigurationReading readConfiguration(const MemoryImage& image, EepromForm form = EepromForm::FirmwareArea);

} // namespace velmora
