#include "settings/settings_comparison.h"

namespace velmora {

namespace {

// The differences in the settings held at `place`, entry `index` (a
// channel's or a phone's, 0 for the first).
void compareAt(std::vector<SettingDifference>& out, const Configuration& first, const Configuration& second,
               SettingPlace place, int index)
{
    const int number = place == SettingPlace::Once ? 0 : index + 1;
    for (const SettingRow& row : kSettingTable) {
        if (row.place != place)
            continue;
        if (row.kind == SettingKind::Number) {
            const std::string& one = settingNumber(first, row, index);
            const std::string& other = settingNumber(second, row, index);
            if (one != other)
                out.push_back({row.setting, number, 0, 0, one, other});
            continue;
        }
        const unsigned one = settingValue(first, row, index);
        const unsigned other = settingValue(second, row, index);
        if (one != other)
            out.push_back({row.setting, number, one, other, {}, {}});
    }
}

} // namespace

std::vector<SettingDifference> compareSettings(const Configuration& first, const Configuration& second)
{
    std::vector<SettingDifference> out;
    for (int channel = 0; channel < kChannelCount; ++channel)
        compareAt(out, first, second, SettingPlace::Channel, channel);
    compareAt(out, first, second, SettingPlace::Once, 0);
    for (int phone = 0; phone < kPhoneCount; ++phone)
        compareAt(out, first, second, SettingPlace::Phone, phone);
    return out;
}

} // namespace velmora
