// A site's history and the register as a table, through the built tool:
// site show prints the history, site edit keeps it, sites --csv writes the
// table and sites --import makes the sites of one, all or none.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sites/site_json.h"
#include "tests/support/file_io.h"
#include "tests/support/sample_history.h"
#include "tests/support/sample_site.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tests/tool/joined_args.h"
#include "tests/tool/site_run.h"
#include "tool/csv_words.h"

namespace {

namespace fs = std::filesystem;
using velmora::CsvProblem;
using velmora::Json;
using velmora::RecordError;
using velmora::RecordProblem;
using velmora::SiteRecord;
using velmora::testing::expectMessage;
using velmora::testing::filesUnder;
using velmora::testing::joined;
using velmora::testing::pathFromUtf8;
using velmora::testing::readFile;
using velmora::testing::recordIn;
using velmora::testing::runTool;
using velmora::testing::TempFolder;
using velmora::testing::utf8Path;
using velmora::testing::writeFile;

// The sample site with a history of every kind, made in `root`: its folder.
fs::path siteWithHistory(const fs::path& root)
{
    SiteRecord record;
    record.texts = velmora::testing::sampleSiteTexts();
    record.settings = velmora::testing::sampleSiteSettings();
    record.variant = velmora::testing::kSampleSiteVariant;
    record.history = velmora::testing::sampleHistory();
    auto created = velmora::createSite(utf8Path(root), record);
    if (!std::holds_alternative<velmora::SiteReading>(created))
        throw std::runtime_error("the sample site was not made");
    return pathFromUtf8(std::get<velmora::SiteReading>(created).folder);
}

std::string historyOf(const std::string& recordText)
{
    return recordText.substr(recordText.find("\"history\": ["));
}

TEST(SiteHistory, SiteShowPrintsEachEntryAndTheJsonAsTheRecordHoldsIt)
{
    TempFolder folder;
    const fs::path site = siteWithHistory(folder.path());
    const auto shown = runTool({"site", "show", utf8Path(site)}, folder.path());
    ASSERT_EQ(shown.status, 0) << shown.err;
    const std::size_t history = shown.out.find("\nHistory:\n");
    ASSERT_NE(history, std::string::npos) << shown.out;
    EXPECT_TRUE(shown.out.starts_with("Site name:          Дача Ивановых\n")) << shown.out;
    const std::string lines = shown.out.substr(history + 10);
    EXPECT_TRUE(
        lines.starts_with("2027-01-09T16:40:12+03:00  prepared  Дача Ивановых 5+2 2027-01-09 16-40.hex  "
                          "fingerprint 3A5F09C2  firmware Velmora_5ch_2ds_pwr_v1.hex\n"
                          "2027-01-09T16:40:13+03:00  sheet  Дача Ивановых 5+2 2027-01-09 16-40.pdf  "
                          "fingerprint 3A5F09C2\n"
                          "2027-01-10T09:05:00Z  checked  /home/u/Чтение/read-back.hex  fingerprint 3A5F09C2  "
                          "firmware Дача Ивановых 5+2 2027-01-09 16-40.hex"))
        << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 5);
    // A check names its printed report, to be found again.
    EXPECT_NE(lines.find("  report Акт проверки 2027-01-10 09-05.pdf\n"), std::string::npos) << lines;

    const auto json = runTool({"site", "show", utf8Path(site), "--json"}, folder.path());
    ASSERT_EQ(json.status, 0) << json.err;
    const Json record = Json::parse(readFile(site / velmora::kRecordFileName));
    const Json printed = Json::parse(json.out);
    EXPECT_EQ(printed["history"], record["history"]);
    EXPECT_EQ(printed.items().begin().key(), "channels"); // the settings first, as show --json gives them
    EXPECT_EQ(std::prev(printed.end()).key(), "history");
}

TEST(SiteHistory, SiteEditKeepsEveryEntryByteForByte)
{
    TempFolder folder;
    const fs::path site = siteWithHistory(folder.path());
    const std::string before = historyOf(readFile(site / velmora::kRecordFileName));
    const auto edited =
        runTool({"site", "edit", utf8Path(site), "--address", "Тверь", "--delay", "2=30"}, folder.path());
    ASSERT_EQ(edited.status, 0) << edited.err;
    EXPECT_EQ(recordIn(site).texts.address, "Тверь");
    EXPECT_EQ(historyOf(readFile(site / velmora::kRecordFileName)), before);
}

