// The setting table: each row reaches the configuration member it names, and
// no two rows share a name the tool or a script looks a setting up by.

#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include "settings/setting_table.h"

namespace velmora {
namespace {

using Change = void (*)(Configuration&);

// Setting entry `index` of a setting to `value` changes exactly the member
// written out here, and reading it gives the value back.
TEST(SettingTable, EachRowSetsAndReadsItsMember)
{
    struct Case {
        Setting setting;
        int index;
        unsigned value;
        Change expected; // the same change, made by hand
    };
    const Case cases[] = {
        {Setting::TriggerDelay, 0, 255, [](Configuration& c) { c.channels.triggerDelay[0] = 255; }},
        {Setting::TriggerDelay, 7, 0, [](Configuration& c) { c.channels.triggerDelay[7] = 0; }},
        {Setting::ArmingDelay, 0, 1, [](Configuration& c) { c.channels.armingDelay = 1; }},
        {Setting::SmsDelay, 0, 2, [](Configuration& c) { c.channels.smsDelay = 2; }},
        {Setting::RelayOffDelay, 0, 3, [](Configuration& c) { c.channels.relayOffDelay = 3; }},
        // Channel 8 is bit 7; the default contact mask is 00h, the purpose mask FEh.
        {Setting::Contact, 7, 1, [](Configuration& c) { c.channels.contactMask = 0x80; }},
        {Setting::Purpose, 0, 1, [](Configuration& c) { c.channels.purposeMask = 0xFF; }},
        {Setting::Purpose, 4, 0, [](Configuration& c) { c.channels.purposeMask = 0xEE; }},
        {Setting::AlarmRecipients, 0, 10, [](Configuration& c) { c.phones.alarmRecipients = 10; }},
        {Setting::PowerRecipients, 0, 0, [](Configuration& c) { c.phones.powerArmRecipients = 0; }},
    };
    for (const Case& c : cases) {
        const SettingRow& row = settingRow(c.setting);
        SCOPED_TRACE(row.jsonKey);
        EXPECT_EQ(row.setting, c.setting);
        Configuration set;
        setSettingValue(set, row, c.index, c.value);
        Configuration expected;
        c.expected(expected);
        EXPECT_EQ(set, expected);
        EXPECT_EQ(settingValue(set, row, c.index), c.value);
    }
}

TEST(SettingTable, TheNumbersRowHoldsThePhones)
{
    const SettingRow& row = settingRow(Setting::Phone);
    Configuration configuration;
    settingNumber(configuration, row, 9) = "79101234567";
    EXPECT_EQ(configuration.phones.phones[9], "79101234567");
    EXPECT_EQ(settingNumber(configuration, row, 0), "79160000000");
}

// A row copied for a new setting and left half edited would share its keys.
TEST(SettingTable, NoTwoRowsShareAKeyAnOptionOrAName)
{
    std::set<std::string_view> jsonKeys, options, englishNames, englishByteNames, russianNames;
    for (const SettingRow& row : kSettingTable) {
        EXPECT_TRUE(jsonKeys.insert(row.jsonKey).second) << row.jsonKey;
        EXPECT_TRUE(options.insert(row.option).second) << row.option;
        EXPECT_TRUE(englishNames.insert(row.englishName).second) << row.englishName;
        EXPECT_TRUE(englishByteNames.insert(row.englishByteName).second) << row.englishByteName;
        EXPECT_TRUE(russianNames.insert(row.russianName).second) << row.jsonKey;
    }
}

// The columns of a channel's row, wherever one is shown: the delay, the
// contact, the purpose.
TEST(SettingTable, ChannelSettingsInTheirColumnsOrder)
{
    ASSERT_EQ(kChannelSettings.size(), 3u);
    EXPECT_EQ(kChannelSettings[0]->setting, Setting::TriggerDelay);
    EXPECT_EQ(kChannelSettings[1]->setting, Setting::Contact);
    EXPECT_EQ(kChannelSettings[2]->setting, Setting::Purpose);
}

// The counts a phone warning carries, in their order: the alarm's, then the
// power and arming SMS'; only the alarm's warns at 0.
TEST(SettingTable, CountSettingsInTheirWarningsOrder)
{
    ASSERT_EQ(kCountSettings.size(), 2u);
    EXPECT_EQ(kCountSettings[0]->setting, Setting::AlarmRecipients);
    EXPECT_EQ(kCountSettings[1]->setting, Setting::PowerRecipients);
    EXPECT_TRUE(kCountSettings[0]->zeroWarned);
    EXPECT_FALSE(kCountSettings[1]->zeroWarned);
}

} // namespace
} // namespace velmora
