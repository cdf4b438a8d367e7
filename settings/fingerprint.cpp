/*
 * Condenses a configuration into a CRC-32 of its 128 EEPROM bytes, so equal settings give equal
 * fingerprints; settings with no EEPROM form have none.
 */
#include "settings/fingerprint.h"

#include <cstdio>

#include <zlib.h>

#include "settings/eeprom_bytes.h"

namespace velmora {

std::optional<std::uint32_t> fingerprintOf(const Configuration& configuration)
{
    const std::optional<EepromBytes> bytes = eepromBytesOf(configuration);
    if (!bytes)
        return std::nullopt;
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes->data(), static_cast<uInt>(bytes->size()));
    return static_cast<std::uint32_t>(crc);
}

std::string fingerprintText(std::uint32_t fingerprint)
{
    // Eight hex digits, zero-padded, and the terminating zero.
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(fingerprint));
    return text;
}

} // namespace velmora
