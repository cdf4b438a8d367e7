#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "eeprom/eeprom_layout.h"

namespace velmora {

using eeprom::kChannelCount;

// The alarm's channel settings as the firmware stores them: trigger delays in
// tenths of a second, timings in seconds, and two bit masks where bit 0 is
// channel 1 and bit 7 is channel 8.
struct ChannelSettings {
    std::array<std::uint8_t, kChannelCount> triggerDelay{20, 20, 20, 20, 20, 20, 20, 20};
    std::uint8_t armingDelay = 60;
    std::uint8_t smsDelay = 25;
    std::uint8_t relayOffDelay = 120;
    std::uint8_t contactMask = 0x00; // 1 = normally open ("НО"), 0 = normally closed ("НЗ")
    std::uint8_t purposeMask = 0xFE; // 1 = technological ("технол"), 0 = guard ("охрана")

    bool operator==(const ChannelSettings&) const = default;
};

using eeprom::kChannelBlockBytes;
constexpr int kChannelBlockLength = 3 * kChannelBlockBytes; // "HH " per byte

using ChannelBlockBytes = std::array<std::uint8_t, kChannelBlockBytes>;

// The 13 bytes at their EEPROM offsets.
ChannelBlockBytes channelBlockBytes(const ChannelSettings& settings);

// The mask of eight check states, channel 1 in bit 0.
std::uint8_t maskOf(const std::array<bool, kChannelCount>& checked);

// Appends the 13 block bytes, each as two upper-case hex digits and a space.
void appendChannelBlock(std::string& out, const ChannelSettings& settings);

// The 39-character channel block text.
std::string ChannelBlock(const ChannelSettings& settings);

} // namespace velmora
