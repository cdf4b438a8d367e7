#pragma once

// The EEPROM code as text, the way the window's units hand it on: the
// channel block, the image text the code view shows, and the digits the
// record generator reads. Each is written into a string the caller keeps,
// so that an update that rebuilds them allocates nothing.

#include <string>
#include <string_view>

#include "settings/configuration.h"
#include "settings/eeprom_layout.h"

namespace velmora {

// "HH " per channel block byte: 39 characters.
constexpr int kChannelBlockLength = 3 * eeprom::kChannelBlockBytes;

// Length of the image text when every phone number has 11 characters:
// every byte but a phone's is one "HH " group, then ten 22-digit groups,
// each followed by a space.
constexpr int kFullEepromTextLength = 3 * eeprom::offsetOf(Setting::Phone) + kPhoneCount * (2 * kPhoneLength + 1);

// Appends the 13 channel block bytes, each as two upper-case hex digits and a space.
void appendChannelBlock(std::string& out, const ChannelSettings& settings);

// Appends a count in upper-case hex, at least two digits, and a space.
void appendCountGroup(std::string& out, unsigned count);

// Appends a phone field as EEPROM digit codes: each decimal digit becomes its
// ASCII code in hex ("7" -> "37"); any other character is copied as it is,
// which is what the field shows and why such a number is refused on save.
void appendPhoneDigits(std::string& out, std::string_view phone);

// Appends the whole image text: the channel block as given, then the
// settings after it in EEPROM order (both counts and the ten numbers), each
// group followed by one space.
void appendEepromText(std::string& out, std::string_view channelBlock, const PhoneSettings& phones);

// The generator's input: the image text with every space removed (other
// characters stay where they are) and a "00" appended for each 00h byte
// that fills the 125-byte image up to sixteen whole records.
void formImageDigits(std::string_view eepromText, std::string& out);

} // namespace velmora