TEST(SiteHistory, ATableExportedImportsIntoAnotherFolderAsTheSameSites)
{
    TempFolder folder;
    const fs::path site = siteWithHistory(folder / "Объекты");
    const auto table = runTool({"sites", "Объекты", "--csv"}, folder.path());
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_TRUE(table.out.starts_with("\xEF\xBB\xBFОбъект;Адрес;Заказчик;")) << table.out;
    EXPECT_NE(table.out.find(";2027-01-10 09:05;"), std::string::npos) << table.out; // the last check
    const auto written = runTool({"sites", "Объекты", "--csv", "-o", "register.csv"}, folder.path());
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(readFile(folder.path() / "register.csv"), table.out);

    const auto imported = runTool({"sites", "Копия", "--import", "register.csv"}, folder.path());
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, utf8Path(pathFromUtf8("Копия") / pathFromUtf8("Дача Ивановых")) + "\n");
    const SiteRecord copy = recordIn(folder / "Копия" / pathFromUtf8("Дача Ивановых"));
    const SiteRecord original = recordIn(site);
    EXPECT_EQ(copy.texts.address, original.texts.address);
    EXPECT_EQ(copy.texts.notes, original.texts.notes);
    EXPECT_EQ(copy.texts.phoneOwners, original.texts.phoneOwners);
    EXPECT_EQ(copy.variant, original.variant);
    EXPECT_EQ(copy.settings.phones.phones, original.settings.phones.phones);
    EXPECT_TRUE(copy.history.empty());
}

TEST(SiteHistory, ARefusedImportNamesEachProblemAndMakesNothing)
{
    struct Refusal {
        std::vector<std::string> args;
        std::string table;
        std::vector<std::string> lines; // on standard error, each after "velmora-eeprom: "
    };
    const std::string refused = "sites --import refused, nothing written: correct the table and import it again";
    const Refusal refusals[] = {
        {{"--import", "t.csv"},
         "Объект;Адрес;Номер 2\r\nДача;\"Тверь\r\nСадовая\";+7 910 123\r\n;;\r\nБаня;Тверь;\r\nбаня;;\r\n",
         {"t.csv: line 2, column 2 (Адрес): the text holds a control character (a line break, a tab); it is one "
          "line",
          "t.csv: line 3, column 3 (Номер 2): phone 2 has only 7 digits; it needs exactly 11 digits, e.g. "
          "79101234567",
          "t.csv: line 6, column 1 (Объект): the site 'баня' is on line 5 already; each row makes a site of its own",
          refused}},
        {{"--import", "t.csv"},
         "Объект;Телефон\nДача;1\n",
         {"t.csv: line 1, column 2 (Телефон): no column has this header; the headers are those sites --csv writes "
          "(Объект, Адрес, Номер 1, Владелец номера 1...) or the record's keys (name, address, phone1, owner1...)",
          refused}},
        {{"--import", "t.csv"},
         "Объект,Адрес\r\nДача,Тверь\r\n",
         {"t.csv: line 1, column 1 (Объект,Адрес): no column has this header; the table's fields seem to be "
          "separated by ',' or tabs, and this table takes ';' between them (save it from the spreadsheet as CSV "
          "with ';')",
          "t.csv: no column Объект (or name): each site needs its name", refused}},
        {{"--import", "t.csv", "--template", "Квартира"},
         "Объект\nДача\n",
         {"sites --import refused, nothing written: no template 'Квартира' in '" +
          utf8Path(pathFromUtf8("Объекты") / pathFromUtf8("Шаблоны")) + "' (it holds none that can be read)"}},
    };
    for (const Refusal& refusal : refusals) {
        TempFolder folder;
        writeFile(folder.path() / "t.csv", refusal.table);
        std::vector<std::string> args{"sites", "Объекты"};
        args.insert(args.end(), refusal.args.begin(), refusal.args.end());
        const auto before = filesUnder(folder.path());
        const auto outcome = runTool(args, folder.path());
        EXPECT_EQ(outcome.status, 2) << joined(args);
        std::string expected;
        for (const std::string& line : refusal.lines)
            expected += "velmora-eeprom: " + line + "\n";
        EXPECT_EQ(outcome.err, expected) << joined(args);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(filesUnder(folder.path()), before) << joined(args);
    }
}

