// Settings that can be written but are likely a mistake: which warnings, with
// which fields and counts, and the tool's English sentence for each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/phone_warnings.h"
#include "tool/phone_words.h"

namespace velmora {
namespace {

using Kind = PhoneWarning::Kind;

// Each test starts from numbers that give no warning, changes a few fields or counts, and compares
// what checkWarnings returns. Whole warnings are compared for single causes, and only the kinds,
// in order, for a mixture. The last two tests feed fieldRanges and describe by hand, so the
// wording is checked apart from the detection.
PhoneSettings realNumbers()
{
    PhoneSettings phones;
    // 10 + index keeps the ending at two digits, so index 0 gives 79101234510 and index 9 gives
    // 79101234519, each with eleven digits.
    for (int index = 0; index < kPhoneCount; ++index)
        phones.phones[index] = "791012345" + std::to_string(10 + index);
    return phones;
}

TEST(PhoneWarningsTest, RealNumbersInTheInternationalFormGiveNoWarning)
{
    PhoneSettings phones = realNumbers();
    // With both counts at ten, every number receives SMS, so a placeholder in any field would show
    // up.
    phones.alarmRecipients = 10;
    phones.powerArmRecipients = 10;
    EXPECT_TRUE(checkWarnings(phones).empty());
}

TEST(PhoneWarningsTest, EachWarningWithItsData)
{
    struct Case {
        const char* name;
        PhoneSettings phones;
        std::vector<PhoneWarning> expected;
    };
    PhoneSettings domestic = realNumbers();
    domestic.phones[1] = "89101234567";
    domestic.phones[6] = "8910123456"; // ten digits: the phone check refuses it, no warning
    PhoneSettings tenRecipients = realNumbers();
    tenRecipients.alarmRecipients = 10;
    for (int index = 2; index < kPhoneCount; ++index)
        tenRecipients.phones[index] = std::string(kPlaceholderPhone);
    PhoneSettings uncovered = realNumbers(); // placeholders beyond both counts
    uncovered.alarmRecipients = 2;
    uncovered.powerArmRecipients = 3;
    uncovered.phones[0] = uncovered.phones[2] = uncovered.phones[3] = uncovered.phones[9] =
        std::string(kPlaceholderPhone);
    PhoneSettings nobody = realNumbers();
    nobody.alarmRecipients = 0;
    PhoneSettings noPowerSms = realNumbers(); // only the alarm count warns at 0
    noPowerSms.powerArmRecipients = 0;

    const Case cases[] = {
        {"domestic form", domestic, {{Kind::DomesticForm, {2}, "79101234567", {1, 1}}}},
        {"the defaults",
         PhoneSettings{},
         {{Kind::PlaceholderNumber, {1}, "", {1, 1}},
          {Kind::PlaceholderCaller, {2, 3, 4, 5, 6, 7, 8, 9, 10}, "", {1, 1}}}},
        {"ten alarm recipients", tenRecipients, {{Kind::PlaceholderNumber, {3, 4, 5, 6, 7, 8, 9, 10}, "", {10, 1}}}},
        {"the larger count covers",
         uncovered,
         {{Kind::PlaceholderNumber, {1, 3}, "", {2, 3}}, {Kind::PlaceholderCaller, {4, 10}, "", {2, 3}}}},
        {"no alarm recipients", nobody, {{Kind::AlarmSmsToNobody, {}, "", {0, 1}}}},
        {"no power recipients", noPowerSms, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkWarnings(c.phones), c.expected);
    }

    PhoneSettings all = domestic;
    all.alarmRecipients = 0;
    all.powerArmRecipients = 10;
    all.phones[9] = std::string(kPlaceholderPhone);
    all.phones[4] = "81234567890";
    std::vector<Kind> kinds;
    for (const PhoneWarning& warning : checkWarnings(all))
        kinds.push_back(warning.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::DomesticForm, Kind::DomesticForm, Kind::PlaceholderNumber,
                                        Kind::AlarmSmsToNobody}));

