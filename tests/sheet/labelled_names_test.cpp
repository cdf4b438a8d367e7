// A channel or a number named with the site's label, as the comparison, the
// sheet and the window's messages say it.

#include <string>

#include <gtest/gtest.h>

#include "settings/setting_words.h"
#include "sheet/labelled_names.h"

namespace velmora {
namespace {

TEST(LabelledNames, TheLabelInBracketsAfterTheNumber)
{
    EXPECT_EQ(labelledName("канал", 5, "Протечка, ванная"), "канал 5 (Протечка, ванная)");
    EXPECT_EQ(labelledName("номер", 3, "Петров — муж"), "номер 3 (Петров — муж)");
    EXPECT_EQ(labelledName("Номер", 10, "Иванова"), "Номер 10 (Иванова)");
    EXPECT_EQ(labelledName("канал", 5, ""), "канал 5");
}

SiteTexts labels()
{
    SiteTexts texts;
    texts.channelNames[4] = "Протечка, ванная";
    texts.channelNames[7] = "Ворота";
    texts.phoneOwners[2] = "Петров — муж";
    return texts;
}

// Each row of the comparison with and without the site's labels: only the
// channels and numbers the site names change.
TEST(LabelledNames, ComparisonRowsWithAndWithoutLabels)
{
    struct Row {
        SettingDifference difference;
        std::string withLabels;
        std::string withoutLabels;
    };
    const Row rows[] = {
        {{Setting::TriggerDelay, 5, 20, 5},
         "Канал 5 (Протечка, ванная): задержка срабатывания",
         "Канал 5: задержка срабатывания"},
        {{Setting::Contact, 5, 0, 1},
         "Канал 5 (Протечка, ванная): нормальное состояние контакта",
         "Канал 5: нормальное состояние контакта"},
        {{Setting::Purpose, 8, 1, 0}, "Канал 8 (Ворота): назначение", "Канал 8: назначение"},
        {{Setting::Purpose, 1, 1, 0}, "Канал 1: назначение", "Канал 1: назначение"}, // no name given
        {{Setting::Phone, 3, 0, 0, "79101234567", "79160000000"}, "Номер 3 (Петров — муж)", "Номер 3"},
        {{Setting::Phone, 4, 0, 0, "79101234567", "79160000000"}, "Номер 4", "Номер 4"},
        {{Setting::ArmingDelay, 0, 60, 30}, "Задержка активации охраны", "Задержка активации охраны"},
        {{Setting::PowerRecipients, 0, 3, 0},
         "Число получателей СМС о питании и охране",
         "Число получателей СМС о питании и охране"},
    };
    const SiteTexts texts = labels();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.withLabels);
        EXPECT_EQ(labelledSettingName(row.difference, &texts), row.withLabels);
        EXPECT_EQ(labelledSettingName(row.difference, nullptr), row.withoutLabels);
        EXPECT_EQ(russianSettingName(row.difference), row.withoutLabels);
    }
    EXPECT_EQ(differenceLabel({Setting::Contact, 5, 0, 1}, &texts), "Протечка, ванная");
    EXPECT_EQ(differenceLabel({Setting::ArmingDelay, 0, 60, 30}, &texts), "");
    EXPECT_EQ(differenceLabel({Setting::Phone, 3, 0, 0, "", ""}, nullptr), "");
}

} // namespace
} // namespace velmora
