/*
 * Turns settings, their values and EEPROM offsets into words. Russian field names come from one
 * table indexed by eeprom::Field, and captions are the same names passed through capitalized, so a
 * changed name shows in sentences and headings alike. English field names are taken from the
 * EEPROM layout. For a SettingDifference, the setting decides both the name and how the value is
 * read: as tenths, seconds, a flag, a count or phone text.
 */
#include "settings/setting_words.h"

#include <array>

namespace velmora {

namespace {

using eeprom::Field;

// In the order of eeprom::Field.
constexpr std::array<std::string_view, eeprom::kLayout.size()> kRussianFieldNames{
    "задержка срабатывания",
    "задержка активации охраны",
    "задержка отправки СМС",
    "задержка отключения реле тревоги",
    "нормальное состояние контактов",
    "назначение каналов",
    "число получателей СМС о сработке каналов",
    "число получателей СМС о пропадании питания и снятии/постановке на охрану",
    "номер",
};

// The text with its first letter, a lower-case Cyrillic or Latin one, in upper case.
std::string capitalized(std::string_view text)
{
    std::string out(text);
    // In UTF-8 these letters and their capitals share the lead byte D0h, so only the second byte
    // changes: "з" is D0h B7h and "З" is D0h 97h.
    if (out.size() >= 2 && static_cast<unsigned char>(out[0]) == 0xD0 && static_cast<unsigned char>(out[1]) >= 0xB0 &&
        static_cast<unsigned char>(out[1]) <= 0xBF) { // а-п -> А-П
        out[1] = static_cast<char>(static_cast<unsigned char>(out[1]) - 0x20);
    } else if (out.size() >= 2 && static_cast<unsigned char>(out[0]) == 0xD1 &&
               static_cast<unsigned char>(out[1]) >= 0x80 && static_cast<unsigned char>(out[1]) <= 0x8F) { // р-я -> Р-Я
        // These capitals lie under the other lead byte, so both bytes change: "ч" is D1h 87h and
        // "Ч" is D0h A7h.
        out[0] = static_cast<char>(0xD0);
        out[1] = static_cast<char>(static_cast<unsigned char>(out[1]) + 0x20);
    } else if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') {
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    }
    // Empty text and text that starts with anything else, a digit or "ё" for instance, comes back
    // unchanged.
    return out;
}

std::string englishFieldName(Field field)
{
    return std::string(eeprom::layoutOf(field).name);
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

std::string_view contactWords(bool normallyOpen)
{
    return normallyOpen ? "нормально разомкнут" : "нормально замкнут";
}

std::string_view purposeWords(bool technological)
{
    return technological ? "технологический" : "охранный";
}

std::string_view purposeMeaning(bool technological)
{
    return technological ? "технологический — контролируется всегда" : "охранный — только под охраной";
}

std::string_view russianFieldName(Field field)
{
    // The enumerator's value is the index, so the table must change in step with eeprom::Field.
    // The array takes its size from kLayout, and a name left out would compile as an empty one.
    return kRussianFieldNames[static_cast<std::size_t>(field)];
}

std::string russianFieldCaption(Field field)
{
    return capitalized(russianFieldName(field));
}

std::string_view russianChannelColumnName(Setting setting)
{
    switch (setting) {
    case Setting::Contact:
        return "нормальное состояние контакта";
    case Setting::Purpose:
        return "назначение";
    // Trigger delay shares the name of its EEPROM field. A setting that is not per channel would
    // also get this name, so callers pass only the three channel settings.
    default:
        return russianFieldName(Field::TriggerDelay);
    }
}

std::string russianChannelColumnCaption(Setting setting)
{
    return capitalized(russianChannelColumnName(setting));
}

std::string russianByteName(int offset)
{
    const eeprom::FieldLayout* field = eeprom::fieldAt(offset);
    if (!field)
        return {};
    // Position within the field, from 0. The phone digits are counted through all numbers without
    // a break: with 11 digits each, index 16 is number 16 / 11 + 1 = 2 and digit 16 % 11 + 1 = 6.
    const int index = offset - field->offset;
    const std::string name(russianFieldName(field->field));
    if (field->field == Field::TriggerDelay)
        return name + " канала " + std::to_string(index + 1);
    if (field->field == Field::Phone)
        return name + " " + std::to_string(index / eeprom::kPhoneLength + 1) + ", цифра " +
               std::to_string(index % eeprom::kPhoneLength + 1);
    // The remaining fields are named without a position.
    return name;
}

std::string russianSettingName(const SettingDifference& difference)
{
    // Used only by the three channel settings; for settings that exist once compareSettings leaves
    // the number at 0.
    const std::string channel = "Канал " + std::to_string(difference.number) + ": ";
    switch (difference.setting) {
    case Setting::TriggerDelay:
    case Setting::Contact:
    case Setting::Purpose:
        return channel + std::string(russianChannelColumnName(difference.setting));
    case Setting::ArmingDelay:
        return russianFieldCaption(Field::ArmingDelay);
    case Setting::SmsDelay:
        return russianFieldCaption(Field::SmsDelay);
    case Setting::RelayOffDelay:
        return russianFieldCaption(Field::RelayOffDelay);
    case Setting::AlarmRecipients:
        return russianFieldCaption(Field::AlarmRecipients);
    case Setting::PowerRecipients:
        return "Число получателей СМС о питании и охране"; // short enough for the comparison's column
    case Setting::Phone:
        return russianFieldCaption(Field::Phone) + " " + std::to_string(difference.number);
    }
    return {};
}

std::string russianValue(const SettingDifference& difference, bool firstSide)
{
    // For a phone both numeric values are 0, and the texts to show are in firstPhone and
    // secondPhone.
    const unsigned value = firstSide ? difference.first : difference.second;
    switch (difference.setting) {
    case Setting::TriggerDelay:
        return tenthsAsSeconds(value);
    case Setting::Contact:
        // The flag is the channel's mask bit as 0 or 1: 1 in the contact mask reads as normally
        // open, 1 in the purpose mask as technological.
        return std::string(contactWords(value != 0));
    case Setting::Purpose:
        return std::string(purposeWords(value != 0));
    case Setting::ArmingDelay:
    case Setting::SmsDelay:
    case Setting::RelayOffDelay:
        return secondsText(value);
    case Setting::AlarmRecipients:
    case Setting::PowerRecipients:
        return std::to_string(value);
    case Setting::Phone:
        return firstSide ? difference.firstPhone : difference.secondPhone;
    }
    return {};
}

std::string englishSettingName(const SettingDifference& difference)
{
    const std::string channel = "channel " + std::to_string(difference.number) + " ";
    switch (difference.setting) {
    case Setting::TriggerDelay:
        return channel + englishFieldName(Field::TriggerDelay);
    case Setting::Contact:
        // Contact and purpose are each one bit of a mask shared by the channels, so the name here
        // is that of the single channel's part, not of the EEPROM field.
        return channel + "contact";
    case Setting::Purpose:
        return channel + "purpose";
    case Setting::ArmingDelay:
        return englishFieldName(Field::ArmingDelay);
    case Setting::SmsDelay:
        return englishFieldName(Field::SmsDelay);
    case Setting::RelayOffDelay:
        return englishFieldName(Field::RelayOffDelay);
    case Setting::AlarmRecipients:
        return "alarm recipients";
    case Setting::PowerRecipients:
        return "power recipients";
    case Setting::Phone:
        return englishFieldName(Field::Phone) + " " + std::to_string(difference.number);
    }
    return {};
}

} // namespace velmora
