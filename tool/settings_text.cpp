#include "tool/settings_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>

#include "settings/fingerprint.h"
#include "settings/utf8.h"
#include "tool/setting_options.h"

namespace velmora::tool {

namespace {

// The word for a channel's bit, as the settings options take it.
std::string_view wordOf(const SettingRow& row, unsigned bit)
{
    return bit != 0 ? row.maskWords.set : row.maskWords.clear;
}

// The word and what it means: "nc (normally closed)", "guard".
std::string describedWordOf(const SettingRow& row, unsigned bit)
{
    const MaskWords& words = row.maskWords;
    return bit != 0 ? wordWithMeaning(words.set, words.setMeaning) : wordWithMeaning(words.clear, words.clearMeaning);
}

// The name show gives a setting: "Trigger delay", "SMS delay".
std::string labelOf(const SettingRow& row)
{
    std::string label(row.englishName);
    if (!label.empty() && label[0] >= 'a' && label[0] <= 'z')
        label[0] = static_cast<char>(label[0] - 'a' + 'A');
    return label;
}

// Who receives the SMS: the first `count` numbers.
std::string recipientsText(unsigned count)
{
    // Zero and one get their own wording because the general form would read "phones 1 to 0" or
    // "phones 1 to 1"; a count of 3 gives "3 (phones 1 to 3)".
    if (count == 0)
        return "0 (none)";
    if (count == 1)
        return "1 (phone 1)";
    return std::to_string(count) + " (phones 1 to " + std::to_string(count) + ")";
}

// ,"name":
void appendJsonKey(std::string& out, std::string_view name)
{
    out += ",\"";
    out += name;
    out += "\":";
}

// A value as show's table gives it: "20 (2.0 s)", "nc (normally closed)",
// "60 s", "1 (phone 1)".
std::string shownValue(const SettingRow& row, unsigned value)
{
    switch (row.kind) {
    case SettingKind::Tenths:
        return tenthsText(value);
    case SettingKind::ChannelBit:
        return describedWordOf(row, value);
    case SettingKind::Seconds:
        return std::to_string(value) + " s";
    case SettingKind::Count:
        return recipientsText(value);
    case SettingKind::Number:
        break;
    }
    return {};
}

// A channel column as wide as its heading or its longest value, and two spaces.
std::size_t columnWidth(const SettingRow& row)
{
    std::size_t width = labelOf(row).size();
    const unsigned largest = row.kind == SettingKind::ChannelBit ? 1 : 255;
    for (unsigned value = 0; value <= largest; ++value)
        width = std::max(width, shownValue(row, value).size());
    return width + 2;
}

void appendPadded(std::string& out, std::string_view text, std::size_t width)
{
    out += text;
    // Text that fills or exceeds the column still gets one space, so it can't run into the next
    // column, and the unsigned subtraction can't wrap.
    out.append(text.size() < width ? width - text.size() : 1, ' ');
}

void appendField(std::string& out, std::string_view label, std::string_view value)
{
    // The longest labels, such as "Alarm recipients:", take 17 characters, so 18 leaves one space
    // before the value.
    appendPadded(out, std::string(label) + ":", 18);
    out += value;
    out += '\n';
}

} // namespace

// Shows the stored number first, then the same time in seconds, using integers only: 25 gives "25
// (2.5 s)" and 5 gives "5 (0.5 s)".
std::string tenthsText(unsigned tenths)
{
    return std::to_string(tenths) + " (" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s)";
}

void appendJsonString(std::string& out, std::string_view text)
{
    auto escape = [&out](char32_t code) {
        char escaped[16];
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(code));
        out += escaped;
    };
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else if (const std::optional<Utf8Character> character = utf8CharacterAt(text, at);
                   character && byte >= 0x80) {
            // A character of UTF-8 text (a site's label): its code point, as a surrogate pair past U+FFFF.
            if (character->code > 0xFFFF) {
                escape(0xD800 + ((character->code - 0x10000) >> 10));
                escape(0xDC00 + ((character->code - 0x10000) & 0x3FF));
            } else {
                escape(character->code);
            }
            at += character->length;
            continue;
        } else {
            // A control character, or a byte that is no UTF-8 (a Windows-1251 letter in a phone field).
            escape(byte);
        }
        ++at;
    }
    out += '"';
}

std::string_view jsonKey(Setting setting)
{
    return settingRow(setting).jsonKey;
}

