// A site wherever velmora-eeprom reads settings from a HEX file (show,
// diff, and --from of export, image, patch and sheet): the same bytes as
// from the HEX file of the same settings; a record the engine refuses,
// refused wherever it is read with nothing written; and a site changed by
// two programs at once, or locked by another.

#include <chrono>
#include <filesystem>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_lock.h"
#include "sites/site_json.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/pdf_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tests/tool/joined_args.h"
#include "tests/tool/site_run.h"

namespace {

namespace fs = std::filesystem;
using velmora::Json;
using velmora::SiteRecord;
using velmora::testing::expectMessage;
using velmora::testing::filesUnder;
using velmora::testing::joined;
using velmora::testing::readFile;
using velmora::testing::recordIn;
using velmora::testing::runTool;
using velmora::testing::TempFolder;
using velmora::testing::utf8Path;
using velmora::testing::writeFile;

// Every argument "@" replaced by `source`.
std::vector<std::string> withSource(std::vector<std::string> args, const std::string& source)
{
    for (std::string& arg : args)
        if (arg == "@")
            arg = source;
    return args;
}

// A folder holding a saved configuration, the site made from it, a firmware and another saved configuration.
class SiteSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(folder / "fw.hex", velmora::testing::kFirmware);
        ASSERT_EQ(run({"export", "-o", "saved.hex", "--phone", "1=79101234567", "--phone", "2=79107654321", "--delay",
                       "3=45", "--purpose", "4=guard", "--sms-delay", "9"})
                      .status,
                  0);
        ASSERT_EQ(run({"export", "-o", "other.hex", "--phone", "1=79101234567", "--delay", "3=5"}).status, 0);
        ASSERT_EQ(run({"site", "create", "Дача", "--name", "Дача Ивановых", "--from", "saved.hex", "--channel-name",
                       "3=Окно", "--phone-owner", "2=Петров"})
                      .status,
                  0);
    }

    velmora::testing::ProgramOutcome run(const std::vector<std::string>& args) const
    {
        return runTool(args, folder.path());
    }

    const TempFolder folder;
};

// Each command gives the same output, status, messages and file from the
// site (its folder or its record file) as from the HEX file it was made from.
TEST_F(SiteSources, ASiteGivesTheBytesItsHexFileGives)
{
    const std::vector<std::vector<std::string>> commands{
        {"export", "--from", "@"},
        {"export", "--from", "@", "--delay", "1=7", "-o", "out.txt"},
        {"image", "--from", "@"},
        {"patch", "fw.hex", "--from", "@", "--phone", "3=79990000000", "-o", "out.hex"},
        {"sheet", "--from", "@", "--site", "Дача", "--variant", "8", "-o", "out.pdf"},
        {"diff", "@", "saved.hex"},
        {"diff", "@", "other.hex"},
        {"diff", "other.hex", "@", "--json"},
    };
    // A site that names no channel and no number: its sheet and comparison are the HEX file's.
    ASSERT_EQ(run({"site", "create", "Склад", "--name", "Дача", "--from", "saved.hex"}).status, 0);
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(joined(command));
        const auto fromHex = run(withSource(command, "saved.hex"));
        const std::map<std::string, std::string> hexFiles = filesUnder(folder.path());
        for (const std::string& site : {std::string("Склад"), std::string("Склад/velmora-site.json")}) {
            SCOPED_TRACE(site);
            const auto fromSite = run(withSource(command, site));
            EXPECT_EQ(fromSite.status, fromHex.status);
            EXPECT_EQ(fromSite.out, fromHex.out);
            EXPECT_EQ(fromSite.err, fromHex.err);
            EXPECT_EQ(filesUnder(folder.path()), hexFiles);
        }
    }
    // The site's own name stands on its sheet's site line, as --site puts it there for a HEX file.
    ASSERT_EQ(run({"sheet", "--from", "saved.hex", "--site", "Дача", "-o", "hex.pdf"}).status, 0);
    ASSERT_EQ(run({"sheet", "--from", "Склад", "-o", "site.pdf"}).status, 0);
    EXPECT_EQ(readFile(folder / "site.pdf"), readFile(folder / "hex.pdf"));
}

