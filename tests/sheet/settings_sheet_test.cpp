// The settings sheet as data: every setting in the customer's words, the
// SMS each number gets, the warnings and the fingerprint.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/fingerprint.h"
#include "sheet/settings_sheet.h"
#include "tests/support/every_value_changed.h"
#include "tests/support/sample_site.h"

namespace velmora {
namespace {

using Row = std::vector<std::string>;

const CalendarDate kDate{5, 3, 2027};

SettingsSheet sheetOf(const Configuration& configuration, std::string_view site = "")
{
    std::optional<SettingsSheet> sheet = makeSettingsSheet(configuration, site, kDate, FirmwareVariant::Discrete8);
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
    EXPECT_EQ(sheet.phones.rows[0], (Row{"1", "79160000000 (не изменён)", "да", "да"}));
    EXPECT_EQ(sheet.phones.rows[9], (Row{"10", "79160000000 (не изменён)", "нет", "нет"}));
    // The window's warnings: the placeholder that still gets SMS, and those
    // that get none but can call.
    EXPECT_EQ(sheet.warnings,
              (std::vector<std::string>{"Номер 1 не изменён (79160000000), но входит в число получателей СМС: "
                                        "сигнализация отправит СМС на чужой номер, а позвонив с него, можно "
                                        "узнать её состояние.",
                                        "Номера 2–10 не изменены (79160000000): СМС на этот номер не отправляются, "
                                        "но с него можно позвонить и узнать состояние сигнализации."}));
    // CRC-32 of the default 128 bytes, worked out with Python's zlib.crc32.
    EXPECT_EQ(sheet.fingerprintLine,
              "Отпечаток настроек (CRC-32 128 байт EEPROM): 41754ECD. По нему установщик может "
              "проверить, что в сигнализацию записаны именно эти настройки.");
    EXPECT_EQ(sheet.variantLabel, "Вариант прошивки:");
    EXPECT_EQ(sheet.variant, "8 дискретных каналов (Velmora_8ch_pwr_v1)");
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
            EXPECT_EQ(row[1], "7 910 123-45-6" + std::to_string(index)); // grouped to read aloud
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
                                  "Номера 1, 2, 4–10 не изменены (79160000000): СМС на этот номер не отправляются, но "
                                  "с него можно позвонить и узнать состояние сигнализации.",
                                  "Число получателей СМС о сработке каналов — 0: СМС о тревоге не получит никто."}));

    configuration.phones.alarmRecipients = 1;
    for (std::string& phone : configuration.phones.phones)
        phone = "79101234567";
    EXPECT_EQ(sheetOf(configuration).warnings, (std::vector<std::string>{"Нет."}));
}

// The variant is printed, and the channels above its discrete ones say they
// are not used; the settings of those in use are as without a variant.
TEST(SettingsSheet, TheVariantMarksTheChannelsItDoesNotUse)
{
    Configuration configuration;
    configuration.channels.triggerDelay[4] = 15;
    const std::optional<SettingsSheet> sheet =
        makeSettingsSheet(configuration, "", kDate, FirmwareVariant::Discrete5Thermometers2);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->variant, "5 дискретных каналов + 2 термометра (Velmora_5ch_2ds_pwr_v1)");
    EXPECT_EQ(sheet->channels.rows[4],
              (Row{"5", "1,5 с", "нормально замкнут", "технологический — контролируется всегда"}));
    for (std::size_t index = 5; index < 8; ++index)
        EXPECT_EQ(sheet->channels.rows[index], (Row{std::to_string(index + 1), "не используется", "—", "—"}));
    EXPECT_EQ(sheet->fingerprintLine, sheetOf(configuration).fingerprintLine); // the bytes do not change

    const std::optional<SettingsSheet> four =
        makeSettingsSheet(configuration, "", kDate, FirmwareVariant::Discrete4Thermometers3);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->channels.rows[3][1], "2,0 с");
    EXPECT_EQ(four->channels.rows[4][1], "не используется");
}

