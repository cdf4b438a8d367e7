#include "sheet/labelled_names.h"

#include "settings/setting_words.h"

namespace velmora {

std::string labelledName(std::string_view noun, int number, std::string_view label)
{
    std::string name = std::string(noun) + " " + std::to_string(number);
    if (!label.empty())
        name += " (" + std::string(label) + ")";
    return name;
}

std::string_view differenceLabel(const SettingDifference& difference, const SiteTexts* texts)
{
    if (!texts)
        return {};
    const int index = difference.number - 1;
    switch (settingRow(difference.setting).place) {
    case SettingPlace::Channel:
        return index >= 0 && index < kChannelCount ? std::string_view(texts->channelNames[index]) : std::string_view();
    case SettingPlace::Phone:
        return index >= 0 && index < kPhoneCount ? std::string_view(texts->phoneOwners[index]) : std::string_view();
    case SettingPlace::Once:
        break;
    }
    return {};
}

std::string labelledSettingName(const SettingDifference& difference, const SiteTexts* texts)
{
    const std::string_view label = differenceLabel(difference, texts);
    if (label.empty())
        return russianSettingName(difference);
    const SettingRow& row = settingRow(difference.setting);
    if (row.place == SettingPlace::Channel)
        return labelledName("Канал", difference.number, label) + ": " + std::string(row.russianColumn);
    return labelledName(russianFieldCaption(difference.setting), difference.number, label);
}

} // namespace velmora
