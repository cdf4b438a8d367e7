#include "tool/difference_text.h"

#include "settings/setting_words.h"
#include "sheet/labelled_names.h"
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

std::string differenceName(const SettingDifference& difference, const SiteTexts* texts)
{
    const std::string_view label = differenceLabel(difference, texts);
    if (label.empty())
        return englishSettingName(difference);
    const SettingRow& row = settingRow(difference.setting);
    const std::string name(row.englishName);
    if (row.place == SettingPlace::Channel)
        return labelledName("channel", difference.number, label) + " " + name;
    return labelledName(name, difference.number, label);
}

std::string differenceLines(const std::vector<SettingDifference>& differences, const SiteTexts* texts)
{
    std::string out;
    for (const SettingDifference& difference : differences)
        out += differenceName(difference, texts) + ": " + valueText(difference, true) + " → " +
               valueText(difference, false) + "\n";
    return out;
}

std::string differencesJson(const std::vector<SettingDifference>& differences, const SiteTexts* texts)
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
        if (const std::string_view label = differenceLabel(difference, texts); !label.empty()) {
            out += ",\"label\":";
            appendJsonString(out, label);
        }
        out += ",\"description\":";
        appendJsonString(out, differenceName(difference, texts));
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
