#pragma once

// The alarm's EEPROM map, the one place that says where each setting lives:
// the channel block's writer, the settings reader, the tool's options and
// its printed table all take offsets, names and words from here.
//
//   offset   0-7    trigger delay of channels 1-8, tenths of a second
//            8      arming delay, seconds
//            9      SMS delay, seconds
//           10      relay off delay, seconds
//           11      contact mask (bit n: channel n+1, 1 = normally open)
//           12      purpose mask (bit n: channel n+1, 1 = technological)
//           13      alarm recipient count, 0-10
//           14      power recipient count, 0-10
//           15-124  ten phone numbers, eleven ASCII digits each
//          125-127  00h, filling the last HEX record

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::eeprom {

constexpr int kChannelCount = 8;
constexpr int kPhoneCount = 10;
constexpr int kPhoneLength = 11; // country code without '+', operator code, number
constexpr int kMaxRecipients = 10;

enum class Field {
    TriggerDelay,
    ArmingDelay,
    SmsDelay,
    RelayOffDelay,
    ContactMask,
    PurposeMask,
    AlarmRecipients,
    PowerRecipients,
    Phone,
};

struct FieldLayout {
    Field field;
    int offset;            // of the first byte
    int entries;           // 8 for the per-channel delays, 10 for the phones, else 1
    int entryBytes;        // 11 for a phone, else 1
    std::string_view name; // in messages: "arming delay", "phone"

    constexpr int end() const { return offset + entries * entryBytes; }
};

// In EEPROM order, each field right after the one before.
inline constexpr std::array<FieldLayout, 9> kLayout{{
    {Field::TriggerDelay, 0, kChannelCount, 1, "trigger delay"},
    {Field::ArmingDelay, 8, 1, 1, "arming delay"},
    {Field::SmsDelay, 9, 1, 1, "SMS delay"},
    {Field::RelayOffDelay, 10, 1, 1, "relay off delay"},
    {Field::ContactMask, 11, 1, 1, "contact mask"},
    {Field::PurposeMask, 12, 1, 1, "purpose mask"},
    {Field::AlarmRecipients, 13, 1, 1, "alarm recipient count"},
    {Field::PowerRecipients, 14, 1, 1, "power recipient count"},
    {Field::Phone, 15, kPhoneCount, kPhoneLength, "phone"},
}};

constexpr const FieldLayout& layoutOf(Field field)
{
    return kLayout[static_cast<std::size_t>(field)];
}

constexpr int offsetOf(Field field)
{
    return layoutOf(field).offset;
}

// The channel block is the fields up to the purpose mask; the settings end
// after the last phone; the area the HEX records carry is 128 bytes.
constexpr int kChannelBlockBytes = layoutOf(Field::PurposeMask).end();
constexpr int kSettingsBytes = layoutOf(Field::Phone).end();
constexpr int kAreaBytes = 128;

// The words for a channel's bit in the contact and purpose masks, as the tool
// takes and prints them: the word for a set bit and for a clear one, and what
// each means.
struct MaskWords {
    std::string_view set;
    std::string_view clear;
    std::string_view setMeaning;
    std::string_view clearMeaning;
};

inline constexpr MaskWords kContactWords{"no", "nc", "normally open", "normally closed"};
inline constexpr MaskWords kPurposeWords{"tech", "guard", "technological", "guard"};

// Channel `channelIndex` (0 for channel 1)'s bit of the contact or purpose mask.
constexpr bool channelBit(std::uint8_t mask, int channelIndex)
{
    return ((mask >> channelIndex) & 1u) != 0;
}

// The field at an offset, or null past the settings.
const FieldLayout* fieldAt(int offset);

// What the byte at a settings offset holds, for messages: "arming delay",
// "trigger delay of channel 3", "phone 1, digit 6".
std::string byteName(int offset);

} // namespace velmora::eeprom
