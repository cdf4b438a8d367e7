#include "tool/difference_text.h"

#include "settings/eeprom_layout.h"
#include "tool/settings_text.h"

namespace velmora::tool {

namespace {

std::string settingName(const SettingDifference& difference)
{
    const std::string channel = "channel " + std::to_string(difference.number) + " ";
    switch (difference.setting) {
    case Setting::TriggerDelay:
        return channel + std::string(eeprom::layoutOf(eeprom::Field::TriggerDelay).name);
    case Setting::Contact:
        return channel + "contact";
    case Setting::Purpose:
        return channel + "purpose";
    case Setting::ArmingDelay:
        return std::string(eeprom::layoutOf(eeprom::Field::ArmingDelay).name);
    case Setting::SmsDelay:
        return std::string(eeprom::layoutOf(eeprom::Field::SmsDelay).name);
    case Setting::RelayOffDelay:
        return std::string(eeprom::layoutOf(eeprom::Field::RelayOffDelay).name);
    case Setting::AlarmRecipients:
        return "alarm recipients";
    case Setting::PowerRecipients:
        return "power recipients";
    case Setting::Phone:
        return std::string(eeprom::layoutOf(eeprom::Field::Phone).name) + " " + std::to_string(difference.number);
    }
    return {};
}

std::string_view maskWord(const eeprom::MaskWords& words, unsigned bit)
{
    return bit ? words.set : words.clear;
}

// One side's value as a person reads it.
std::string valueText(const SettingDifference& difference, bool first)
{
    const unsigned value = first ? difference.first : difference.second;
    switch (difference.setting) {
    case Setting::TriggerDelay:
        return tenthsText(value);
    case Setting::Contact:
        return std::string(maskWord(eeprom::kContactWords, value));
    case Setting::Purpose:
        return std::string(maskWord(eeprom::kPurposeWords, value));
    case Setting::ArmingDelay:
    case Setting::SmsDelay:
    case Setting::RelayOffDelay:
        return std::to_string(value) + " s";
    case Setting::AlarmRecipients:
    case Setting::PowerRecipients:
        return std::to_string(value);
    case Setting::Phone:
        return first ? difference.firstPhone : difference.secondPhone;
    }
    return {};
}

// One side's value in JSON: a word or a phone as a string, a number as a number.
void appendJsonValue(std::string& out, const SettingDifference& difference, bool first)
{
    switch (difference.setting) {
    case Setting::Contact:
    case Setting::Purpose:
    case Setting::Phone:
        appendJsonString(out, valueText(difference, first));
        return;
    default:
        out += std::to_string(first ? difference.first : difference.second);
        return;
    }
}

} // namespace

std::string differenceLines(const std::vector<SettingDifference>& differences)
{
    std::string out;
    for (const SettingDifference& difference : differences)
        out +=
            settingName(difference) + ": " + valueText(difference, true) + " → " + valueText(difference, false) + "\n";
    return out;
}

std::string differencesJson(const std::vector<SettingDifference>& differences)
{
    std::string out = differences.empty() ? "{\"equal\":true" : "{\"equal\":false";
    out += ",\"differences\":[";
    for (std::size_t i = 0; i < differences.size(); ++i) {
        if (i > 0)
            out += ',';
        out += "{\"setting\":";
        appendJsonString(out, settingName(differences[i]));
        out += ",\"a\":";
        appendJsonValue(out, differences[i], true);
        out += ",\"b\":";
        appendJsonValue(out, differences[i], false);
        out += '}';
    }
    out += "]}\n";
    return out;
}

} // namespace velmora::tool
