#pragma once

// The alarm's settings as plain data: what the window's fields, the tool's
// options and a HEX file's EEPROM area all hold. Defaults are the window's.
// Where the EEPROM keeps each setting, its words and its option:
// settings/setting_table.h.

#include <array>
#include <cstdint>
#include <string>

namespace velmora {

namespace eeprom {

constexpr int kChannelCount = 8;
constexpr int kPhoneCount = 10;
constexpr int kPhoneLength = 11; // country code without '+', operator code, number
constexpr int kMaxRecipients = 10;

// Channel `channelIndex` (0 for channel 1)'s bit of the contact or purpose mask.
constexpr bool channelBit(std::uint8_t mask, int channelIndex)
{
    return ((mask >> channelIndex) & 1u) != 0;
}

} // namespace eeprom

using eeprom::kChannelCount;
using eeprom::kMaxRecipients;
using eeprom::kPhoneCount;
using eeprom::kPhoneLength;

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

// Texts are Windows-1251 bytes, as the user typed them. The counts say how
// many numbers, from number 1 on, receive each kind of SMS.
struct PhoneSettings {
    unsigned alarmRecipients = 1;
    unsigned powerArmRecipients = 1;
    std::array<std::string, kPhoneCount> phones{"79160000000", "79160000000", "79160000000", "79160000000",
                                                "79160000000", "79160000000", "79160000000", "79160000000",
                                                "79160000000", "79160000000"};

    bool operator==(const PhoneSettings&) const = default;
};

// Everything the alarm reads from its EEPROM.
struct Configuration {
    ChannelSettings channels;
    PhoneSettings phones;

    bool operator==(const Configuration&) const = default;
};

} // namespace velmora
