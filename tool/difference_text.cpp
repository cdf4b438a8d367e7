#include "tool/difference_text.h"

#include "settings/setting_words.h"
#include "tool/settings_text.h"

namespace velmora::tool {

namespace {

// One side's value as a person reads it.
std::string valueText(const SettingDifference& difference, bool first)
{
    const SettingRow& row = settingRow(difference.setting);
    const unsigned value = first ? difference.first : difference.second;
    switch (row.kind) {
    case SettingKind::Tenths:
        return tenthsText(value);
    case SettingKind::ChannelBit:
        return std::string(value != 0 ? row.maskWords.set : row.maskWords.clear);
    case SettingKind::Seconds:
        return std::to_string(value) + " s";
    case SettingKind::Count:
        return std::to_string(value);
    case SettingKind::Number:
        return first ? difference.firstPhone : difference.secondPhone;
    }
    return {};
}

// One side's value in JSON: a word or a phone as a string, a number as a number.
void appendJsonValue(std::string& out, const SettingDifference& difference, bool first)
{
    const SettingKind kind = settingRow(difference.setting).kind;
    if (kind == SettingKind::ChannelBit || kind == SettingKind::Number)
        appendJsonString(out, valueText(difference, first));
    else
        out += std::to_string(first ? difference.first : difference.second);
}

// Which channel or phone a setting belongs to, under the name show --json
// gives a channel ("channel"), and "phone" for a number's place in "phones";
// empty for the settings held once.
std::string_view placeKey(Setting setting)
{
    switch (settingRow(setting).place) {
    case SettingPlace::Channel:
        return "channel";
    case SettingPlace::Phone:
        return "phone";
    case SettingPlace::Once:
        break;
    }
    return {};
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