// The site's texts: its address, customer and contact under its name, the
// notes line by line, each channel's name beside its number and each
// number's owner in a column of its own; a channel or number the site does
// not name stays as it was.
TEST(SettingsSheet, TheSitesTextsAndLabels)
{
    const std::optional<SettingsSheet> sheet = makeSettingsSheet(
        testing::sampleSiteSettings(), testing::sampleSiteTexts(), kDate, testing::kSampleSiteVariant);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->site, "Дача Ивановых");
    EXPECT_EQ(sheet->siteFields, (std::vector<SheetField>{
                                     {"Адрес:", "Московская обл., Истринский р-н, СНТ «Берёзка», ул. Садовая, 7"},
                                     {"Заказчик:", "Иванов Сергей Петрович"},
                                     {"Контакт заказчика:", "+7 910 123-45-67, s.ivanov@example.ru"},
                                 }));
    EXPECT_EQ(sheet->notesLabel, "Примечания:");
    EXPECT_EQ(sheet->notes, (std::vector<std::string>{"Ключ от щитка у соседа, участок 9 (Петров).",
                                                      "Сирена на фасаде над входом; блок питания и аккумулятор в "
                                                      "кладовой."}));
    EXPECT_EQ(sheet->channels.header,
              (Row{"Канал", "Задержка срабатывания", "Нормальное состояние контакта", "Назначение"}));
    EXPECT_EQ(sheet->channels.rows[0],
              (Row{"1 — Входная дверь", "5,0 с", "нормально замкнут", "охранный — только под охраной"}));
    EXPECT_EQ(sheet->channels.rows[4],
              (Row{"5 — Протечка, ванная", "2,0 с", "нормально разомкнут", "технологический — контролируется всегда"}));
    EXPECT_EQ(sheet->channels.rows[5], (Row{"6", "не используется", "—", "—"}));
    EXPECT_EQ(sheet->phones.header, (Row{"№", "Номер телефона", "Владелец номера", "СМС о сработке каналов",
                                         "СМС о пропадании питания и постановке/снятии с охраны"}));
    EXPECT_EQ(sheet->phones.rows[1], (Row{"2", "8 910 765-43-21", "Иванова — жена", "да", "нет"}));
    EXPECT_EQ(sheet->phones.rows[3], (Row{"4", "79160000000 (не изменён)", "", "нет", "нет"}));
    EXPECT_EQ(sheet->texts, testing::sampleSiteTexts());
}

// A site known by its name alone gives the sheet it gave before the site's
// other texts: no other lines, no owners' column, the channels by number.
TEST(SettingsSheet, ASiteByItsNameAloneAddsNothing)
{
    SiteTexts texts;
    texts.name = "Склад № 4";
    const std::optional<SettingsSheet> byName =
        makeSettingsSheet(Configuration{}, "Склад № 4", kDate, FirmwareVariant::Discrete8);
    const std::optional<SettingsSheet> byTexts =
        makeSettingsSheet(Configuration{}, texts, kDate, FirmwareVariant::Discrete8);
    ASSERT_TRUE(byName && byTexts);
    EXPECT_EQ(byName->site, "Склад № 4");
    EXPECT_TRUE(byName->siteFields.empty());
    EXPECT_TRUE(byName->notes.empty());
    EXPECT_EQ(byName->phones.header.size(), 4u);
    EXPECT_EQ(byName->channels.rows[2][0], "3");
    EXPECT_EQ(byName->texts, texts);
    EXPECT_EQ(byName->phones.rows, byTexts->phones.rows);
    EXPECT_EQ(byName->channels.rows, byTexts->channels.rows);

    // One owner is enough for the column; the others' cells stay empty.
    texts.phoneOwners[9] = "Охрана";
    const std::optional<SettingsSheet> owned =
        makeSettingsSheet(Configuration{}, texts, kDate, FirmwareVariant::Discrete8);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->phones.header[2], "Владелец номера");
    EXPECT_EQ(owned->phones.rows[9][2], "Охрана");
    EXPECT_EQ(owned->phones.rows[0][2], "");
}

