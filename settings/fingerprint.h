#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "settings/configuration.h"

namespace velmora {

// A short mark of a configuration that a printed sheet and a file can be
// matched by: the CRC-32 (zlib's) of the 128 bytes its HEX lines carry, the
// 125 settings bytes and three 00h. It is taken from the settings, not from
// whatever a file holds past them, so a saved file, a patched firmware and a
// chip's read-back of the same settings all give the same mark. None when a
// phone field is not exactly 11 digits: such settings have no EEPROM bytes.
std::optional<std::uint32_t> fingerprintOf(const Configuration& configuration);

// Eight upper-case hexadecimal digits: "3A5F09C2".
std::string fingerprintText(std::uint32_t fingerprint);

} // namespace velmora
