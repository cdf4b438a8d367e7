#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "sites/register_csv.h"
#include "sites/site_folder.h"
#include "tests/support/file_io.h"
#include "tests/support/sample_history.h"
#include "tests/support/sample_site.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace velmora {
namespace {

using testing::pathFromUtf8;
using testing::TempFolder;
using testing::utf8Path;

const std::string kHeader =
    "Объект;Адрес;Заказчик;Контакт заказчика;Примечания;Вариант;Номер 1;Владелец номера 1;Номер 2;Владелец номера "
    "2;Номер 3;Владелец номера 3;Номер 4;Владелец номера 4;Номер 5;Владелец номера 5;Номер 6;Владелец номера 6;Номер "
    "7;Владелец номера 7;Номер 8;Владелец номера 8;Номер 9;Владелец номера 9;Номер 10;Владелец номера "
    "10;Изменён;Последняя проверка;Результат проверки";

// Sites whose texts a table must quote or guard.
std::vector<SiteRecord> awkwardSites()
{
    SiteRecord dacha;
    dacha.texts = testing::sampleSiteTexts();
    dacha.settings = testing::sampleSiteSettings();
    dacha.variant = testing::kSampleSiteVariant;
    SiteRecord shop;
    shop.texts.name = "Магазин \"Уют\"; склад";
    shop.texts.address = " ул. Ленина, 3 ";
    shop.texts.contact = "+7 910 000-00-00";
    shop.texts.notes = "=SUM(A1)\n@сторож";
    shop.texts.phoneOwners[9] = "-охрана";
    shop.variant = FirmwareVariant::Discrete4Thermometers3;
    shop.settings.phones.phones[9] = "79990001122";
    return {dacha, shop};
}

std::vector<RegisterEntry> entriesOf(const std::vector<SiteRecord>& records)
{
    std::vector<RegisterEntry> entries;
    for (const SiteRecord& record : records)
        entries.push_back({"/sites/" + record.texts.name, record, std::nullopt, {}});
    return entries;
}

TEST(RegisterCsv, ATableOpensInARussianSpreadsheetWithEveryColumnNamed)
{
    SiteRecord checked = awkwardSites()[0];
    checked.changed = "2027-01-09T16:40:13+03:00";
    checked.history = testing::sampleHistory();
    std::vector<RegisterEntry> entries = entriesOf({checked});
    entries.push_back({"/sites/Сломанный", std::nullopt, RecordError{}, {}});
    const std::string table = registerCsv(entries);
    ASSERT_TRUE(table.starts_with("\xEF\xBB\xBF" + kHeader + "\r\n")) << table;
    const std::string dacha = table.substr(table.find("\r\n") + 2);
    EXPECT_TRUE(
        dacha.starts_with("Дача Ивановых;Московская обл., Истринский р-н, СНТ «Берёзка», ул. Садовая, 7;Иванов "
                          "Сергей Петрович;'+7 910 123-45-67, s.ivanov@example.ru;\"Ключ от щитка"))
        << dacha;
    EXPECT_NE(dacha.find(";5+2;79101234567;Иванов С. П.;89107654321;"), std::string::npos);
    EXPECT_NE(dacha.find(";2027-01-09 16:40;2027-01-10 09:05;не совпадает\r\n"), std::string::npos);
    EXPECT_TRUE(table.ends_with("\r\nСломанный" + std::string(28, ';') + "\r\n"));
}

// A check of the EEPROM alone proves nothing of the program: the table says so.
TEST(RegisterCsv, ALastCheckOfTheEepromAloneIsNotAPlainMatch)
{
    SiteRecord checked = awkwardSites()[0];
    HistoryEntry check;
    check.action = HistoryAction::Check;
    check.time = "2027-01-10T09:05:00+03:00";
    check.check = CheckFindings{};
    check.check->result = CheckResult::Match;
    check.check->programNotCompared = CheckFindings::NotCompared::ReadBackHasNoProgram;
    checked.history = {check};
    EXPECT_TRUE(registerCsv(entriesOf({checked})).ends_with(";2027-01-10 09:05;совпадает (только EEPROM)\r\n"));
    check.check->programNotCompared.reset();
    check.check->chip = ChipComparison{};
    checked.history = {check};
    EXPECT_TRUE(registerCsv(entriesOf({checked})).ends_with(";2027-01-10 09:05;совпадает\r\n"));
}

TEST(RegisterCsv, AnExportImportedIntoAnEmptyFolderGivesTheSameSites)
{
    const std::vector<SiteRecord> sites = awkwardSites();
    const SitesCsvReading reading = readSitesCsv(registerCsv(entriesOf(sites)), newSiteRecord());
    ASSERT_TRUE(reading.problems.empty());
    TempFolder root;
    const SitesImport imported = importSites(utf8Path(root.path()), reading);
    ASSERT_TRUE(imported.problems.empty() && !imported.write);
    ASSERT_EQ(imported.created.size(), sites.size());
    for (std::size_t index = 0; index < sites.size(); ++index) {
        auto read = readSite(imported.created[index].folder);
        ASSERT_TRUE(std::holds_alternative<SiteReading>(read));
        const SiteRecord& back = std::get<SiteReading>(read).record;
        SiteTexts expected = sites[index].texts;
        expected.channelNames = {}; // not in the table: the base's
        EXPECT_EQ(back.texts, expected);
        EXPECT_EQ(back.variant, sites[index].variant);
        EXPECT_EQ(back.settings.phones.phones, sites[index].settings.phones.phones);
    }
    EXPECT_EQ(reading.lines, (std::vector<int>{2, 4})); // the notes of the first take two lines
}

TEST(RegisterCsv, ARowStartsFromTheBaseAndTakesNumbersAsTheyAreWritten)
{
    SiteRecord base = newSiteRecord();
    base.variant = FirmwareVariant::Discrete6Thermometers1;
    base.settings.channels.armingDelay = 45;
    base.texts.channelNames[0] = "Дверь";
    const SitesCsvReading reading = readSitesCsv(
        "name;Phone2;owner2;Вариант;Изменён;lastCheck\n"
        "Дача;+7 (910) 123-45-67;Петров;;вчера;никогда\r\n"
        ";;;;;\n"
        "Баня;;;8;;\n",
        base);
    ASSERT_TRUE(reading.problems.empty());
    ASSERT_EQ(reading.sites.size(), 2u);
    const SiteRecord& dacha = reading.sites[0];
    EXPECT_EQ(dacha.settings.phones.phones[1], "79101234567");
    EXPECT_EQ(dacha.settings.phones.phones[0], base.settings.phones.phones[0]);
    EXPECT_EQ(dacha.texts.phoneOwners[1], "Петров");
    EXPECT_EQ(dacha.variant, FirmwareVariant::Discrete6Thermometers1);
    EXPECT_EQ(dacha.settings.channels.armingDelay, 45);
    EXPECT_EQ(dacha.texts.channelNames[0], "Дверь");
    EXPECT_EQ(reading.sites[1].variant, FirmwareVariant::Discrete8);
    EXPECT_EQ(reading.lines, (std::vector<int>{2, 4}));
}

struct BadTable {
    const char* what;
    std::string text;
    std::vector<CsvProblem::Kind> kinds;
    int line;
    int column;
    std::string header;
    RecordProblem record = RecordProblem::None;
};

TEST(RegisterCsv, ABadTableIsRefusedWithEveryProblemsLineAndColumn)
{
    using Kind = CsvProblem::Kind;
    const BadTable tables[] = {
        {"empty", "\xEF\xBB\xBF", {Kind::NoHeader}, 1, 0, ""},
        {"not UTF-8, named once", "Объект;Адрес\nДача;\xC0\xC1\n\xC0;\xC1\n", {Kind::NotUtf8}, 2, 2, ""},
        {"a quote left open", "Объект;Адрес\nДача;\"Тверь\n", {Kind::UnclosedQuote}, 2, 2, ""},
        {"text after a quote", "Объект;Адрес\n\"Дача\"x;Тверь\n", {Kind::TextAfterQuote}, 2, 1, ""},
        {"an unknown column", "Объект;Телефон\nДача;1\n", {Kind::UnknownColumn}, 1, 2, "Телефон"},
        {"a column twice", "Объект;Адрес;address\nДача;;\n", {Kind::ColumnTwice}, 1, 3, "address"},
        {"no name column", "Адрес\nТверь\n", {Kind::NoNameColumn}, 1, 0, ""},
        {"a short row", "Объект;Адрес\nДача\n", {Kind::WrongFieldCount}, 2, 0, ""},
        {"a name twice", "Объект\nДача\nдача\n", {Kind::NameTwice}, 3, 1, "Объект"},
        {"an empty name", "Адрес;Объект\nТверь;\n", {Kind::BadValue}, 2, 2, "Объект", RecordProblem::EmptyName},
        {"a short number",
         "Объект;Номер 3\nДача;+7 910 123\n",
         {Kind::BadValue},
         2,
         2,
         "Номер 3",
         RecordProblem::BadPhone},
        {"an unknown variant",
         "Объект;Вариант\nДача;5+3\n",
         {Kind::BadValue},
         2,
         2,
         "Вариант",
         RecordProblem::UnknownWord},
        {"an owner too long",
         "Объект;owner1\nДача;" + std::string(41, 'x') + "\n",
         {Kind::BadValue},
         2,
         2,
         "owner1",
         RecordProblem::BadText},
        {"a bad value on a later line",
         "Объект;Примечания\nДача;\"1\n2\"\nБаня;\"a\tb\"\n",
         {Kind::BadValue},
         4,
         2,
         "Примечания",
         RecordProblem::BadText},
        {"two problems, both named",
         "Объект;Вариант\nДача;9\n;8\n",
         {Kind::BadValue, Kind::BadValue},
         2,
         2,
         "Вариант",
         RecordProblem::UnknownWord},
    };
    for (const BadTable& table : tables) {
        const SitesCsvReading reading = readSitesCsv(table.text, newSiteRecord());
        EXPECT_TRUE(reading.sites.empty()) << table.what;
        ASSERT_EQ(reading.problems.size(), table.kinds.size()) << table.what;
        for (std::size_t index = 0; index < table.kinds.size(); ++index)
            EXPECT_EQ(reading.problems[index].kind, table.kinds[index]) << table.what;
        const CsvProblem& first = reading.problems.front();
        EXPECT_EQ(first.line, table.line) << table.what;
        EXPECT_EQ(first.column, table.column) << table.what;
        EXPECT_EQ(first.header, table.header) << table.what;
        EXPECT_EQ(first.record ? first.record->problem : RecordProblem::None, table.record) << table.what;
    }
}

TEST(RegisterCsv, AnImportMakesAllTheSitesOrNone)
{
    TempFolder root;
    const std::string sites = utf8Path(root.path());
    ASSERT_TRUE(std::holds_alternative<SiteReading>(createSite(sites, [] {
        SiteRecord record;
        record.texts.name = "Баня";
        return record;
    }())));
    const auto before = testing::readFile(root.path() / pathFromUtf8("Баня") / kRecordFileName);

    const SitesImport exists = importSites(sites, readSitesCsv("Объект\nДача\nБаня\n", newSiteRecord()));
    ASSERT_EQ(exists.problems.size(), 1u);
    EXPECT_EQ(exists.problems[0].kind, CsvProblem::Kind::SiteExists);
    EXPECT_EQ(exists.problems[0].line, 3);
    EXPECT_EQ(exists.problems[0].column, 1);
    EXPECT_FALSE(std::filesystem::exists(root.path() / pathFromUtf8("Дача")));

    // A file where the third site's folder would go: the two made before it go again.
    testing::writeFile(root.path() / pathFromUtf8("Склад"), "not a folder");
    const SitesImport failed = importSites(sites, readSitesCsv("Объект\nДача\nГараж\nСклад\n", newSiteRecord()));
    ASSERT_TRUE(failed.write);
    EXPECT_TRUE(failed.created.empty());
    EXPECT_FALSE(std::filesystem::exists(root.path() / pathFromUtf8("Дача")));
    EXPECT_FALSE(std::filesystem::exists(root.path() / pathFromUtf8("Гараж")));
    EXPECT_EQ(testing::readFile(root.path() / pathFromUtf8("Баня") / kRecordFileName), before);
}

} // namespace
} // namespace velmora
