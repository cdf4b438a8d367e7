#pragma once

// The settings as the alarm's EEPROM holds them, both ways: settings to the
// 128 bytes the HEX records carry, and bytes back to settings, refusing what
// no configuration can hold. Where a file keeps those bytes is the HEX
// format's business (hex/eeprom_area.h); this is only about the values.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/configuration.h"
#include "settings/eeprom_layout.h"
#include "settings/problem.h"

namespace velmora {

using eeprom::kChannelBlockBytes;
using ChannelBlockBytes = std::array<std::uint8_t, kChannelBlockBytes>;

// The 125 settings bytes and three 00h that fill the last HEX record.
constexpr int kEepromAreaBytes = eeprom::kAreaBytes;
constexpr int kEepromImageBytes = eeprom::kSettingsBytes;
using EepromBytes = std::array<std::uint8_t, kEepromAreaBytes>;

// The channel block's 13 bytes at their EEPROM offsets.
ChannelBlockBytes channelBlockBytes(const ChannelSettings& settings);

// The mask of eight check states, channel 1 in bit 0.
std::uint8_t maskOf(const std::array<bool, kChannelCount>& checked);

// The 128 bytes of `configuration`, or nothing when a phone field is not
// exactly 11 digits and so has no place in the EEPROM.
std::optional<EepromBytes> eepromBytesOf(const Configuration& configuration);

// Why bytes hold no configuration: the EEPROM offset and the kind, with
// the facts it names (details.offset is the offset too).
struct EepromError {
    int offset = 0;
    Problem problem = Problem::Unspecified;
    ProblemDetails details{};
};

// A refusal of the byte at a settings offset, with the facts `details` names.
EepromError eepromByteRefusal(Problem problem, int offset, ProblemDetails details = {});

struct ConfigurationReading {
    Configuration configuration; // complete only when there is no error
    std::optional<EepromError> error;
};

// One settings byte as the reader of an image found it: its value when the
// image has one, and why it cannot be taken where the image keeps it wrong
// (a missing or non-zero high byte, say).
struct EepromByte {
    std::optional<std::uint8_t> value;
    std::optional<EepromError> placement;
};

// Reads the settings from offsets 0 to 124, asking `byteAt` for each,
// refusing what no configuration can hold: an erased area (every byte FFh),
// a byte its image cannot give, a recipient count above 10, a phone byte
// that is not an ASCII digit. Channel and timing bytes take any value. The
// first problem in offset order is the one reported.
ConfigurationReading decodeSettings(const std::function<EepromByte(int offset)>& byteAt);

} // namespace velmora