// The name is written without escaping, so pass only plain names; separating commas are left to
// the caller.
void appendJsonNumber(std::string& out, std::string_view name, unsigned value)
{
    out += '"';
    out += name;
    out += "\":";
    out += std::to_string(value);
}

std::string settingsTable(const Configuration& configuration)
{
    return settingsTable(configuration, SiteTexts{});
}

std::string settingsTable(const Configuration& configuration, const SiteTexts& labels)
{
    // A column of channel names only for a site that names one.
    const bool named = std::any_of(labels.channelNames.begin(), labels.channelNames.end(),
                                   [](const std::string& name) { return !name.empty(); });
    // The channel table: a column for each channel setting, the last unpadded.
    std::array<std::size_t, kChannelSettingCount> widths{};
    for (std::size_t column = 0; column + 1 < widths.size() + (named ? 1 : 0); ++column)
        widths[column] = columnWidth(*kChannelSettings[column]);
    auto appendCell = [&](std::string& line, std::size_t column, std::string_view text) {
        if (column + 1 < widths.size() || named)
            appendPadded(line, text, widths[column]);
        else
            line += text;
    };
    std::string out;
    appendPadded(out, "Channel", 9);
    for (std::size_t column = 0; column < widths.size(); ++column)
        appendCell(out, column, labelOf(*kChannelSettings[column]));
    if (named)
        out += "Name";
    out += '\n';
    for (int index = 0; index < kChannelCount; ++index) {
        appendPadded(out, std::to_string(index + 1), 9);
        for (std::size_t column = 0; column < widths.size(); ++column) {
            const SettingRow& row = *kChannelSettings[column];
            appendCell(out, column, shownValue(row, settingValue(configuration, row, index)));
        }
        if (named)
            out += labels.channelNames[static_cast<std::size_t>(index)];
        // No spaces left at the end of a row of an unnamed channel.
        while (out.back() == ' ')
            out.pop_back();
        out += '\n';
    }

    out += '\n';
    for (const SettingRow& row : kSettingTable)
        if (row.place == SettingPlace::Once)
            appendField(out, labelOf(row), shownValue(row, settingValue(configuration, row)));

    for (const SettingRow& row : kSettingTable) {
        if (row.place != SettingPlace::Phone)
            continue;
        out += '\n';
        for (int index = 0; index < row.entries; ++index) {
            const std::string& owner = labels.phoneOwners[static_cast<std::size_t>(index)];
            appendField(out, labelOf(row) + " " + std::to_string(index + 1),
                        settingNumber(configuration, row, index) + (owner.empty() ? "" : "  " + owner));
        }
    }
    if (auto fingerprint = fingerprintOf(configuration)) {
        out += '\n';
        // Lower case, unlike the rows above: the key a script looks for to
        // match a file to its printed sheet.
        appendField(out, "fingerprint", fingerprintText(*fingerprint) + " (CRC-32 of the settings' 128 EEPROM bytes)");
    }
    return out;
}

std::string settingsJson(const Configuration& configuration)
{
    std::string out = "{\"channels\":[";
    for (int index = 0; index < kChannelCount; ++index) {
        if (index > 0)
            out += ',';
        out += '{';
        appendJsonNumber(out, "channel", static_cast<unsigned>(index + 1));
        for (const SettingRow* row : kChannelSettings) {
            const unsigned value = settingValue(configuration, *row, index);
            appendJsonKey(out, row->jsonKey);
            if (row->kind == SettingKind::ChannelBit)
                appendJsonString(out, wordOf(*row, value));
            else
                out += std::to_string(value);
        }
        out += '}';
    }
    out += ']';
    for (const SettingRow& row : kSettingTable) {
        if (row.place == SettingPlace::Channel)
            continue;
        appendJsonKey(out, row.jsonKey);
        if (row.place == SettingPlace::Once) {
            out += std::to_string(settingValue(configuration, row));
            continue;
        }
        out += '[';
        for (int index = 0; index < row.entries; ++index) {
            if (index > 0)
                out += ',';
            appendJsonString(out, settingNumber(configuration, row, index));
        }
        out += ']';
    }
    if (auto fingerprint = fingerprintOf(configuration)) {
        out += ",\"fingerprint\":";
        appendJsonString(out, fingerprintText(*fingerprint));
    }
    out += "}\n";
    return out;
}

} // namespace velmora::tool