// diff names a site's channels and numbers by its labels, whichever side the site is on.
TEST_F(SiteSources, DiffNamesTheChannelsAndNumbersOfASiteByItsLabels)
{
    const std::string lines =
        "channel 3 (Окно) trigger delay: 45 (4.5 s) → 5 (0.5 s)\nchannel 4 purpose: guard → "
        "tech\nSMS delay: 9 s → 25 s\nphone 2 (Петров): 79107654321 → 79160000000\n";
    const auto fromSite = run({"diff", "Дача", "other.hex"});
    EXPECT_EQ(fromSite.status, 1);
    EXPECT_EQ(fromSite.out, lines);
    EXPECT_EQ(run({"diff", "saved.hex", "other.hex"}).out,
              "channel 3 trigger delay: 45 (4.5 s) → 5 (0.5 s)\nchannel 4 purpose: guard → tech\nSMS delay: 9 s → 25 "
              "s\nphone 2: 79107654321 → 79160000000\n");
    const auto json = run({"diff", "other.hex", "Дача/velmora-site.json", "--json"});
    EXPECT_EQ(json.status, 1);
    const Json object = Json::parse(json.out);
    EXPECT_EQ(object["differences"][0]["label"], "Окно");
    EXPECT_EQ(object["differences"][0]["description"], "channel 3 (Окно) trigger delay");
    EXPECT_EQ(object["differences"][3]["description"], "phone 2 (Петров)");
}

// The sheet of a site names it and is for its variant, unless told otherwise.
TEST_F(SiteSources, TheSheetOfASiteNamesItAndIsForItsVariant)
{
    ASSERT_EQ(run({"site", "edit", "Дача", "--variant", "5+2"}).status, 0);
    struct Case {
        std::vector<std::string> extra;
        std::string site;    // printed on the site line
        std::string variant; // printed as the firmware variant
    };
    const Case cases[] = {
        {{}, "Объект: Дача Ивановых", "Вариант прошивки: 5 дискретных каналов + 2 термометра"},
        {{"--site", "Другой"}, "Объект: Другой", "Вариант прошивки: 5 дискретных каналов + 2 термометра"},
        {{"--variant", "4+3"}, "Объект: Дача Ивановых", "Вариант прошивки: 4 дискретных канала + 3 термометра"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.extra));
        std::vector<std::string> args{"sheet", "--from", "Дача", "-o", "sheet.pdf"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto made = run(args);
        EXPECT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(made.err.find("note:"), std::string::npos) << made.err;
        const std::optional<std::string> text = velmora::testing::pdfText(folder / "sheet.pdf");
        if (!text)
            GTEST_SKIP() << "pdftotext cannot be run here";
        EXPECT_NE(text->find(c.site), std::string::npos) << *text;
        EXPECT_NE(text->find(c.variant), std::string::npos) << *text;
        // The site's labels, whatever names the site.
        EXPECT_NE(text->find("Окно"), std::string::npos) << *text;
        EXPECT_NE(text->find("Петров"), std::string::npos) << *text;
    }
}

// The record of a site as the tool wrote it, changed by hand where it no longer reads.
std::string damaged(const std::string& record, const std::string& from, const std::string& to)
{
    const std::size_t at = record.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? record : record.substr(0, at) + to + record.substr(at + from.size());
}

