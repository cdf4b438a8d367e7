// Each setting in words: the Russian names the sheet, the comparison and the
// window's messages share, and the English ones the tool prints.
#include <gtest/gtest.h>

#include <string>

#include "settings/setting_words.h"

namespace velmora {
namespace {

// Tables of inputs and expected words pin down three ways of naming a setting: by its byte offset,
// by its field as a capitalised caption, and by a SettingDifference in Russian and English. The
// texts are compared whole, so a change of wording in the named functions has to be made here as
// well.
TEST(SettingWordsTest, RussianByteNamesSayWhichEntry)
{
    struct Case {
        int offset;
        const char* name;
    };
    // The phones take eleven bytes each from offset 15, so digit 11 of number 10 is at 15 + 9 * 11
    // + 10 = 124. Offset 125 is past the last digit and has an empty name.
    const Case cases[] = {
        {0, "задержка срабатывания канала 1"},
        {7, "задержка срабатывания канала 8"},
        {8, "задержка активации охраны"},
        {11, "нормальное состояние контактов"},
        {14, "число получателей СМС о пропадании питания и снятии/постановке на охрану"},
        {15, "номер 1, цифра 1"},
        {124, "номер 10, цифра 11"},
        {125, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(russianByteName(c.offset), c.name) << c.offset;
}

TEST(SettingWordsTest, CaptionsStartWithACapitalLetter)
{
    EXPECT_EQ(russianFieldCaption(Setting::ArmingDelay), "Задержка активации охраны");
    EXPECT_EQ(russianFieldCaption(Setting::RelayOffDelay), "Задержка отключения реле тревоги");
    EXPECT_EQ(russianFieldCaption(Setting::AlarmRecipients), "Число получателей СМС о сработке каналов");
    EXPECT_EQ(russianFieldCaption(Setting::Phone), "Номер");
}

TEST(SettingWordsTest, ComparedSettingsAreNamedInBothLanguages)
{
    // number is the channel or phone counted from 1, and 0 for a setting that exists once.
    struct Case {
        Setting setting;
        int number;
        const char* russian;
        const char* english;
    };
    const Case cases[] = {
        {Setting::TriggerDelay, 5, "Канал 5: задержка срабатывания", "channel 5 trigger delay"},
        {Setting::Contact, 5, "Канал 5: нормальное состояние контакта", "channel 5 contact"},
        {Setting::Purpose, 8, "Канал 8: назначение", "channel 8 purpose"},
        {Setting::SmsDelay, 0, "Задержка отправки СМС", "SMS delay"},
        {Setting::PowerRecipients, 0, "Число получателей СМС о питании и охране", "power recipients"},
        {Setting::Phone, 3, "Номер 3", "phone 3"},
    };
    for (const Case& c : cases) {
        // The values 0 and 1 and the empty phone texts are the same for every row; the expected
        // names depend on the setting and its number alone.
        const SettingDifference difference{c.setting, c.number, 0, 1, {}, {}};
        EXPECT_EQ(russianSettingName(difference), c.russian);
        EXPECT_EQ(englishSettingName(difference), c.english);
    }
}

} // namespace
} // namespace velmora
