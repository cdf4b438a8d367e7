// Two configurations compared setting by setting.

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "settings/settings_comparison.h"

namespace velmora {
namespace {

// Each row holds a change, which is applied to a fresh default configuration, and the differences
// compareSettings must then report against an untouched one. The expected left-hand values are
// therefore the defaults, and changing a default means changing these rows. A second test puts the
// changed configuration first to show that each value stays on the side of its argument.
struct ComparisonCase {
    const char* what;
    std::function<void(Configuration&)> change; // made to the second configuration
    std::vector<SettingDifference> expected;
};

TEST(CompareSettings, OneDifferenceForEachChangedSetting)
{
    const ComparisonCase cases[] = {
        {"nothing", [](Configuration&) {}, {}},
        {"a trigger delay",
         [](Configuration& c) { c.channels.triggerDelay[2] = 25; },
         {{Setting::TriggerDelay, 3, 20, 25}}},
        // Bit 4 is channel 5; a mask that changes in two bits gives two lines.
        {"contacts",
         [](Configuration& c) { c.channels.contactMask = 0x90; },
         {{Setting::Contact, 5, 0, 1}, {Setting::Contact, 8, 0, 1}}},
        {"purpose of channel 1",
         [](Configuration& c) { c.channels.purposeMask = 0xFF; },
         {{Setting::Purpose, 1, 0, 1}}},
        {"timings",
         [](Configuration& c) {
             c.channels.armingDelay = 0;
             c.channels.smsDelay = 255;
             c.channels.relayOffDelay = 121;
         },
         {{Setting::ArmingDelay, 0, 60, 0}, {Setting::SmsDelay, 0, 25, 255}, {Setting::RelayOffDelay, 0, 120, 121}}},
        {"counts",
         [](Configuration& c) {
             c.phones.alarmRecipients = 0;
             c.phones.powerArmRecipients = 10;
         },
         {{Setting::AlarmRecipients, 0, 1, 0}, {Setting::PowerRecipients, 0, 1, 10}}},
        {"a phone",
         [](Configuration& c) { c.phones.phones[9] = "79101234567"; },
         {{Setting::Phone, 10, 0, 0, "79160000000", "79101234567"}}},
        // Every number that differs, not only the first: the first, one in
        // the middle and the last, with equal ones between them.
        {"several phones",
         [](Configuration& c) {
             c.phones.phones[0] = "79101234567";
             c.phones.phones[4] = "79105550005";
             c.phones.phones[9] = "79105550010";
         },
         {{Setting::Phone, 1, 0, 0, "79160000000", "79101234567"},
          {Setting::Phone, 5, 0, 0, "79160000000", "79105550005"},
          {Setting::Phone, 10, 0, 0, "79160000000", "79105550010"}}},
        // Channel by channel, then the timings, the counts and the numbers.
        {"in the order they are checked",
         [](Configuration& c) {
             c.phones.phones[0] = "79101234567";
             c.phones.alarmRecipients = 2;
             c.channels.smsDelay = 1;
             c.channels.purposeMask = 0xDE;
             c.channels.triggerDelay[5] = 0;
             c.channels.contactMask = 0x01;
         },
         {{Setting::Contact, 1, 0, 1},
          {Setting::TriggerDelay, 6, 20, 0},
          {Setting::Purpose, 6, 1, 0},
          {Setting::SmsDelay, 0, 25, 1},
          {Setting::AlarmRecipients, 0, 1, 2},
          {Setting::Phone, 1, 0, 0, "79160000000", "79101234567"}}},
    };
    for (const ComparisonCase& c : cases) {
        SCOPED_TRACE(c.what);
        Configuration second;
        c.change(second);
        EXPECT_EQ(compareSettings(Configuration{}, second), c.expected);
    }
}

TEST(CompareSettings, SidesStayInTheirPlaces)
{
    Configuration second;
    second.channels.armingDelay = 10;
    second.phones.phones[1] = "79101234567";
    // The first argument supplies the first value: 10 comes before the default 60.
    EXPECT_EQ(compareSettings(second, Configuration{}),
              (std::vector<SettingDifference>{{Setting::ArmingDelay, 0, 10, 60},
                                              {Setting::Phone, 2, 0, 0, "79101234567", "79160000000"}}));
}

} // namespace
} // namespace velmora