    all.powerArmRecipients = 9; // number 10 no longer gets SMS, but can still call
    kinds.clear();
    for (const PhoneWarning& warning : checkWarnings(all))
        kinds.push_back(warning.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::DomesticForm, Kind::DomesticForm, Kind::PlaceholderCaller,
                                        Kind::AlarmSmsToNobody}));
}

// Only the placeholders that get no SMS are filled, and with number 1: the
// installer fixes those that do get SMS.
TEST(PhoneWarningsTest, FillingTheUncoveredPlaceholdersWithNumberOne)
{
    PhoneSettings phones; // every number the placeholder
    phones.phones[0] = "79101234501";
    phones.phones[2] = "79101234503";
    phones.alarmRecipients = 2;
    phones.powerArmRecipients = 1;
    EXPECT_EQ(uncoveredPlaceholders(phones), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));

    const PhoneSettings filled = withUncoveredPlaceholdersFilled(phones);
    EXPECT_EQ(filled.phones[1], "79160000000"); // covered by the alarm count: left for the installer
    EXPECT_EQ(filled.phones[2], "79101234503");
    for (int index = 3; index < kPhoneCount; ++index)
        EXPECT_EQ(filled.phones[index], "79101234501") << "number " << index + 1;
    EXPECT_EQ(filled.alarmRecipients, 2u);
    EXPECT_EQ(filled.powerArmRecipients, 1u);
    EXPECT_TRUE(uncoveredPlaceholders(filled).empty());
    std::vector<Kind> kinds;
    for (const PhoneWarning& warning : checkWarnings(filled))
        kinds.push_back(warning.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PlaceholderNumber}));

    EXPECT_TRUE(isNotice({Kind::PlaceholderCaller, {4}, "", {2, 1}}));
    EXPECT_FALSE(isNotice({Kind::PlaceholderNumber, {2}, "", {2, 1}}));
}

// Three or more consecutive fields shrink to a range, while two stay listed: 3, 4 is kept but 6,
// 7, 8 becomes 6-8. The caller chooses the dash.
TEST(PhoneWarningsTest, FieldRanges)
{
    EXPECT_EQ(fieldRanges({1}, "-"), "1");
    EXPECT_EQ(fieldRanges({3, 4, 5, 6, 7, 8, 9, 10}, "-"), "3-10");
    EXPECT_EQ(fieldRanges({1, 3, 4, 6, 7, 8}, "-"), "1, 3, 4, 6-8");
    EXPECT_EQ(fieldRanges({}, "-"), "");
}

TEST(PhoneWarningsTest, EnglishSentences)
{
    EXPECT_EQ(tool::englishText({Kind::DomesticForm, {2}, "79101234567", {1, 1}}),
              "phone 2 is in the domestic form without the country code; the alarm needs 79101234567");
    EXPECT_EQ(tool::englishText({Kind::PlaceholderNumber, {3, 4, 5, 6, 7, 8, 9, 10}, "", {10, 1}}),
              "phones 3-10 are still the placeholder 79160000000 but receive SMS (alarm recipients 10, "
              "power/arming recipients 1): the alarm would text a stranger, who could also call it for its status");
    EXPECT_EQ(tool::englishText({Kind::PlaceholderNumber, {1}, "", {1, 1}}),
              "phone 1 is still the placeholder 79160000000 but receives SMS (alarm recipients 1, "
              "power/arming recipients 1): the alarm would text a stranger, who could also call it for its status");
    EXPECT_EQ(tool::englishText({Kind::PlaceholderCaller, {2, 3, 4, 5, 6, 7, 8, 9, 10}, "", {1, 1}}),
              "phones 2-10 are still the placeholder 79160000000: no SMS goes there, but whoever has that number can "
              "call the alarm for its status; set them to one of the customer's numbers, such as phone 1's");
    EXPECT_EQ(tool::englishText({Kind::PlaceholderCaller, {10}, "", {9, 1}}),
              "phone 10 is still the placeholder 79160000000: no SMS goes there, but whoever has that number can "
              "call the alarm for its status; set it to one of the customer's numbers, such as phone 1's");
    EXPECT_EQ(tool::englishText({Kind::AlarmSmsToNobody, {}, "", {0, 1}}),
              "alarm recipients is 0: the alarm SMS goes to nobody");
}

} // namespace
} // namespace velmora
