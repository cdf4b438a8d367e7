#include "settings/setting_words.h"

#include "settings/eeprom_layout.h"
#include "settings/utf8.h"

namespace velmora {

namespace {

// The text with its first letter, a lower-case Cyrillic or Latin one, in upper case.
std::string capitalized(std::string_view text)
{
    const std::optional<Utf8Character> first = utf8CharacterAt(text, 0);
    if (!first)
        return std::string(text);
    char32_t code = first->code;
    if ((code >= U'а' && code <= U'я') || (code >= U'a' && code <= U'z'))
        code -= U'а' - U'А'; // the same distance in both alphabets
    return encodeUtf8(code) + std::string(text.substr(first->length));
}

std::string valueWords(const SettingRow& row, unsigned value, bool onSheet)
{
    const RussianBitWords& bits = row.russianBits;
    switch (row.kind) {
    case SettingKind::Tenths:
        return tenthsAsSeconds(value);
    case SettingKind::Seconds:
        return secondsText(value);
    case SettingKind::ChannelBit:
        if (onSheet)
            return std::string(value != 0 ? bits.setOnSheet : bits.clearOnSheet);
        return std::string(value != 0 ? bits.set : bits.clear);
    case SettingKind::Count:
        return std::to_string(value);
    case SettingKind::Number:
        break;
    }
    return {};
}

} // namespace

std::string tenthsAsSeconds(unsigned tenths)
{
    // Integer division and remainder give the decimal comma whatever the locale: 125 tenths is
    // "12,5 с", 7 tenths is "0,7 с".
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " с";
}

std::string secondsText(unsigned seconds)
{
    return std::to_string(seconds) + " с";
}

std::string_view russianFieldName(Setting setting)
{
    return settingRow(setting).russianName;
}

std::string russianFieldCaption(Setting setting)
{
    return capitalized(russianFieldName(setting));
}

std::string_view russianChannelColumnName(Setting setting)
{
    return settingRow(setting).russianColumn;
}

std::string russianChannelColumnCaption(Setting setting)
{
    return capitalized(russianChannelColumnName(setting));
}

std::string russianValueWords(const SettingRow& row, unsigned value)
{
    return valueWords(row, value, false);
}

std::string russianSheetWords(const SettingRow& row, unsigned value)
{
    return valueWords(row, value, true);
}

std::string russianByteName(int offset)
{
    const SettingRow* row = eeprom::fieldAt(offset);
    if (!row)
        return {};
    const int index = offset - row->offset;
    const std::string name(row->russianName);
    if (row->entries > 1 && row->place == SettingPlace::Channel)
        return name + " канала " + std::to_string(index + 1);
    if (row->place == SettingPlace::Phone)
        return name + " " + std::to_string(index / row->entryBytes + 1) + ", цифра " +
               std::to_string(index % row->entryBytes + 1);
    return name;
}

std::string russianSettingName(const SettingDifference& difference)
{
    const SettingRow& row = settingRow(difference.setting);
    switch (row.place) {
    case SettingPlace::Channel:
        return "Канал " + std::to_string(difference.number) + ": " + std::string(row.russianColumn);
    case SettingPlace::Phone:
        return capitalized(row.russianName) + " " + std::to_string(difference.number);
    case SettingPlace::Once:
        break;
    }
    // The comparison's column has room for a short name only.
    return row.russianComparisonName.empty() ? capitalized(row.russianName) : std::string(row.russianComparisonName);
}

std::string russianValue(const SettingDifference& difference, bool firstSide)
{
    const SettingRow& row = settingRow(difference.setting);
    if (row.kind == SettingKind::Number)
        return firstSide ? difference.firstPhone : difference.secondPhone;
    return russianValueWords(row, firstSide ? difference.first : difference.second);
}

std::string englishSettingName(const SettingDifference& difference)
{
    const SettingRow& row = settingRow(difference.setting);
    const std::string name(row.englishName);
    switch (row.place) {
    case SettingPlace::Channel:
        return "channel " + std::to_string(difference.number) + " " + name;
    case SettingPlace::Phone:
        return name + " " + std::to_string(difference.number);
    case SettingPlace::Once:
        break;
    }
    return name;
}

} // namespace velmora
