#pragma once

// A small firmware of each variant and a programmer's whole-chip read of
// it, made in memory: the program words differ from one variant to the
// next, so that a chip flashed with another variant's program is told by its
// words alone.

#include <cstdint>
#include <string>

#include "hex/chip_comparison.h"
#include "hex/hex_writer.h"
#include "hex/memory_image.h"
#include "settings/firmware_variant.h"

namespace velmora::testing {

inline constexpr unsigned kTestProgramWords = 64;
inline constexpr unsigned kTestConfigurationWord = 0x3F10;

// Sets the word at word address `address`, low byte first, as a HEX file holds it.
inline void setWord(MemoryImage& image, unsigned address, unsigned word)
{
    image[2 * address] = static_cast<std::uint8_t>(word & 0xFF);
    image[2 * address + 1] = static_cast<std::uint8_t>(word >> 8);
}

// As delivered: the program and the configuration word, no EEPROM area.
inline MemoryImage firmwareImage(FirmwareVariant variant)
{
    MemoryImage image;
    for (unsigned address = 0; address < kTestProgramWords; ++address)
        setWord(image, address, 0x3000 | ((address * 7 + static_cast<unsigned>(variant) * 0x101) & 0x0FFF));
    setWord(image, kConfigurationWordByteAddress / 2, kTestConfigurationWord);
    return image;
}

inline std::string hexText(const MemoryImage& image)
{
    return writeIntelHex(HexContents{image, "\r\n", false});
}

} // namespace velmora::testing
