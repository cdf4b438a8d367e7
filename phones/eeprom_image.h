#pragma once

#include <array>
#include <string>
#include <string_view>

#include "eeprom/eeprom_layout.h"

namespace velmora {

using eeprom::kMaxRecipients;
using eeprom::kPhoneCount;
using eeprom::kPhoneLength;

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

// Length of the image text when every phone number has 11 characters:
// the channel block, two count groups and ten 22-digit groups, each group
// followed by a space.
// Every byte but a phone's is one "HH " group.
constexpr int kFullEepromTextLength = 3 * eeprom::offsetOf(eeprom::Field::Phone) + kPhoneCount * (2 * kPhoneLength + 1);
constexpr int kEepromImageBytes = eeprom::kSettingsBytes; // 125

// Appends a count in upper-case hex, at least two digits.
void appendCountGroup(std::string& out, unsigned count);

// Appends a phone field as EEPROM digit codes: each decimal digit becomes its
// ASCII code in hex ("7" -> "37"); any other character is copied as it is,
// which is what the field shows and why such a number is refused on save.
void appendPhoneDigits(std::string& out, std::string_view phone);

// Appends the whole image text: the channel block as given, both counts and
// the ten numbers, each group followed by one space.
void appendEepromText(std::string& out, std::string_view channelBlock, const PhoneSettings& phones);

std::string EepromText(std::string_view channelBlock, const PhoneSettings& phones);

} // namespace velmora
