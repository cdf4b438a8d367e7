// The differences as velmora-eeprom diff prints them, for people and for scripts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tool/difference_text.h"

namespace velmora {
namespace {

using tool::differenceLines;
using tool::differencesJson;

// The texts are kept bare: line has no line end and json is one object without the list around it.
// The test adds both, so a case shows just what its own setting contributes.
struct DifferenceText {
    SettingDifference difference;
    std::string line;
    std::string json;
};

TEST(DifferenceText, EachSettingInTheToolsWords)
{
    const DifferenceText cases[] = {
        {{Setting::TriggerDelay, 3, 20, 255},
         "channel 3 trigger delay: 20 (2.0 s) → 255 (25.5 s)",
         R"({"setting":"triggerDelay","channel":3,"description":"channel 3 trigger delay","a":20,"b":255})"},
        {{Setting::Contact, 5, 0, 1},
         "channel 5 contact: nc → no",
         R"({"setting":"contact","channel":5,"description":"channel 5 contact","a":"nc","b":"no"})"},
        {{Setting::Purpose, 8, 1, 0},
         "channel 8 purpose: tech → guard",
         R"({"setting":"purpose","channel":8,"description":"channel 8 purpose","a":"tech","b":"guard"})"},
        {{Setting::ArmingDelay, 0, 60, 0},
         "arming delay: 60 s → 0 s",
         R"({"setting":"armingDelay","description":"arming delay","a":60,"b":0})"},
        {{Setting::SmsDelay, 0, 25, 30},
         "SMS delay: 25 s → 30 s",
         R"({"setting":"smsDelay","description":"SMS delay","a":25,"b":30})"},
        {{Setting::RelayOffDelay, 0, 120, 1},
         "relay off delay: 120 s → 1 s",
         R"({"setting":"relayOffDelay","description":"relay off delay","a":120,"b":1})"},
        {{Setting::AlarmRecipients, 0, 1, 10},
         "alarm recipients: 1 → 10",
         R"({"setting":"alarmRecipients","description":"alarm recipients","a":1,"b":10})"},
        {{Setting::PowerRecipients, 0, 3, 0},
         "power recipients: 3 → 0",
         R"({"setting":"powerRecipients","description":"power recipients","a":3,"b":0})"},
        {{Setting::Phone, 3, 0, 0, "79101234567", "79160000000"},
         "phone 3: 79101234567 → 79160000000",
         R"({"setting":"phones","phone":3,"description":"phone 3","a":"79101234567","b":"79160000000"})"},
    };
    for (const DifferenceText& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(differenceLines({c.difference}), c.line + "\n");
        EXPECT_EQ(differencesJson({c.difference}), R"({"equal":false,"differences":[)" + c.json + "]}\n");
    }
}

TEST(DifferenceText, NoneAndSeveral)
{
    EXPECT_EQ(differenceLines({}), "");
    EXPECT_EQ(differencesJson({}), "{\"equal\":true,\"differences\":[]}\n");

    const std::vector<SettingDifference> two{{Setting::Contact, 1, 1, 0}, {Setting::AlarmRecipients, 0, 2, 1}};
    EXPECT_EQ(differenceLines(two), "channel 1 contact: no → nc\nalarm recipients: 2 → 1\n");
    EXPECT_EQ(differencesJson(two),
              R"({"equal":false,"differences":[{"setting":"contact","channel":1,"description":"channel 1 contact",)"
              R"("a":"no","b":"nc"},{"setting":"alarmRecipients","description":"alarm recipients","a":2,"b":1}]})"
              "\n");
}

// With a site's labels, a channel or a number it names has its label after
// it, in the lines and in the JSON's description, and the JSON gives the
// label on its own; the rest stay as they were.
TEST(DifferenceText, TheSitesLabelsAfterTheChannelOrNumber)
{
    SiteTexts texts;
    texts.channelNames[4] = "Water leak";
    texts.phoneOwners[2] = "Petrov, husband";
    const std::vector<SettingDifference> differences{{Setting::TriggerDelay, 5, 20, 5},
                                                     {Setting::Contact, 6, 0, 1},
                                                     {Setting::ArmingDelay, 0, 60, 30},
                                                     {Setting::Phone, 3, 0, 0, "79101234567", "79160000000"}};
    EXPECT_EQ(differenceLines(differences, &texts),
              "channel 5 (Water leak) trigger delay: 20 (2.0 s) → 5 (0.5 s)\n"
              "channel 6 contact: nc → no\n"
              "arming delay: 60 s → 30 s\n"
              "phone 3 (Petrov, husband): 79101234567 → 79160000000\n");
    EXPECT_EQ(differenceLines(differences, nullptr), differenceLines(differences));
    EXPECT_EQ(differencesJson({differences[0], differences[3]}, &texts),
              R"j({"equal":false,"differences":[{"setting":"triggerDelay","channel":5,"label":"Water leak",)j"
              R"j("description":"channel 5 (Water leak) trigger delay","a":20,"b":5},{"setting":"phones","phone":3,)j"
              R"j("label":"Petrov, husband","description":"phone 3 (Petrov, husband)","a":"79101234567",)j"
              R"j("b":"79160000000"}]})j"
              "\n");
}

} // namespace
} // namespace velmora