TEST(SettingsSheet, PhonesGroupedForReadingAloud)
{
    EXPECT_EQ(sheetPhoneText("79101234567"), "7 910 123-45-67");
    EXPECT_EQ(sheetPhoneText("89101234567"), "8 910 123-45-67");
    EXPECT_EQ(sheetPhoneText("79160000000"), "79160000000 (не изменён)");
}

// Settings whose numbers cannot be written have no EEPROM bytes, so no sheet
// could be matched to a file.
TEST(SettingsSheet, NoSheetForNumbersThatCannotBeWritten)
{
    for (const char* phone : {"", "7916000000", "791600000000", "7916000000x"}) {
        SCOPED_TRACE(phone);
        Configuration configuration;
        configuration.phones.phones[6] = phone;
        EXPECT_FALSE(makeSettingsSheet(configuration, "", kDate, FirmwareVariant::Discrete8).has_value());
        EXPECT_FALSE(fingerprintOf(configuration).has_value());
    }
}

TEST(SettingsSheet, DateAsDayMonthYear)
{
    EXPECT_EQ(dateText({5, 3, 2027}), "05.03.2027");
    EXPECT_EQ(dateText({31, 12, 1999}), "31.12.1999");
    const CalendarDate now = today();
    EXPECT_TRUE(now.day >= 1 && now.day <= 31 && now.month >= 1 && now.month <= 12) << dateText(now);
}

#ifndef _WIN32
// The date `days` after 1 January 1970 in the Gregorian calendar, counted
// here by the eras of 400 years, not by the C library.
CalendarDate civilDate(long long days)
{
    days += 719468; // from 1 March of the year 0
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return {day, month, static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0))};
}

// The local date at `time` for a zone `offset` seconds ahead of UTC.
CalendarDate dateAt(std::time_t time, long long offset)
{
    const long long local = static_cast<long long>(time) + offset;
    return civilDate(local >= 0 ? local / 86400 : (local - 86399) / 86400);
}

bool sameDate(const CalendarDate& a, const CalendarDate& b)
{
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

// The time zone (TZ) while it lives.
class TimeZone {
public:
    explicit TimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone()
    {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<std::string> old_;
};

// The sheet's date is the local date, whatever day the machine's clock
// says: in a zone 14 hours ahead of UTC and in one 12 hours behind, one of
// which is on another day than UTC at any moment.
TEST(SettingsSheet, TodayIsTheLocalDate)
{
    struct Zone {
        const char* tz;
        long long offset; // seconds ahead of UTC
    };
    for (const Zone& zone : {Zone{"AAA-14", 14 * 3600}, Zone{"BBB+12", -12 * 3600}}) {
        SCOPED_TRACE(zone.tz);
        const TimeZone local(zone.tz);
        const std::time_t before = std::time(nullptr);
        const CalendarDate date = today();
        const std::time_t after = std::time(nullptr);
        EXPECT_TRUE(sameDate(date, dateAt(before, zone.offset)) || sameDate(date, dateAt(after, zone.offset)))
            << dateText(date) << ", expected " << dateText(dateAt(before, zone.offset));
    }
}

// The counting above, on dates known by heart.
TEST(SettingsSheet, CivilDatesOfTheTest)
{
    EXPECT_EQ(dateText(civilDate(0)), "01.01.1970");
    EXPECT_EQ(dateText(civilDate(-1)), "31.12.1969");
    EXPECT_EQ(dateText(civilDate(11016)), "29.02.2000");
    EXPECT_EQ(dateText(civilDate(20818)), "31.12.2026");
    EXPECT_EQ(dateText(dateAt(0, -1)), "31.12.1969");
}
#endif

} // namespace
} // namespace velmora