// A record the engine refuses is refused, in one line naming the site, the
// file, the place and the reason, by every command that reads it; exit 2,
// nothing written, the record left as it is.
TEST_F(SiteSources, ADamagedRecordIsRefusedWhereverItIsRead)
{
    const std::string good = readFile(folder / "Дача" / "velmora-site.json");
    const std::string channel3 = "\"channel\": 4,\n        \"triggerDelay\": 20,";
    struct Damage {
        std::string record;
        std::string reason; // after "velmora-site.json: "
    };
    const Damage damages[] = {
        {damaged(good, channel3, "\"channel\": 4,\n        \"triggerDelay\": 300,"),
         "/settings/channels/3/triggerDelay: 300 is out of range (0 to 255)"},
        {damaged(good, "\"79107654321\"", "\"7910765432\""),
         "/settings/phones/1: phone 2 has only 10 digits; it needs exactly 11 digits, e.g. 79101234567"},
        {damaged(good, "\"Дача Ивановых\"", "\"Дача\\u0007\""),
         "/site/name: the text holds a control character (a line break, a tab); it is one line"},
        {damaged(good, "\"velmora-site\"", "\"velmora-template\""),
         "/format: \"velmora-template\" is another kind of file, not \"velmora-site\""},
        {damaged(good, "\"version\": 2", "\"version\": 3"),
         "/version: version 3 is not one this program reads (it reads versions 1 and 2); a newer program may have "
         "written it"},
        {damaged(good, "\"address\"", "\"adress\""),
         "/site/adress: a key this version of the record does not have (a typing mistake?)"},
        {"{\"format\": \"velmora-site\"", "line 1, column 25: the text is not valid JSON"},
    };
    const std::vector<std::vector<std::string>> readers{
        {"show", "Дача"},
        {"show", "Дача/velmora-site.json", "--json"},
        {"export", "--from", "Дача", "-o", "out.txt"},
        {"image", "--from", "Дача"},
        {"patch", "fw.hex", "--from", "Дача", "-o", "out.hex"},
        {"sheet", "--from", "Дача", "-o", "out.pdf"},
        {"diff", "saved.hex", "Дача"},
        {"site", "create", "new", "--name", "x", "--from", "Дача"},
        {"site", "edit", "Дача", "--name", "Дача Петровых"},
        {"site", "edit", "Дача", "--from", "saved.hex"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.reason);
        writeFile(folder / "Дача" / "velmora-site.json", damage.record);
        const std::map<std::string, std::string> before = filesUnder(folder.path());
        for (const std::vector<std::string>& reader : readers) {
            SCOPED_TRACE(joined(reader));
            const auto refused = run(reader);
            EXPECT_EQ(refused.status, 2);
            EXPECT_EQ(refused.out, "");
            expectMessage(refused.err, "cannot use site 'Дача': velmora-site.json: " + damage.reason);
            EXPECT_EQ(filesUnder(folder.path()), before);
        }
    }
}

struct Refusal {
    std::vector<std::string> args;
    int status;
    std::string message; // after "velmora-eeprom: "
};

