#include "tool/difference_text.h"

#include "settings/eeprom_layout.h"
#include "settings/setting_words.h"
#include "tool/settings_text.h"

namespace velmora::tool {

namespace {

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

// Which channel or phone a setting belongs to, under the name show --json
// gives a channel ("channel"), and "phone" for a number's place in "phones";
// empty for the settings held once.
std::string_view placeKey(Setting setting)
{
    switch (setting) {
    case Setting::TriggerDelay:
    case Setting::Contact:
    case Setting::Purpose:
        return "channel";
    case Setting::Phone:
        return "phone";
    default:
        return {};
    }
}

} // namespace

std::string differenceLines(const std::vector<SettingDifference>& differences)
{
    std::string out;
    for (const SettingDifference& difference : differences)
        out += englishSettingName(difference) + ": " + valueText(difference, true) + " → " +
               valueText(difference, false) + "\n";
    return out;
}

std::string differencesJson(const std::vector<SettingDifference>& differences)
{
    std::string out = differences.empty() ? "{\"equal\":true" : "{\"equal\":false";
    out += ",\"differences\":[";
    for (std::size_t i = 0; i < differences.size(); ++i) {
        if (i > 0)
            out += ',';
        const SettingDifference& difference = differences[i];
        out += "{\"setting\":";
        appendJsonString(out, jsonKey(difference.setting));
        if (const std::string_view place = placeKey(difference.setting); !place.empty()) {
            out += ',';
            appendJsonNumber(out, place, static_cast<unsigned>(difference.number));
        }
        out += ",\"description\":";
        appendJsonString(out, englishSettingName(difference));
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
