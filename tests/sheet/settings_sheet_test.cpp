// The settings sheet as data: every setting in the customer's words, the
// SMS each number gets, the warnings and the fingerprint.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/fingerprint.h"
#include "sheet/settings_sheet.h"
#include "tests/support/every_value_changed.h"

namespace velmora {
namespace {

using Row = std::vector<std::string>;

const CalendarDate kDate{5, 3, 2027};

SettingsSheet sheetOf(const Configuration& configuration, std::string_view site = "")
{
    std::optional<SettingsSheet> sheet = makeSettingsSheet(configuration, site, kDate);
    EXPECT_TRUE(sheet.has_value());
    return sheet.value_or(SettingsSheet{});
}

TEST(SettingsSheet, DefaultSettingsInWords)
{
    const SettingsSheet sheet = sheetOf(Configuration{}, "Дача, ул. Садовая, 7");
    EXPECT_EQ(sheet.title, "Лист настроек GSM-сигнализации Velmora");
    EXPECT_EQ(sheet.siteLabel, "Объект:");
    EXPECT_EQ(sheet.site, "Дача, ул. Садовая, 7");
    EXPECT_EQ(sheet.date, "05.03.2027");
    EXPECT_EQ(sheet.channels.header,
              (Row{"Канал", "Задержка срабатывания", "Нормальное состояние контакта", "Назначение"}));
    ASSERT_EQ(sheet.channels.rows.size(), 8u);
    EXPECT_EQ(sheet.channels.rows[0], (Row{"1", "2,0 с", "нормально замкнут", "охранный — только под охраной"}));
    EXPECT_EQ(sheet.channels.rows[7],
              (Row{"8", "2,0 с", "нормально замкнут", "технологический — контролируется всегда"}));
    EXPECT_EQ(sheet.timings.rows, (std::vector<Row>{{"Задержка активации охраны", "60 с"},
                                                    {"Задержка отправки СМС", "25 с"},
                                                    {"Задержка отключения реле тревоги", "120 с"}}));
    ASSERT_EQ(sheet.phones.rows.size(), 10u);
    EXPECT_EQ(sheet.phones.rows[0], (Row{"1", "79160000000", "да", "да"}));
    EXPECT_EQ(sheet.phones.rows[9], (Row{"10", "79160000000", "нет", "нет"}));
    // The window's warning for the placeholder number that still gets SMS.
    EXPECT_EQ(sheet.warnings,
              (std::vector<std::string>{"Номер 1 не изменён (79160000000), но входит в число получателей СМС: "
                                        "сигнализация отправит СМС на чужой номер, а позвонив с него, можно "
                                        "узнать её состояние."}));
    // CRC-32 of the default 128 bytes, worked out with Python's zlib.crc32.
    EXPECT_EQ(sheet.fingerprintLine.rfind("Отпечаток настроек (CRC-32 128 байт EEPROM): 41754ECD.", 0), 0u)
        << sheet.fingerprintLine;
}

TEST(SettingsSheet, EachChannelInItsOwnWords)
{
    Configuration configuration;
    configuration.channels.triggerDelay = {0, 5, 10, 99, 100, 255, 20, 1};
    configuration.channels.contactMask = 0x81; // channels 1 and 8 normally open
    configuration.channels.purposeMask = 0x02; // only channel 2 technological
    const std::vector<Row> expected{
        {"1", "0,0 с", "нормально разомкнут", "охранный — только под охраной"},
        {"2", "0,5 с", "нормально замкнут", "технологический — контролируется всегда"},
        {"3", "1,0 с", "нормально замкнут", "охранный — только под охраной"},
        {"4", "9,9 с", "нормально замкнут", "охранный — только под охраной"},
        {"5", "10,0 с", "нормально замкнут", "охранный — только под охраной"},
        {"6", "25,5 с", "нормально замкнут", "охранный — только под охраной"},
        {"7", "2,0 с", "нормально замкнут", "охранный — только под охраной"},
        {"8", "0,1 с", "нормально разомкнут", "охранный — только под охраной"},
    };
    EXPECT_EQ(sheetOf(configuration).channels.rows, expected);

    configuration.channels.armingDelay = 0;
    configuration.channels.smsDelay = 255;
    configuration.channels.relayOffDelay = 1;
    const SettingsSheet sheet = sheetOf(configuration);
    EXPECT_EQ(sheet.timings.rows[0][1], "0 с");
    EXPECT_EQ(sheet.timings.rows[1][1], "255 с");
    EXPECT_EQ(sheet.timings.rows[2][1], "1 с");
}

// Each number is marked with the SMS it gets: the alarm count covers the
// first numbers for the alarm SMS, the other count those for power and arming.
TEST(SettingsSheet, NumbersMarkedWithTheirSmsFromTheTwoCounts)
{
    struct Counts {
        unsigned alarm;
        unsigned power;
        std::string alarmColumn; // "да"/"нет" for numbers 1 to 10, as one string of y/n
        std::string powerColumn;
    };
    const Counts cases[] = {
        {0, 0, "nnnnnnnnnn", "nnnnnnnnnn"},
        {3, 1, "yyynnnnnnn", "ynnnnnnnnn"},
        {1, 10, "ynnnnnnnnn", "yyyyyyyyyy"},
        {10, 10, "yyyyyyyyyy", "yyyyyyyyyy"},
    };
    for (const Counts& c : cases) {
        SCOPED_TRACE(std::to_string(c.alarm) + "/" + std::to_string(c.power));
        Configuration configuration;
        configuration.phones.alarmRecipients = c.alarm;
        configuration.phones.powerArmRecipients = c.power;
        for (int index = 0; index < 10; ++index)
            configuration.phones.phones[index] = "7910123456" + std::to_string(index);
        const SettingsSheet sheet = sheetOf(configuration);
        for (std::size_t index = 0; index < 10; ++index) {
            const Row& row = sheet.phones.rows[index];
            EXPECT_EQ(row[0], std::to_string(index + 1));
            EXPECT_EQ(row[1], "7910123456" + std::to_string(index));
            EXPECT_EQ(row[2], c.alarmColumn[index] == 'y' ? "да" : "нет");
            EXPECT_EQ(row[3], c.powerColumn[index] == 'y' ? "да" : "нет");
        }
    }
}

TEST(SettingsSheet, ListsEveryWarningTheWindowShowsOrSaysThereAreNone)
{
    Configuration configuration;
    configuration.phones.alarmRecipients = 0;
    configuration.phones.powerArmRecipients = 0;
    configuration.phones.phones[2] = "89101234567";
    EXPECT_EQ(
        sheetOf(configuration).warnings,
        (std::vector<std::string>{"Номер 3 записан без кода страны: сигнализации нужен номер с 7 — 79101234567.",
                                  "Число получателей СМС о сработке каналов — 0: СМС о тревоге не получит никто."}));

    configuration.phones.alarmRecipients = 1;
    configuration.phones.phones[0] = "79101234567";
    configuration.phones.phones[2] = "79160000000";
    EXPECT_EQ(sheetOf(configuration).warnings, (std::vector<std::string>{"Нет."}));
}

// Settings whose numbers cannot be written have no EEPROM bytes, so no sheet
// could be matched to a file.
TEST(SettingsSheet, NoSheetForNumbersThatCannotBeWritten)
{
    for (const char* phone : {"", "7916000000", "791600000000", "7916000000x"}) {
        SCOPED_TRACE(phone);
        Configuration configuration;
        configuration.phones.phones[6] = phone;
        EXPECT_FALSE(makeSettingsSheet(configuration, "", kDate).has_value());
        EXPECT_FALSE(fingerprintOf(configuration).has_value());
    }
}

TEST(SettingsSheet, DateAsDayMonthYear)
{
    EXPECT_EQ(dateText({5, 3, 2027}), "05.03.2027");
    EXPECT_EQ(dateText({31, 12, 1999}), "31.12.1999");
    const CalendarDate now = today();
    EXPECT_TRUE(now.day >= 1 && now.day <= 31 && now.month >= 1 && now.month <= 12 && now.year >= 2024);
}

} // namespace
} // namespace velmora