// What the site commands refuse, each in one line, nothing written.
TEST_F(SiteSources, TheSiteCommandsRefuseInOneLineAndWriteNothing)
{
    fs::create_directories(folder / "notasite");
    writeFile(folder / "bad.hex", velmora::testing::kFirmwareWithBadChecksum);
    const std::string record = readFile(folder / "Дача" / "velmora-site.json");
    const Refusal refusals[] = {
        {{"site", "create", "Дача", "--name", "Другая"},
         2,
         "site create refused, nothing written: 'Дача' holds a site already (velmora-site.json); change it with: "
         "velmora-eeprom site edit 'Дача' [OPTIONS]"},
        {{"site", "create", "saved.hex", "--name", "x"},
         2,
         "site create refused, nothing written: 'saved.hex' is a file, not a folder; give the folder to make the site "
         "in"},
        {{"site", "create", "new", "--name", "x", "--from", "missing.hex"},
         2,
         "cannot open 'missing.hex': No such file or directory"},
        {{"site", "create", "new", "--name", "x", "--from", "bad.hex"},
         2,
         "cannot read 'bad.hex': line 2: checksum is 51, expected 50"},
        {{"site", "create", "new", "--name", "x", "--from", "notasite"},
         2,
         "cannot read 'notasite': it is a folder, not a site (a site's folder holds its record, velmora-site.json)"},
        {{"site", "edit", "notasite", "--name", "x"},
         2,
         "site edit refused, nothing written: 'notasite' holds no site (no velmora-site.json); make one with: "
         "velmora-eeprom site create DIR --name TEXT"},
        {{"site", "edit", "missing", "--delay", "1=5"},
         2,
         "site edit refused, nothing written: 'missing' holds no site (no velmora-site.json); make one with: "
         "velmora-eeprom site create DIR --name TEXT"},
        {{"site", "edit", "Дача", "--from", "missing.hex"}, 2, "cannot open 'missing.hex': No such file or directory"},
        {{"show", "notasite"},
         2,
         "cannot read 'notasite': it is a folder, not a site (a site's folder holds its record, velmora-site.json)"},
        {{"sites", "missing"}, 2, "cannot list the sites: cannot open 'missing': No such file or directory"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(joined(refusal.args));
        const std::map<std::string, std::string> before = filesUnder(folder.path());
        const auto refused = run(refusal.args);
        EXPECT_EQ(refused.status, refusal.status);
        EXPECT_EQ(refused.out, "");
        expectMessage(refused.err, refusal.message);
        EXPECT_EQ(filesUnder(folder.path()), before);
    }
    EXPECT_EQ(readFile(folder / "Дача" / "velmora-site.json"), record);
}

// Programs changing one site at once take turns: every change is there
// afterwards, none lost.
TEST_F(SiteSources, EditsAtOnceAllTakeEffect)
{
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const std::string mark = "-" + std::to_string(round);
        std::vector<std::vector<std::string>> edits;
        for (int channel = 1; channel <= velmora::kChannelCount; ++channel)
            edits.push_back({"site", "edit", "Дача", "--channel-name",
                             std::to_string(channel) + "=Канал " + std::to_string(channel) + mark});
        edits.push_back({"site", "edit", "Дача", "--address", "Адрес" + mark});
        edits.push_back({"site", "edit", "Дача", "--delay", "5=" + std::to_string(10 + round)});
        std::vector<velmora::testing::ProgramOutcome> outcomes(edits.size());
        std::latch start(static_cast<std::ptrdiff_t>(edits.size()));
        std::vector<std::thread> editors;
        for (std::size_t index = 0; index < edits.size(); ++index)
            editors.emplace_back([&, index] {
                start.arrive_and_wait();
                outcomes[index] = run(edits[index]);
            });
        for (std::thread& editor : editors)
            editor.join();
        for (std::size_t index = 0; index < edits.size(); ++index) {
            EXPECT_EQ(outcomes[index].status, 0) << joined(edits[index]) << outcomes[index].err;
        }
        const SiteRecord after = recordIn(folder / "Дача");
        for (int channel = 1; channel <= velmora::kChannelCount; ++channel)
            EXPECT_EQ(after.texts.channelNames[static_cast<std::size_t>(channel - 1)],
                      "Канал " + std::to_string(channel) + mark);
        EXPECT_EQ(after.texts.address, "Адрес" + mark);
        EXPECT_EQ(after.settings.channels.triggerDelay[4], 10 + round);
        // What no one changed stays.
        EXPECT_EQ(after.texts.name, "Дача Ивановых");
        EXPECT_EQ(after.texts.phoneOwners[1], "Петров");
        EXPECT_EQ(after.settings.channels.triggerDelay[2], 45);
    }
}

// A site another program keeps locked is not changed: after the patience,
// exit 1 with the reason, the record as it was.
TEST_F(SiteSources, ASiteLockedByAnotherProgramIsRefusedWithStatusOne)
{
    const std::string record = readFile(folder / "Дача" / "velmora-site.json");
    velmora::FileError error;
    std::optional<velmora::FileLock> lock =
        velmora::FileLock::take(utf8Path(folder / "Дача" / ".velmora-site.lock"), std::chrono::seconds(1), &error);
    ASSERT_TRUE(lock.has_value()) << error.systemText;
    const auto started = std::chrono::steady_clock::now();
    const auto refused = run({"site", "edit", "Дача", "--address", "Тверь"});
    EXPECT_GE(std::chrono::steady_clock::now() - started, velmora::kSiteLockPatience);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    expectMessage(refused.err,
                  "site edit refused, nothing written: another program kept site 'Дача' locked for 10 s "
                  "(.velmora-site.lock in its folder); try again once it is done");
    EXPECT_EQ(readFile(folder / "Дача" / "velmora-site.json"), record);
    lock.reset();
    EXPECT_EQ(run({"site", "edit", "Дача", "--address", "Тверь"}).status, 0);
    EXPECT_EQ(recordIn(folder / "Дача").texts.address, "Тверь");
}

} // namespace
