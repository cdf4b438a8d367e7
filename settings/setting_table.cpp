#include "settings/setting_table.h"

#include "settings/eeprom_layout.h"

namespace velmora {

namespace {

// Each setting has one row, and each row one member of the configuration,
// the one its kind and place need.
constexpr bool oneRowEach()
{
    for (int setting = 0; setting <= static_cast<int>(Setting::Phone); ++setting) {
        int rows = 0;
        for (const SettingRow& row : kSettingTable)
            rows += row.setting == static_cast<Setting>(setting);
        if (rows != 1)
            return false;
    }
    return true;
}
static_assert(oneRowEach());

constexpr bool memberFitsKind(const SettingRow& row)
{
    const int members = (row.channelBytes != nullptr) + (row.channelByte != nullptr) + (row.count != nullptr) +
                        (row.numbers != nullptr);
    if (members != 1)
        return false;
    switch (row.kind) {
    case SettingKind::Tenths:
        return row.channelBytes && row.place == SettingPlace::Channel && row.entries == kChannelCount;
    case SettingKind::Seconds:
        return row.channelByte && row.place == SettingPlace::Once && row.entries == 1;
    case SettingKind::ChannelBit:
        return row.channelByte && row.place == SettingPlace::Channel && row.entries == 1;
    case SettingKind::Count:
        return row.count && row.place == SettingPlace::Once && row.entries == 1;
    case SettingKind::Number:
        return row.numbers && row.place == SettingPlace::Phone && row.entries == kPhoneCount &&
               row.entryBytes == kPhoneLength;
    }
    return false;
}

constexpr bool everyMemberFits()
{
    for (const SettingRow& row : kSettingTable)
        if (!memberFitsKind(row))
            return false;
    return true;
}
static_assert(everyMemberFits());

// Only a count can warn at 0, and one does: the alarm's SMS to nobody.
constexpr bool oneCountWarnsAtZero()
{
    int warned = 0;
    for (const SettingRow& row : kSettingTable) {
        if (row.zeroWarned && row.kind != SettingKind::Count)
            return false;
        warned += row.zeroWarned;
    }
    return warned == 1;
}
static_assert(oneCountWarnsAtZero());

void setBit(std::uint8_t& mask, int channelIndex, bool on)
{
    const auto bit = static_cast<std::uint8_t>(1u << channelIndex);
    mask = on ? static_cast<std::uint8_t>(mask | bit) : static_cast<std::uint8_t>(mask & ~bit);
}

} // namespace

unsigned settingValue(const Configuration& configuration, const SettingRow& row, int index)
{
    const ChannelSettings& channels = configuration.channels;
    switch (row.kind) {
    case SettingKind::Tenths:
        return (channels.*row.channelBytes)[index];
    case SettingKind::Seconds:
        return channels.*row.channelByte;
    case SettingKind::ChannelBit:
        return eeprom::channelBit(channels.*row.channelByte, index) ? 1u : 0u;
    case SettingKind::Count:
        return configuration.phones.*row.count;
    case SettingKind::Number:
        break;
    }
    return 0;
}

void setSettingValue(Configuration& configuration, const SettingRow& row, int index, unsigned value)
{
    ChannelSettings& channels = configuration.channels;
    switch (row.kind) {
    case SettingKind::Tenths:
        (channels.*row.channelBytes)[index] = static_cast<std::uint8_t>(value);
        return;
    case SettingKind::Seconds:
        channels.*row.channelByte = static_cast<std::uint8_t>(value);
        return;
    case SettingKind::ChannelBit:
        setBit(channels.*row.channelByte, index, value != 0);
        return;
    case SettingKind::Count:
        configuration.phones.*row.count = value;
        return;
    case SettingKind::Number:
        return;
    }
}

const std::string& settingNumber(const Configuration& configuration, const SettingRow& row, int index)
{
    return (configuration.phones.*row.numbers)[index];
}

std::string& settingNumber(Configuration& configuration, const SettingRow& row, int index)
{
    return (configuration.phones.*row.numbers)[index];
}

} // namespace velmora