TEST(CsvWords, EachProblemNamesItsPlaceAndWhatToDo)
{
    const auto problem = [](CsvProblem::Kind kind, int line, int column, std::string header = {}) {
        CsvProblem made;
        made.kind = kind;
        made.line = line;
        made.column = column;
        made.header = std::move(header);
        return made;
    };
    CsvProblem count = problem(CsvProblem::Kind::WrongFieldCount, 3, 0);
    count.count = 2;
    count.expected = 29;
    CsvProblem text = problem(CsvProblem::Kind::BadValue, 4, 2, "Адрес");
    RecordError error;
    error.problem = RecordProblem::BadText;
    error.place = "/site/address";
    error.text.problem = velmora::SiteProblem::ControlCharacter;
    text.record = error;
    CsvProblem exists = problem(CsvProblem::Kind::SiteExists, 5, 1);
    exists.value = "Дача";
    const std::pair<CsvProblem, std::string> cases[] = {
        {problem(CsvProblem::Kind::NotUtf8, 2, 3),
         "t.csv: line 2, column 3: the text is not valid UTF-8; save the "
         "table as CSV in UTF-8"},
        {problem(CsvProblem::Kind::UnclosedQuote, 7, 1),
         "t.csv: line 7, column 1: the field opens a quote (\") that is never closed"},
        {problem(CsvProblem::Kind::TextAfterQuote, 2, 1),
         "t.csv: line 2, column 1: text follows the closing quote of a field; a quote inside a field is written "
         "twice (\"\")"},
        {problem(CsvProblem::Kind::NoHeader, 1, 0),
         "t.csv: the table is empty; its first line names the columns (Объект;Адрес;...), as sites --csv writes it"},
        {problem(CsvProblem::Kind::ColumnTwice, 1, 3, "address"),
         "t.csv: line 1, column 3 (address): a second column for the same field; which one counts would be a guess"},
        {problem(CsvProblem::Kind::NoNameColumn, 1, 0), "t.csv: no column Объект (or name): each site needs its name"},
        {count, "t.csv: line 3: the row has 2 fields where the header has 29"},
        {text,
         "t.csv: line 4, column 2 (Адрес): the text holds a control character (a line break, a tab); it is "
         "one line"},
        {exists,
         "t.csv: line 5, column 1: a site 'Дача' is in the sites folder already; leave its row out, or "
         "change the site with site edit"},
    };
    for (const auto& [given, words] : cases)
        EXPECT_EQ(velmora::tool::csvProblemText(given, "t.csv"), words);
}

TEST(SiteHistory, TheTableOptionsGoTogetherOnlyAsTheyCan)
{
    TempFolder folder;
    const std::pair<std::vector<std::string>, std::string> refusals[] = {
        {{"sites", "--import", "t.csv"},
         "sites --import needs the sites folder to make the sites in: velmora-eeprom sites ROOT --import FILE"},
        {{"sites", "R", "--template", "Квартира"},
         "--template goes with --import: the sites a table makes start from the template"},
        {{"sites", "R", "--csv", "--json"},
         "--csv and --json cannot be given together: give one, the table or the JSON object"},
        {{"sites", "R", "-o", "t.csv"}, "-o/--output goes with --csv: it names the file the table is written to"},
        {{"sites", "R", "--import", "t.csv", "--csv"},
         "--import makes sites and lists none: leave out --csv, --json and --find"},
        {{"site", "show", "nowhere"},
         "site show: 'nowhere' holds no site (no velmora-site.json); show prints a HEX file's settings"},
    };
    for (const auto& [args, message] : refusals) {
        const auto outcome = runTool(args, folder.path());
        EXPECT_EQ(outcome.status, 2) << joined(args);
        expectMessage(outcome.err, message);
    }
}

} // namespace
