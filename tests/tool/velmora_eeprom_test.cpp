// velmora-eeprom run as a separate program, the way an installer runs it:
// the bytes it writes, its exit status, its messages, and what it leaves on disk.

#ifndef _WIN32
#include <locale.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hex/hex_writer.h"
#include "tests/support/default_output.h"
#include "tests/support/erased_read_back.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/folder_names.h"
#ifndef _WIN32
#include "tests/support/open_stream_names.h"
#endif
#include "tests/support/pdf_text.h"
#ifndef _WIN32
#include "tests/support/long_path.h"
#endif
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tests/tool/default_settings_text.h"
#include "tests/tool/joined_args.h"
#include "tests/tool/scoped_variable.h"
#include "tests/tool/terminal_run.h"

namespace {

namespace fs = std::filesystem;
using velmora::testing::fileBytes;
using velmora::testing::joined;
using velmora::testing::kDefaultImage;
using velmora::testing::kDefaultLines;
using velmora::testing::kDefaultSettingsJson;
using velmora::testing::kDefaultSettingsTable;
using velmora::testing::kErasedReadBack;
using velmora::testing::kFirmware;
using velmora::testing::kFirmwareWithBadProgramChecksum;
using velmora::testing::kProgramOnlyFirmwareLf;
using velmora::testing::namesIn;
using velmora::testing::pathFromUtf8;
using velmora::testing::readFile;
using velmora::testing::TempFolder;
using velmora::testing::utf8Path;
using velmora::testing::writeFile;

const std::string kTool = VELMORA_EEPROM_EXECUTABLE;

using Outcome = velmora::testing::ProgramOutcome;

struct RunOptions {
    std::string tool = kTool;
    std::vector<std::string> prefix; // e.g. setpriv and its options, to run the tool as another user
    fs::path workingFolder;          // where the tool starts; empty: where the tests run
    fs::path stdoutFile;             // where standard output goes; captured when empty
    bool appendToStdout = false;     // added to stdoutFile rather than replacing it
};

// Runs the tool as a program of its own, its standard input empty;
// standard output and error are captured outside the folder under test.
Outcome run(const std::vector<std::string>& args, const RunOptions& options = {})
{
    velmora::testing::ProgramRun program;
    program.command = options.prefix;
    program.command.push_back(options.tool);
    program.command.insert(program.command.end(), args.begin(), args.end());
    program.workingFolder = options.workingFolder;
    program.stdoutFile = options.stdoutFile;
    program.appendToStdout = options.appendToStdout;
    return velmora::testing::runProgram(program);
}

// One line on standard error, from the tool, holding every fragment.
void expectOneLineMessage(const std::string& err, const std::vector<std::string>& fragments)
{
    EXPECT_EQ(err.rfind("velmora-eeprom: ", 0), 0u) << err;
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "not exactly one line: " << err;
    for (const std::string& fragment : fragments)
        EXPECT_NE(err.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in: " << err;
}

// --- what the tool writes ---------------------------------------------------

// The default phone 1 is a placeholder that the counts cover, and 2 to 10 are
// placeholders that can call: export and patch warn about them after
// writing, with exit status 0.
const std::string kCallerWarning =
    "velmora-eeprom: warning: phones 2-10 are still the placeholder 79160000000: no "
    "SMS goes there, but whoever has that number can call the alarm for its status; "
    "set them to one of the customer's numbers, such as phone 1's\n";
const std::string kDefaultPhoneWarning =
    "velmora-eeprom: warning: phone 1 is still the placeholder 79160000000 but receives SMS (alarm recipients 1, "
    "power/arming recipients 1): the alarm would text a stranger, who could also call it for its status\n" +
    kCallerWarning;

// Standard error holds nothing but warning lines.
bool onlyWarnings(const std::string& err)
{
    std::size_t start = 0;
    while (start < err.size()) {
        if (err.compare(start, 25, "velmora-eeprom: warning: ") != 0)
            return false;
        start = err.find('\n', start);
        if (start == std::string::npos)
            return false;
        ++start;
    }
    return true;
}

// The default export, to standard output or to a file, new or replacing a
// longer one whole: the eighteen lines, status 0, the placeholder warning,
// and nothing else left in the folder.
TEST(VelmoraEeprom, DefaultExportIsTheEighteenLines)
{
    struct Case {
        std::vector<std::string> args; // "@OUT": the file in the folder
        const char* file;              // the output file's name; none for standard output
        const char* before;            // what that file held before; none for no file
    };
    const std::string older(5000, 'x'); // longer than the new contents
    const Case cases[] = {
        {{"export"}, nullptr, nullptr},
        {{"export", "-o", "-"}, nullptr, nullptr},
        {{"export", "-o", "@OUT"}, "Config_EEPROM_Velmora.txt", nullptr},
        {{"export", "--output=@OUT"}, "out.txt", older.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const TempFolder folder;
        const fs::path target = folder / (c.file ? c.file : "unused");
        if (c.before)
            writeFile(target, c.before);
        std::vector<std::string> args = c.args;
        for (std::string& arg : args) {
            const std::size_t at = arg.find("@OUT");
            if (at != std::string::npos)
                arg.replace(at, 4, utf8Path(target));
        }
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, kDefaultPhoneWarning);
        if (c.file) {
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(readFile(target), fileBytes(kDefaultLines));
            EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{c.file});
        } else {
            EXPECT_EQ(result.out, fileBytes(kDefaultLines));
            EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{});
        }
    }
}

// Standard output passes the lines on exactly as a file gets them (CR LF,
// never CR CR LF), and the messages end in LF alone, as on every system:
// a Windows program's streams would otherwise turn each LF into CR LF.
TEST(VelmoraEeprom, StandardOutputHoldsTheFileBytesAndMessagesEndInLf)
{
    const TempFolder folder;
    const fs::path saved = folder / "saved.txt";
    const Outcome toFile = run({"export", "-o", utf8Path(saved)});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    const Outcome toOutput = run({"export"});
    ASSERT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_EQ(toOutput.out, readFile(saved));
    EXPECT_EQ(toOutput.out.find("\r\r"), std::string::npos);

    const fs::path missing = folder / "none.hex";
    const Outcome refused = run({"show", utf8Path(missing)});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "velmora-eeprom: cannot open '" + utf8Path(missing) + "': No such file or directory\n");
    for (const Outcome* result : {&toFile, &toOutput, &refused})
        EXPECT_EQ(result->err.find('\r'), std::string::npos) << result->err;
    EXPECT_EQ(toFile.err, kDefaultPhoneWarning);
    EXPECT_EQ(toOutput.err, kDefaultPhoneWarning);
}

TEST(VelmoraEeprom, ImagePrintsTheDefaultImageAndANewline)
{
    ASSERT_EQ(kDefaultImage.size(), 275u);
    const Outcome result = run({"image"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, kDefaultImage + "\n");
    EXPECT_EQ(result.err, "");
}

struct ChangedRecords {
    std::vector<std::string> settings;
    std::vector<std::pair<int, std::string>> lines; // list index, new line; all others stay
};

TEST(VelmoraEeprom, SettingsChangeOnlyTheRecordsThatCarryThem)
{
    // Checksums worked out by hand: 0x100 minus the low byte of the sum of the record's bytes.
    const ChangedRecords cases[] = {
        {{"--delay", "1=255"}, {{1, ":10420000FF00140014001400140014001400140023"}}},
        {{"--delay", "8=0", "--arming-delay", "0"},
         {{1, ":104200001400140014001400140014001400000022"}, {2, ":104210000000190078000000FE00010001003700D6"}}},
        {{"--contact", "3=no", "--purpose", "8=guard"}, {{2, ":104210003C001900780004007E0001000100370016"}}},
        {{"--alarm-recipients", "10", "--power-recipients", "0", "--relay-off-delay", "255"},
         {{2, ":104210003C001900FF000000FE000A00000037000B"}}},
        {{"--phone", "3=79101234567"}, {{6, ":1042500030003100320033003400350036003700C2"}}},
        {{"--phone", "10=12345678901"},
         {{15, ":1042E0003000300031003200330034003500360039"}, {16, ":1042F00037003800390030003100000000000000B5"}}},
        // Set and set back: the last value wins.
        {{"--delay", "1=255", "--delay", "1=20", "--contact", "1=no", "--contact", "1=nc"}, {}},
    };
    for (const ChangedRecords& c : cases) {
        SCOPED_TRACE(joined(c.settings));
        std::vector<std::string> expected = kDefaultLines;
        for (const auto& [index, line] : c.lines)
            expected[index] = line;
        std::vector<std::string> args = {"export"};
        args.insert(args.end(), c.settings.begin(), c.settings.end());
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, fileBytes(expected));
    }
}

TEST(VelmoraEeprom, HelpExitsZeroAndListsTheOptions)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"export", "--help"}, {"image", "--help"}, {"patch", "--help"}}) {
        SCOPED_TRACE(joined(args));
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        for (const char* fragment : {"--delay CH=V", "--phone N=NUMBER", "--power-recipients V", "0 to 255"})
            EXPECT_NE(result.out.find(fragment), std::string::npos) << fragment;
    }
}

// --- settings read from HEX files --------------------------------------------

// The tool succeeds, prints `expected` and nothing on standard error but
// warnings about the phone settings.
void expectPrints(const std::vector<std::string>& args, const std::string& expected)
{
    SCOPED_TRACE(joined(args));
    const Outcome result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected);
    EXPECT_TRUE(onlyWarnings(result.err)) << result.err;
}

TEST(VelmoraEeprom, ShowPrintsTheSettingsOfASavedFile)
{
    const TempFolder folder;
    const fs::path saved = folder / "Config_EEPROM_Velmora.txt";
    writeFile(saved, fileBytes(kDefaultLines));
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"show", utf8Path(saved)}, kDefaultSettingsTable},
        {{"show", utf8Path(saved), "--json"}, kDefaultSettingsJson},
        {{"show", "--json", utf8Path(saved)}, kDefaultSettingsJson},
    };
    for (const auto& [args, expected] : cases)
        expectPrints(args, expected);
    EXPECT_EQ(readFile(saved), fileBytes(kDefaultLines));
}

// An EEPROM read-back saved at address 0 gives its settings to show, diff
// and --from, each saying on standard error how it read the file; patch
// refuses it as a firmware.
TEST(VelmoraEeprom, ReadsAnEepromReadBackAndSaysSo)
{
    const TempFolder folder;
    const fs::path readBack = folder / "eeprom.hex";
    writeFile(readBack,
              velmora::testing::eepromReadBack(velmora::eepromBytesOf(velmora::Configuration{}).value(), false));
    const fs::path saved = folder / "saved.txt";
    writeFile(saved, fileBytes(kDefaultLines));
    const std::string note = "velmora-eeprom: note: '" + utf8Path(readBack) +
                             "' is read as an EEPROM read-back (128 bytes at 0000h to 007Fh)\n";

    const Outcome shown = run({"show", utf8Path(readBack)});
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.out, kDefaultSettingsTable);
    EXPECT_EQ(shown.err, note + kDefaultPhoneWarning);

    const Outcome compared = run({"diff", utf8Path(saved), utf8Path(readBack)});
    EXPECT_EQ(compared.status, 0);
    EXPECT_EQ(compared.err, note);

    const Outcome exported = run({"export", "--from", utf8Path(readBack), "-o", "-"});
    EXPECT_EQ(exported.status, 0);
    EXPECT_EQ(exported.out, fileBytes(kDefaultLines));
    EXPECT_EQ(exported.err.rfind(note, 0), 0u) << exported.err;

    const Outcome patched = run({"patch", utf8Path(readBack), "-o", utf8Path(folder / "out.hex")});
    EXPECT_EQ(patched.status, 2);
    expectOneLineMessage(patched.err, {"is an EEPROM read-back (128 bytes at 0000h to 007Fh), not the firmware"});
    EXPECT_FALSE(fs::exists(folder / "out.hex"));
}

TEST(VelmoraEeprom, ShowJsonGivesBackWhatExportWrote)
{
    const TempFolder folder;
    const fs::path saved = folder / "saved.txt";
    const Outcome exported = run({"export",
                                  "--delay",
                                  "2=255",
                                  "--delay",
                                  "8=0",
                                  "--contact",
                                  "8=no",
                                  "--purpose",
                                  "1=tech",
                                  "--purpose",
                                  "3=guard",
                                  "--arming-delay",
                                  "0",
                                  "--sms-delay",
                                  "1",
                                  "--relay-off-delay",
                                  "2",
                                  "--alarm-recipients",
                                  "10",
                                  "--power-recipients",
                                  "0",
                                  "--phone",
                                  "10=12345678901",
                                  "-o",
                                  utf8Path(saved)});
    ASSERT_EQ(exported.status, 0) << exported.err;

    const Outcome result = run({"show", "--json", utf8Path(saved)});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(onlyWarnings(result.err)) << result.err;
    EXPECT_NE(result.err.find("warning: phones 1-9 are still the placeholder"), std::string::npos) << result.err;
    EXPECT_EQ(result.out,
              "{\"channels\":["
              "{\"channel\":1,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
              "{\"channel\":2,\"triggerDelay\":255,\"contact\":\"nc\",\"purpose\":\"tech\"},"
              "{\"channel\":3,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"guard\"},"
              "{\"channel\":4,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
              "{\"channel\":5,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
              "{\"channel\":6,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
              "{\"channel\":7,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
              "{\"channel\":8,\"triggerDelay\":0,\"contact\":\"no\",\"purpose\":\"tech\"}],"
              "\"armingDelay\":0,\"smsDelay\":1,\"relayOffDelay\":2,\"alarmRecipients\":10,\"powerRecipients\":0,"
              "\"phones\":[\"79160000000\",\"79160000000\",\"79160000000\",\"79160000000\",\"79160000000\","
              "\"79160000000\",\"79160000000\",\"79160000000\",\"79160000000\",\"12345678901\"],"
              // CRC-32 of the 128 bytes, worked out with Python's zlib.crc32.
              "\"fingerprint\":\"8025E283\"}\n");
}

// A script joins diff --json to show --json: each difference names the key
// show holds the value under, and the channel or phone it belongs to.
TEST(VelmoraEeprom, DiffJsonNamesEachSettingByTheKeyShowJsonGivesIt)
{
    const TempFolder folder;
    const fs::path a = folder / "plan.txt";
    const fs::path b = folder / "readback.hex";
    ASSERT_EQ(run({"export", "-o", utf8Path(a)}).status, 0);
    ASSERT_EQ(
        run({"export", "--delay", "3=25", "--sms-delay", "30", "--phone", "2=79101234567", "-o", utf8Path(b)}).status,
        0);

    const Outcome compared = run({"diff", "--json", utf8Path(a), utf8Path(b)});
    EXPECT_EQ(compared.status, 1) << compared.err;
    EXPECT_EQ(compared.out,
              R"({"equal":false,"differences":[)"
              R"({"setting":"triggerDelay","channel":3,"description":"channel 3 trigger delay","a":20,"b":25},)"
              R"({"setting":"smsDelay","description":"SMS delay","a":25,"b":30},)"
              R"({"setting":"phones","phone":2,"description":"phone 2","a":"79160000000","b":"79101234567"}]})"
              "\n");

    // B's values stand in show's object under those keys, in those places.
    const Outcome shown = run({"show", "--json", utf8Path(b)});
    EXPECT_EQ(shown.status, 0) << shown.err;
    for (const char* place : {R"({"channel":3,"triggerDelay":25,)", R"("smsDelay":30,)",
                              R"("phones":["79160000000","79101234567","79160000000",)"})
        EXPECT_NE(shown.out.find(place), std::string::npos) << place << " in " << shown.out;
}

// show warns as export does, with export's own lines, on standard error
// after the table or the object; its output and status are those of a file
// with nothing to warn about.
TEST(VelmoraEeprom, ShowGivesTheWarningsExportGivesOnStandardError)
{
    const TempFolder folder;
    const fs::path saved = folder / "saved.txt";
    const Outcome exported = run({"export", "--phone", "1=79101234567", "--phone", "2=89161234567",
                                  "--alarm-recipients", "2", "-o", utf8Path(saved)});
    ASSERT_EQ(exported.status, 0) << exported.err;
    ASSERT_NE(exported.err, "");
    const fs::path clean = folder / "clean.txt";
    std::vector<std::string> everyNumberReal{"export", "-o", utf8Path(clean)};
    for (int phone = 1; phone <= 10; ++phone)
        everyNumberReal.insert(everyNumberReal.end(),
                               {"--phone", std::to_string(phone) + "=791612345" + std::to_string(phone + 10)});
    const Outcome cleanExport = run(everyNumberReal);
    ASSERT_EQ(cleanExport.status, 0);
    ASSERT_EQ(cleanExport.err, "");

    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--json"}}) {
        SCOPED_TRACE(joined(extra));
        std::vector<std::string> args{"show", utf8Path(saved)};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome shown = run(args);
        EXPECT_EQ(shown.status, 0);
        EXPECT_EQ(shown.err, exported.err);
        EXPECT_NE(shown.out.find("89161234567"), std::string::npos) << shown.out;
        EXPECT_EQ(shown.out.find("warning"), std::string::npos) << shown.out;

        args[1] = utf8Path(clean);
        const Outcome quiet = run(args);
        EXPECT_EQ(quiet.status, 0);
        EXPECT_EQ(quiet.err, "");
    }
    const Outcome table = run({"show", utf8Path(saved)});
    EXPECT_NE(table.out.find("\nPhone 2:          89161234567\n"), std::string::npos) << table.out;
    EXPECT_NE(table.err.find("velmora-eeprom: warning: phone 2 "), std::string::npos) << table.err;

    // The defaults: the placeholder, after the default table.
    const fs::path defaults = folder / "defaults.txt";
    writeFile(defaults, fileBytes(kDefaultLines));
    const Outcome shownDefaults = run({"show", utf8Path(defaults)});
    EXPECT_EQ(shownDefaults.status, 0);
    EXPECT_EQ(shownDefaults.out, kDefaultSettingsTable);
    EXPECT_EQ(shownDefaults.err, kDefaultPhoneWarning);
}

// A number in its written form is taken as the window takes a pasted one,
// and the tool says so before its other warnings; the lines are those of
// the number typed as digits.
TEST(VelmoraEeprom, PhoneInAWrittenFormIsTakenWithAWarning)
{
    std::vector<std::string> expected = kDefaultLines;
    expected[6] = ":1042500030003100320033003400350036003700C2"; // phone 3 = 79101234567
    const Outcome result = run({"export", "--phone", "3=+7 (910) 123-45-67"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, fileBytes(expected));
    const std::string placeholders =
        "velmora-eeprom: warning: phone 1 is still the placeholder 79160000000 but receives SMS (alarm recipients 1, "
        "power/arming recipients 1): the alarm would text a stranger, who could also call it for its status\n"
        "velmora-eeprom: warning: phones 2, 4-10 are still the placeholder 79160000000: no SMS goes there, but whoever "
        "has that number can call the alarm for its status; set them to one of the customer's numbers, such as phone "
        "1's\n";
    EXPECT_EQ(result.err,
              "velmora-eeprom: warning: phone 3 '+7 (910) 123-45-67' taken as 79101234567\n" + placeholders);

    const Outcome typed = run({"export", "--phone", "3=79101234567"});
    EXPECT_EQ(typed.err, placeholders);

    const Outcome refused = run({"export", "--phone", "3=+7 (910) 123-45-6"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "velmora-eeprom: --phone \"3=+7 (910) 123-45-6\": phone 3 has only 10 digits; it needs exactly 11 "
              "digits, e.g. 79101234567 (taken as 7910123456: spaces, brackets, dashes and a leading '+' are left "
              "out)\n");
}

// A mistyped command or option is refused with status 2 as before, naming
// the one meant.
TEST(VelmoraEeprom, AMistypedCommandOrOptionNamesTheOneMeant)
{
    const TempFolder folder;
    RunOptions options;
    options.workingFolder = folder.path();
    const Outcome command = run({"pach", "fw.hex", "-o", "out.hex"}, options);
    EXPECT_EQ(command.status, 2);
    EXPECT_EQ(command.out, "");
    expectOneLineMessage(command.err, {"unknown command 'pach' (did you mean 'patch'?)"});
    const Outcome option = run({"export", "--dely", "1=5", "-o", "out.txt"}, options);
    EXPECT_EQ(option.status, 2);
    expectOneLineMessage(option.err, {"unknown option '--dely' for export (did you mean '--delay'?)"});
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

TEST(VelmoraEeprom, FromStartsFromTheSettingsOfAnExportedFile)
{
    const TempFolder folder;
    const std::vector<std::string> settings = {"--delay",   "3=99",          "--contact",          "2=no",
                                               "--purpose", "5=guard",       "--sms-delay",        "40",
                                               "--phone",   "4=79101234567", "--alarm-recipients", "4"};
    auto with = [&settings](std::vector<std::string> args) {
        args.insert(args.begin() + 1, settings.begin(), settings.end());
        return args;
    };
    const fs::path first = folder / "first.txt";
    ASSERT_EQ(run(with({"export", "-o", utf8Path(first)})).status, 0);

    // Read back and written again: the same bytes.
    const fs::path second = folder / "second.txt";
    const Outcome copied = run({"export", "--from", utf8Path(first), "-o", utf8Path(second)});
    EXPECT_EQ(copied.status, 0) << copied.err;
    EXPECT_EQ(readFile(second), readFile(first));
    EXPECT_NE(readFile(second), fileBytes(kDefaultLines));

    // An option changes one value of the file's settings, wherever --from stands.
    const Outcome direct = run(with({"export", "--delay", "1=50"}));
    ASSERT_EQ(direct.status, 0) << direct.err;
    const Outcome directImage = run(with({"image"}));
    ASSERT_EQ(directImage.status, 0) << directImage.err;
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"export", "--from", utf8Path(first), "--delay", "1=50"}, direct.out},
        {{"export", "--delay", "1=50", "--from", utf8Path(first)}, direct.out},
        {{"image", "--from", utf8Path(first)}, directImage.out},
    };
    for (const auto& [args, expected] : cases)
        expectPrints(args, expected);
}

TEST(VelmoraEeprom, PatchWritesTheSettingsIntoTheFirmwareAndKeepsTheProgram)
{
    const std::vector<std::string> settings = {"--delay", "1=50",          "--contact",          "3=no",
                                               "--phone", "3=79101234567", "--alarm-recipients", "2"};
    const Outcome intended = run([&settings] {
        std::vector<std::string> args = {"image"};
        args.insert(args.end(), settings.begin(), settings.end());
        return args;
    }());
    ASSERT_EQ(intended.status, 0) << intended.err;

    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "over the firmware itself" : "to a new file");
        const TempFolder folder;
        const fs::path firmware = folder / "fw.hex";
        const fs::path output = inPlace ? firmware : folder / "patched.hex";
        writeFile(firmware, kFirmware);

        std::vector<std::string> args = {"patch", utf8Path(firmware)};
        args.insert(args.end(), settings.begin(), settings.end());
        args.insert(args.end(), {"-o", utf8Path(output)});
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "velmora-eeprom: warning: phones 1, 2 are still the placeholder 79160000000 but "
                  "receive SMS (alarm recipients 2, power/arming recipients 1): the alarm would text a "
                  "stranger, who could also call it for its status\n"
                  "velmora-eeprom: warning: phones 4-10 are still the placeholder 79160000000: no SMS goes there, "
                  "but whoever has that number can call the alarm for its status; set them to one of the "
                  "customer's numbers, such as phone 1's\n");

        const Outcome image = run({"image", "--from", utf8Path(output)});
        EXPECT_EQ(image.status, 0) << image.err;
        EXPECT_EQ(image.out, intended.out);
        const Outcome shown = run({"show", utf8Path(output)});
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.out.find("1        50 (5.0 s)     nc (normally closed)  guard\n"), std::string::npos)
            << shown.out;

        // The program words and the configuration word are still there, in the firmware's own line ends.
        const std::string patched = readFile(output);
        for (const char* line : {":020000040000FA\n", "\n:0400000000308A0042\n", "\n:02400E00213F50\n"})
            EXPECT_NE(patched.find(line), std::string::npos) << line << " missing in:\n" << patched;
        const std::string end = "\n:00000001FF\n";
        ASSERT_GE(patched.size(), end.size());
        EXPECT_EQ(patched.substr(patched.size() - end.size()), end);
        EXPECT_EQ(patched.find('\r'), std::string::npos);
        if (!inPlace) {
            EXPECT_EQ(readFile(firmware), kFirmware);
            EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"fw.hex", "patched.hex"}));
        } else {
            EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"fw.hex"});
        }
    }
}

TEST(VelmoraEeprom, PatchWarnsOnceWhenTheFirmwareHasNoConfigurationWord)
{
    // What a manual paste that replaced one line too many leaves behind: still patched.
    const TempFolder folder;
    const fs::path firmware = folder / "fw.hex";
    writeFile(firmware, kProgramOnlyFirmwareLf);
    const Outcome result = run({"patch", utf8Path(firmware), "-o", utf8Path(folder / "out.hex")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "velmora-eeprom: warning: '" + utf8Path(firmware) +
                              "': no configuration word (byte addresses 400Eh to 400Fh); check that this is the "
                              "complete firmware file\n" +
                              kDefaultPhoneWarning);
    EXPECT_EQ(run({"show", utf8Path(folder / "out.hex")}).status, 0);
}

// Names in other alphabets than the system's code page holds (Cyrillic and
// Greek together fit none): written, read and patched under exactly the name
// given, and named so in the messages.
TEST(VelmoraEeprom, NamesInAnyAlphabetAreWrittenAndReadAsGiven)
{
    const TempFolder folder;
    const fs::path settings = folder / "Конфиг.txt";
    const fs::path firmware = folder / "прошивка Ω.hex";
    const fs::path patched = folder / "Прошивка новая Ω.hex";
    const fs::path missing = folder / "Нет такого.hex";
    writeFile(firmware, kFirmware);

    const Outcome exported = run({"export", "--delay", "2=77", "-o", utf8Path(settings)});
    EXPECT_EQ(exported.status, 0) << exported.err;
    const Outcome direct = run({"export", "--delay", "2=77"});
    EXPECT_EQ(readFile(settings), direct.out);
    const Outcome shown = run({"show", "--json", utf8Path(settings)});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("{\"channel\":2,\"triggerDelay\":77,"), std::string::npos) << shown.out;

    const Outcome patching = run({"patch", utf8Path(firmware), "--from", utf8Path(settings), "-o", utf8Path(patched)});
    EXPECT_EQ(patching.status, 0) << patching.err;
    EXPECT_EQ(run({"image", "--from", utf8Path(patched)}).out, run({"image", "--delay", "2=77"}).out);
    EXPECT_EQ(readFile(firmware), kFirmware);

    const Outcome refused = run({"show", utf8Path(missing)});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "velmora-eeprom: cannot open '" + utf8Path(missing) + "': No such file or directory\n");

    std::vector<std::string> expected = {"Конфиг.txt", "прошивка Ω.hex", "Прошивка новая Ω.hex"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder.path()), expected);
}

// The refusals of show, --from and patch: the exact line, the status, and
// every file as it was.
struct FileRefusal {
    std::vector<std::string> args; // @FW firmware, @BAD broken HEX, @NONE missing, @OUT output, @DIR the folder,
                                   // @FIFO a named pipe, @SET a saved settings file, @ZWS a zero-width space
                                   // in front of the first record
    int status;
    std::string message; // after "velmora-eeprom: ", with the same stand-ins
};

// Every file in the folder and its bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : namesIn(folder))
        if (fs::is_regular_file(folder / pathFromUtf8(name))) // reading a named pipe would wait for a writer
            files[name] = readFile(folder / pathFromUtf8(name));
    return files;
}

TEST(VelmoraEeprom, UnusableInputFilesAndOutputsAreRefusedInOneLine)
{
    const std::string noSettings =
        "no settings in '@FW': EEPROM offset 0: the file has no EEPROM data (nothing at byte addresses 4200h to 42F9h)";
    const std::string badChecksum = "cannot read '@BAD': line 2: checksum is 43, expected 42";
    const std::string missing = "cannot open '@NONE': No such file or directory";
    const std::string notRegular = "cannot read '@FIFO': it is a named pipe (FIFO), not a regular file";
    const FileRefusal cases[] = {
        {{"show", "@BAD"}, 2, badChecksum},
        {{"show", "@NONE"}, 2, missing},
        {{"show", "@FW", "--json"}, 2, noSettings},
        {{"export", "--from", "@FW", "-o", "@OUT"}, 2, noSettings},
        {{"image", "--from", "@BAD"}, 2, badChecksum},
        {{"patch", "@FW", "--from", "@NONE", "-o", "@OUT"}, 2, missing},
        {{"patch", "@FW", "--delay", "1=5"},
         2,
         "patch needs -o FILE, the file to write the patched firmware to (it may be FIRMWARE itself)"},
        {{"patch", "@FW", "-o", "-"},
         2,
         "patch -o -: the patched firmware goes to a file, which is read back and checked, never to standard "
         "output; give a file name"},
        {{"patch", "@FW", "--phone", "4=7916000000", "-o", "@OUT"},
         2,
         "--phone 4=7916000000: phone 4 has only 10 digits; it needs exactly 11 digits, e.g. 79101234567"},
        {{"patch", "@BAD", "-o", "@OUT"}, 2, badChecksum},
        {{"patch", "@NONE", "-o", "@OUT"}, 2, missing},
        {{"patch", "@FW", "-o", "@DIR/no-such-folder/out.hex"},
         1,
         "cannot create '@DIR/no-such-folder/out.hex': No such file or directory"},
        {{"patch", "@FW", "-o", "@DIR"}, 1, "cannot write '@DIR': it is a folder"},
#ifndef _WIN32
        // A named pipe is refused at once instead of waiting for a writer.
        {{"show", "@FIFO"}, 2, notRegular},
        {{"export", "--from", "@FIFO", "-o", "@OUT"}, 2, notRegular},
        {{"patch", "@FIFO", "-o", "@OUT"}, 2, notRegular},
#endif
        // A saved settings file holds no program: flashed, the chip would have none.
        {{"patch", "@SET", "-o", "@OUT"},
         2,
         "not written '@OUT': the firmware '@SET' has no program memory (nothing at byte addresses 0000h to 3FFFh); "
         "it looks like a settings file or an EEPROM read-back, not the firmware"},
        // An invisible character in front of the first record must not drop the record.
        {{"patch", "@ZWS", "-o", "@OUT"},
         2,
         "cannot read '@ZWS': line 1: a zero-width space (E2h 80h 8Bh) in front of the record's ':' at column 4; a "
         "record starts with ':' in column 1"},
    };
    for (const FileRefusal& c : cases) {
        for (const bool existing : {false, true}) {
            const TempFolder folder;
            const std::map<std::string, std::string> standIns = {
                {"@FW", utf8Path(folder / "fw.hex")},     {"@BAD", utf8Path(folder / "bad.hex")},
                {"@NONE", utf8Path(folder / "none.hex")}, {"@OUT", utf8Path(folder / "out.hex")},
                {"@FIFO", utf8Path(folder / "pipe.hex")}, {"@SET", utf8Path(folder / "settings.txt")},
                {"@ZWS", utf8Path(folder / "zws.hex")},   {"@DIR", utf8Path(folder.path())}};
            auto filledIn = [&standIns](std::string text) {
                for (const auto& [token, path] : standIns)
                    for (std::size_t at; (at = text.find(token)) != std::string::npos;)
                        text.replace(at, token.size(), path);
                return text;
            };
            std::vector<std::string> args;
            for (const std::string& arg : c.args)
                args.push_back(filledIn(arg));
            SCOPED_TRACE(joined(args) + (existing ? " with an existing output" : ""));

            writeFile(folder / "fw.hex", kFirmware);
            writeFile(folder / "bad.hex", kFirmwareWithBadProgramChecksum);
            writeFile(folder / "settings.txt", fileBytes(kDefaultLines));
            writeFile(folder / "zws.hex", "\xE2\x80\x8B:020000000528D1\n:02400E00623F0F\n:00000001FF\n");
#ifndef _WIN32
            ASSERT_EQ(::mkfifo((folder / "pipe.hex").c_str(), 0600), 0);
#endif
            if (existing)
                writeFile(folder / "out.hex", "the firmware of last week\r\n");
            const std::map<std::string, std::string> before = snapshot(folder.path());

            const Outcome result = run(args);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, "velmora-eeprom: " + filledIn(c.message) + "\n");
            EXPECT_EQ(snapshot(folder.path()), before);
        }
    }
}

// --- the settings sheet and the comparison of two files --------------------

// The value of show's "fingerprint:" line.
std::string fingerprintShownFor(const fs::path& file)
{
    const Outcome shown = run({"show", utf8Path(file)});
    EXPECT_EQ(shown.status, 0) << shown.err;
    const std::size_t at = shown.out.find("fingerprint:      ");
    return at == std::string::npos ? std::string() : shown.out.substr(at + 18, 8);
}

// The sheet made from a saved file carries the fingerprint show prints for
// that file, and for the firmware patched with it: a sheet can be matched
// to a file later.
// The sheet's variant comes from --variant, else from the name of the
// --from file, as the maker names a variant's firmware; the tool says so.
TEST(VelmoraEeprom, SheetTakesTheVariantTheFromFilesNameNames)
{
    const TempFolder folder;
    const fs::path firmware = folder / "Velmora_5ch_2ds_pwr_v1_Дача.hex";
    writeFile(firmware, kFirmware);
    ASSERT_EQ(run({"patch", utf8Path(firmware), "--phone", "1=79101234567", "-o", utf8Path(firmware)}).status, 0);
    struct Case {
        std::vector<std::string> extra;
        const char* note; // the note on standard error; none
        const char* printed;
        int unused; // channels marked so
    };
    const Case cases[] = {
        {{},
         "velmora-eeprom: note: the sheet is for firmware variant 5+2, as 'Velmora_5ch_2ds_pwr_v1_Дача.hex' names it "
         "(--variant gives another)\n",
         "Вариант прошивки: 5 дискретных каналов + 2 термометра (Velmora_5ch_2ds_pwr_v1)",
         3},
        {{"--variant", "8"}, nullptr, "Вариант прошивки: 8 дискретных каналов (Velmora_8ch_pwr_v1)", 0},
        {{"--variant", "4+3"},
         nullptr,
         "Вариант прошивки: 4 дискретных канала + 3 термометра (Velmora_4ch_3ds_pwr_v1)",
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.extra));
        const fs::path sheet = folder / "sheet.pdf";
        std::vector<std::string> args{"sheet", "--from", utf8Path(firmware), "-o", utf8Path(sheet)};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Outcome made = run(args);
        EXPECT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(made.err.find("note:") != std::string::npos, c.note != nullptr) << made.err;
        if (c.note) {
            EXPECT_EQ(made.err.rfind(c.note, 0), 0u) << made.err;
        }
        const std::optional<std::string> text = velmora::testing::pdfText(sheet);
        if (!text)
            GTEST_SKIP() << "pdftotext cannot be run here";
        EXPECT_NE(text->find(c.printed), std::string::npos) << *text;
        std::size_t marks = 0;
        for (std::size_t at = text->find("не используется"); at != std::string::npos;
             at = text->find("не используется", at + 1))
            ++marks;
        EXPECT_EQ(marks, static_cast<std::size_t>(c.unused)) << *text;
    }
}

TEST(VelmoraEeprom, SheetCarriesTheFingerprintShowPrintsForItsFiles)
{
    const TempFolder folder;
    const fs::path saved = folder / "Config_EEPROM_Velmora.txt";
    const fs::path firmware = folder / "fw.hex";
    const fs::path sheet = folder / "Лист настроек.pdf";
    writeFile(firmware, kFirmware);
    ASSERT_EQ(run({"export", "--contact", "5=no", "--phone", "1=79101234567", "-o", utf8Path(saved)}).status, 0);
    ASSERT_EQ(run({"patch", utf8Path(firmware), "--from", utf8Path(saved), "-o", utf8Path(firmware)}).status, 0);
    const std::string fingerprint = fingerprintShownFor(saved);
    ASSERT_EQ(fingerprint.size(), 8u);
    EXPECT_EQ(fingerprintShownFor(firmware), fingerprint);

    const Outcome made =
        run({"sheet", "--from", utf8Path(saved), "--site", "Дача, ул. Садовая, 7", "-o", utf8Path(sheet)});
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    EXPECT_TRUE(onlyWarnings(made.err)) << made.err;
    const std::string pdf = readFile(sheet);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);

    // Standard output gets the same bytes.
    const Outcome toStdout = run({"sheet", "--from", utf8Path(saved), "--site", "Дача, ул. Садовая, 7", "-o", "-"});
    EXPECT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, pdf);

    const std::optional<std::string> text = velmora::testing::pdfText(sheet);
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    const std::vector<std::string> lines{
        "Объект: Дача, ул. Садовая, 7", "5 2,0 с нормально разомкнут технологический — контролируется всегда",
        "1 7 910 123-45-67 да да", "Отпечаток настроек (CRC-32 128 байт EEPROM): " + fingerprint};
    for (const std::string& line : lines)
        EXPECT_NE(text->find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << *text;
}

TEST(VelmoraEeprom, SheetRefusesWhatItCannotPrintAndWritesNothing)
{
    const TempFolder folder;
    const fs::path saved = folder / "saved.txt";
    writeFile(saved, fileBytes(kDefaultLines));
    const fs::path sheet = folder / "sheet.pdf";
    // The settings option refuses a short number; a --from file cannot hold one.
    const Outcome result = run({"sheet", "--phone", "2=7916", "-o", utf8Path(sheet)});
    EXPECT_EQ(result.status, 2);
    expectOneLineMessage(result.err, {"--phone 2=7916: ", "exactly 11 digits"});
    EXPECT_FALSE(fs::exists(sheet));

    // A site character the sheet's font cannot print.
    const Outcome missing = run({"sheet", "--site", "Дом 中", "-o", utf8Path(sheet)});
    EXPECT_EQ(missing.status, 2);
    expectOneLineMessage(
        missing.err, {"cannot make the sheet: the sheet's font has no letter for '中' (U+4E2D)", "nothing written"});
    EXPECT_FALSE(fs::exists(sheet));
}

struct DiffCase {
    const char* what;
    std::vector<std::string> settingsOfB; // export options for B; none: B is A itself
    std::vector<std::string> extra;       // e.g. --json
    int status;
    std::string out;
};

// diff's statuses are those of diff and cmp: 0 the same, 1 different, 2 trouble.
TEST(VelmoraEeprom, DiffPrintsEachDifferingSettingAndExitsAsDiffDoes)
{
    const TempFolder folder;
    const fs::path a = folder / "plan.txt";
    ASSERT_EQ(run({"export", "--phone", "3=79101234567", "--contact", "5=nc", "-o", utf8Path(a)}).status, 0);
    const DiffCase cases[] = {
        {"the same file", {}, {}, 0, ""},
        {"the same settings", {"--phone", "3=79101234567"}, {}, 0, ""},
        {"a phone and a contact",
         {"--contact", "5=no"},
         {},
         1,
         "channel 5 contact: nc → no\nphone 3: 79101234567 → 79160000000\n"},
        {"every differing phone",
         {"--phone", "1=79105550001", "--phone", "10=79105550010"},
         {},
         1,
         "phone 1: 79160000000 → 79105550001\nphone 3: 79101234567 → 79160000000\n"
         "phone 10: 79160000000 → 79105550010\n"},
        {"as JSON",
         {"--phone", "3=79101234567", "--sms-delay", "30"},
         {"--json"},
         1,
         R"({"equal":false,"differences":[{"setting":"smsDelay","description":"SMS delay","a":25,"b":30}]})"
         "\n"},
        {"the same, as JSON", {"--phone", "3=79101234567"}, {"--json"}, 0, "{\"equal\":true,\"differences\":[]}\n"},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path b = a;
        if (!c.settingsOfB.empty()) {
            b = folder / "readback.hex";
            std::vector<std::string> args{"export", "-o", utf8Path(b)};
            args.insert(args.end(), c.settingsOfB.begin(), c.settingsOfB.end());
            ASSERT_EQ(run(args).status, 0);
        }
        std::vector<std::string> args{"diff", utf8Path(a), utf8Path(b)};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Outcome result = run(args);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

// A read-back that holds no settings is refused with the words show and
// --from use for it, whichever side it is on.
TEST(VelmoraEeprom, DiffRefusesFilesWithoutSettingsWithStatusTwo)
{
    const TempFolder folder;
    const fs::path plan = folder / "plan.txt";
    writeFile(plan, fileBytes(kDefaultLines));
    const fs::path erased = folder / "erased.hex";
    writeFile(erased, kErasedReadBack);
    const fs::path damaged = folder / "damaged.hex";
    writeFile(damaged, ":0400000001020304F0\n:00000001FF\n");
    const fs::path missing = folder / "missing.hex";

    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"diff", utf8Path(plan), utf8Path(erased)},
         {"'" + utf8Path(erased) + "'", "EEPROM area is blank (every byte FFh)"}},
        {{"diff", utf8Path(erased), utf8Path(plan)}, {"EEPROM area is blank"}},
        {{"diff", utf8Path(plan), utf8Path(damaged)}, {"line 1: checksum is F0, expected F2"}},
        {{"diff", utf8Path(missing), utf8Path(plan)}, {"cannot open '" + utf8Path(missing) + "'"}},
    };
    for (const auto& [args, fragments] : cases) {
        SCOPED_TRACE(joined(args));
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        expectOneLineMessage(result.err, fragments);
    }
    // The same words as show gives.
    const Outcome shown = run({"show", utf8Path(erased)});
    EXPECT_EQ(shown.status, 2);
    EXPECT_EQ(shown.err, run({"diff", utf8Path(plan), utf8Path(erased)}).err);
}

// --- bad input: status 2, one line, nothing written -------------------------

struct BadInput {
    std::vector<std::string> args; // "@OUT" stands for the output file
    std::vector<std::string> fragments;
};

TEST(VelmoraEeprom, BadInputWritesNothingAndSaysWhyInOneLine)
{
    const BadInput cases[] = {
        {{}, {"a command is needed"}},
        {{"frobnicate", "-o", "@OUT"}, {"unknown command 'frobnicate'"}},
        {{"export", "--colour", "red", "-o", "@OUT"}, {"unknown option '--colour'"}},
        {{"image", "-o", "@OUT"}, {"unknown option '-o'"}},
        {{"export", "@OUT"}, {"unexpected word", "export takes options only"}},
        {{"export", "--delay", "9=10", "-o", "@OUT"}, {"--delay 9=10: channel must be 1 to 8"}},
        {{"export", "-o", "@OUT", "--delay", "1=256"}, {"--delay 1=256: ", "0 to 255"}},
        {{"export", "--delay", "1:5", "-o", "@OUT"}, {"--delay 1:5: ", "CH=V"}},
        {{"export", "-o", "@OUT", "--delay"}, {"--delay needs a value"}},
        {{"export", "--arming-delay", "-1", "-o", "@OUT"}, {"--arming-delay -1: ", "0 to 255 seconds"}},
        {{"export", "--sms-delay", "0x19", "-o", "@OUT"}, {"--sms-delay 0x19: "}},
        {{"export", "--relay-off-delay", "4294967416", "-o", "@OUT"}, {"--relay-off-delay 4294967416: "}},
        {{"export", "--contact", "2=open", "-o", "@OUT"}, {"--contact 2=open: ", "nc", "no"}},
        {{"export", "--purpose", "0=tech", "-o", "@OUT"}, {"--purpose 0=tech: ", "channel must be 1 to 8"}},
        {{"export", "--phone", "1=7916000000", "-o", "@OUT"}, {"--phone 1=7916000000: ", "11 digits"}},
        {{"export", "--phone", "1=+7 916 000 000", "-o", "@OUT"},
         {"--phone \"1=+7 916 000 000\": phone 1 has only 10 digits", "(taken as 7916000000: "}},
        {{"export", "--phone", "11=79160000000", "-o", "@OUT"}, {"1 to 10"}},
        {{"export", "--alarm-recipients", "11", "-o", "@OUT"}, {"--alarm-recipients 11: ", "0 to 10"}},
        {{"export", "--power-recipients", "", "-o", "@OUT"}, {"--power-recipients \"\": "}},
    };
    const std::string previous = "the firmware lines of last week\r\n";
    for (const BadInput& c : cases) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(joined(c.args) + (existing ? " over an existing file" : " to a new file"));
            const TempFolder folder;
            const fs::path target = folder / "out.txt";
            if (existing)
                writeFile(target, previous);
            std::vector<std::string> args = c.args;
            std::replace(args.begin(), args.end(), std::string("@OUT"), utf8Path(target));

            const Outcome result = run(args);
            EXPECT_EQ(result.status, 2);
            EXPECT_EQ(result.out, "");
            expectOneLineMessage(result.err, c.fragments);
            if (existing) {
                EXPECT_EQ(readFile(target), previous);
                EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"out.txt"});
            } else {
                EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{});
            }
        }
    }
}

// -o joined to its file name by '=' wrote a file named "=foo.txt".
TEST(VelmoraEeprom, ShortOptionJoinedByEqualsIsRefusedAndWritesNothing)
{
    const TempFolder folder;
    RunOptions options;
    options.workingFolder = folder.path();
    const Outcome result = run({"export", "-o=foo.txt"}, options);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "velmora-eeprom: -o=foo.txt: -o takes its value without '='; write -o foo.txt or --output=foo.txt\n");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{});
}

// A file name with a line break, a tab or a terminal escape is named with
// escapes, so that the message stays one line and leaves the terminal alone.
// Windows names cannot hold control characters: there no such file is
// made, and the system refuses the names in its own words.
TEST(VelmoraEeprom, FileNamesWithControlCharactersAreNamedOnOneLine)
{
    const TempFolder folder;
    const std::string dir = utf8Path(folder.path());
    std::vector<std::string> names = {"fw.hex"};
    writeFile(folder / "fw.hex", kFirmware);
#ifndef _WIN32
    writeFile(folder / "bad\tname.hex", kFirmwareWithBadProgramChecksum);
    names.insert(names.begin(), "bad\tname.hex");
#endif
    struct Case {
        std::vector<std::string> args;
        std::string named;  // the message up to the reason
        std::string reason; // where the system has POSIX's words
    };
    const std::vector<Case> cases = {
        {{"show", dir + "/a\nb.hex"}, "cannot open '" + dir + "/a\\nb.hex': ", "No such file or directory"},
        {{"export", "--from", dir + "/a\nb.hex"}, "cannot open '" + dir + "/a\\nb.hex': ", "No such file or directory"},
#ifndef _WIN32
        {{"show", dir + "/bad\tname.hex"}, "cannot read '" + dir + "/bad\\tname.hex': line 2: ", ""},
#endif
        {{"patch", dir + "/fw.hex", "-o", dir + "/x\x1b[2J\r/out.hex"}, "'" + dir + "/x\\x1b[2J\\r/out.hex': ", ""},
        {{"export", "-o", dir + "/new\nline/out.txt"},
         "'" + dir + "/new\\nline/out.txt': ",
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const Outcome result = run(c.args);
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.out, "");
#ifdef _WIN32
        expectOneLineMessage(result.err, {c.named});
#else
        expectOneLineMessage(result.err, {c.named + c.reason});
#endif
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
        EXPECT_EQ(result.err.find('\r'), std::string::npos);
    }
    EXPECT_EQ(namesIn(folder.path()), names);
}

// The notes and warnings that name a file escape it as the error messages
// do: a name cannot drive the terminal or split a line.
TEST(VelmoraEeprom, NotesAndWarningsNameFilesOnOneLine)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows names hold no control characters";
#else
    const TempFolder folder;
    const std::string dir = utf8Path(folder.path());
    const std::string readBack = dir + "/q\x1b[2J\x1b[31mX.hex";
    writeFile(pathFromUtf8(readBack),
              velmora::testing::eepromReadBack(velmora::eepromBytesOf(velmora::Configuration{}).value(), false));
    const std::string lineBreak = dir + "/a\nb.hex";
    fs::copy_file(pathFromUtf8(readBack), pathFromUtf8(lineBreak));
    const std::string firmware = dir + "/Velmora_5ch_2ds_pwr_v1\x1b[31m.hex";
    writeFile(pathFromUtf8(firmware), kFirmware);
    ASSERT_EQ(run({"patch", firmware, "--phone", "1=79101234567", "-o", firmware}).status, 0);
    const std::string programOnly = dir + "/fw\r\x1b[1A.hex";
    writeFile(pathFromUtf8(programOnly), kProgramOnlyFirmwareLf);

    const std::string readBackNote = "' is read as an EEPROM read-back (128 bytes at 0000h to 007Fh)\n";
    struct Case {
        std::vector<std::string> args;
        std::string err; // its start
    };
    const Case cases[] = {
        {{"show", "--json", readBack}, "velmora-eeprom: note: '" + dir + "/q\\x1b[2J\\x1b[31mX.hex" + readBackNote},
        {{"diff", lineBreak, readBack},
         "velmora-eeprom: note: '" + dir + "/a\\nb.hex" + readBackNote + "velmora-eeprom: note: '" + dir +
             "/q\\x1b[2J\\x1b[31mX.hex" + readBackNote},
        {{"export", "--from", lineBreak, "-o", dir + "/out.txt"},
         "velmora-eeprom: note: '" + dir + "/a\\nb.hex" + readBackNote},
        {{"sheet", "--from", firmware, "-o", dir + "/sheet.pdf"},
         "velmora-eeprom: note: the sheet is for firmware variant 5+2, as 'Velmora_5ch_2ds_pwr_v1\\x1b[31m.hex' "
         "names it (--variant gives another)\n"},
        {{"patch", programOnly, "-o", dir + "/out.hex"},
         "velmora-eeprom: warning: '" + dir + "/fw\\r\\x1b[1A.hex': no configuration word"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const Outcome result = run(c.args);
        EXPECT_LE(result.status, 1) << result.err;
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
        EXPECT_EQ(result.err.find('\r'), std::string::npos);
    }
#endif
}

// A file whose path has PATH_MAX bytes, as the tool can create it: written
// again and read back; a name longer than a file system takes is refused as
// too long.
TEST(VelmoraEeprom, APathOverTheSystemsLimitIsWrittenAgainAndRead)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX's PATH_MAX";
#else
    const TempFolder folder;
    const velmora::testing::LongFolder deep(utf8Path(folder.path()));
    const std::string path = deep.path() + "/" + deep.longName(".txt");
    ASSERT_EQ(run({"export", "-o", path}).status, 0);
    const Outcome again = run({"export", "--contact", "5=no", "-o", path});
    EXPECT_EQ(again.status, 0) << again.err;
    const Outcome shown = run({"show", path});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_NE(shown.out.find("\n5        20 (2.0 s)     no (normally open)    tech"), std::string::npos) << shown.out;

    const std::string tooLong = deep.path() + "/" + std::string(256, 'n');
    const Outcome refused = run({"export", "-o", tooLong});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "velmora-eeprom: cannot write '" + tooLong +
                               "': the path is too long for the system: a name in it has 256 bytes, more than the "
                               "255 a name may have\n");
#endif
}

// --- I/O failures: status 1, the path and the reason ------------------------

TEST(VelmoraEeprom, MissingFolderFailsWithThePathAndLeavesNothing)
{
    const TempFolder folder;
    const fs::path target = folder / "no-such-folder" / "out.txt";
    const Outcome result = run({"export", "-o", utf8Path(target)});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    expectOneLineMessage(result.err, {"'" + utf8Path(target) + "'", "No such file or directory"});
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{});
}

// Refused on the file's own read-only mark, whoever runs the tool; nothing
// is left beside it.
TEST(VelmoraEeprom, AReadOnlyFileIsNotReplaced)
{
    const TempFolder folder;
    const fs::path firmware = folder / "fw.hex";
    writeFile(firmware, kFirmware);
    const fs::path target = folder / "protected.txt";
    writeFile(target, "old lines\r\n");
    fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    for (const std::vector<std::string>& args : {std::vector<std::string>{"export", "-o", utf8Path(target)},
                                                 {"patch", utf8Path(firmware), "-o", utf8Path(target)}}) {
        SCOPED_TRACE(joined(args));
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velmora-eeprom: cannot write '" + utf8Path(target) + "': the file is read-only\n");
        EXPECT_EQ(readFile(target), "old lines\r\n");
        EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"fw.hex", "protected.txt"}));
    }
}

// What a file named by -o holds now, for export and sheet.
struct ReplacedFile {
    const char* name;
    std::string contents;
    bool link = false;                // -o names a symbolic link to the file (POSIX)
    std::vector<std::string> refused; // the refusals' fragments per command; empty: replaced by today's rules
};

// A firmware, in any of its forms, is never replaced by the settings lines
// or a sheet: exit status 2, nothing written, and patch named as the way to
// put the settings into it. The program's own lines, a read-back, an earlier
// sheet and a file that is not HEX are replaced as before.
TEST(VelmoraEeprom, ExportAndSheetNeverReplaceAFirmware)
{
    std::string withSettings = velmora::testing::kFirmwareOpening; // a firmware that carries the EEPROM area
    for (std::size_t i = 1; i + 1 < kDefaultLines.size(); ++i)
        withSettings += kDefaultLines[i] + "\n";
    withSettings += ":00000001FF\n";
    // Saved earlier with channel 1's delay at 21 (15h), not 20.
    std::vector<std::string> earlier = kDefaultLines;
    earlier[1] = ":10420000150014001400140014001400140014000D";
    const std::string ownLines = fileBytes(earlier);
    const std::string program = "holds a firmware (program memory at 0000h)";
    const std::string otherData =
        "holds HEX data outside the EEPROM area (at 400Eh) that is neither settings lines nor an EEPROM read-back";
    const std::string damaged = "holds HEX records that cannot be read whole, so it may be a damaged firmware";
    const std::string damagedAt2 =
        "holds HEX records that cannot be read whole (a fault at line 2), so it may be a damaged firmware";
    const std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n%%EOF\n";
    const ReplacedFile cases[] = {
        // Too damaged to tell: a firmware, perhaps, so never replaced.
        {"a program record with a bad checksum",
         ":020000040000FA\n:0400000000308A0043\n:00000001FF\n",
         false,
         {damagedAt2}},
        {"a program without its end record", ":0400000000308A0042\n", false, {damaged}},
        {"INHX32 firmware with type 04", kFirmware, false, {program}},
        {"firmware carrying the settings", withSettings, false, {program}},
        {"program words alone", kProgramOnlyFirmwareLf, false, {program}},
        // Data at 10000h first, then the program: the program is named.
        {"type 04 away and back",
         ":020000040001F9\n:0100000055AA\n:020000040000FA\n:0400000000308A0042\n:00000001FF\n",
         false,
         {program}},
        {"a configuration word alone", ":02400E00213F50\n:00000001FF\n", false, {otherData}},
#ifndef _WIN32
        {"a link to a firmware", kFirmware, true, {program}},
#endif
        {"the program's own lines", ownLines, false, {}},
        {"an EEPROM read-back", velmora::testing::eepromReadBack(velmora::EepromBytes{}, true), false, {}},
        {"text that is not HEX", "the firmware of last week\r\n", false, {}},
        {"an earlier sheet", pdf, false, {}},
    };
    for (const ReplacedFile& c : cases) {
        for (const std::string command : {"export", "sheet"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + command);
            const TempFolder folder;
            const fs::path file = folder / "victim.hex";
            writeFile(file, c.contents);
            fs::path target = file;
#ifndef _WIN32
            if (c.link) {
                target = folder / "link.hex";
                fs::create_symlink("victim.hex", target);
            }
#endif
            const std::vector<std::string> names = namesIn(folder.path());
            const Outcome result = run({command, "-o", utf8Path(target)});
            EXPECT_EQ(result.out, "");
            if (!c.refused.empty()) {
                const std::string what = command == "export" ? "the 18 settings lines" : "the settings sheet (PDF)";
                EXPECT_EQ(result.status, 2);
                EXPECT_EQ(result.err, "velmora-eeprom: " + command + " refused, nothing written: '" + utf8Path(target) +
                                          "' " + c.refused.front() + "; " + command + " would replace it with " + what +
                                          ". To put the settings into a firmware use: velmora-eeprom patch FIRMWARE "
                                          "-o FILE [settings options]\n");
                EXPECT_EQ(readFile(file), c.contents);
            } else {
                EXPECT_EQ(result.status, 0);
                EXPECT_EQ(result.err, kDefaultPhoneWarning);
                if (command == "export")
                    EXPECT_EQ(readFile(file), fileBytes(kDefaultLines));
                else
                    EXPECT_EQ(readFile(file).rfind("%PDF-", 0), 0u);
                EXPECT_NE(readFile(file), c.contents);
            }
            EXPECT_EQ(namesIn(folder.path()), names);
        }
    }
}

#ifndef _WIN32
// What only POSIX systems have: running the tool as another user (setpriv),
// folder permission bits, named pipes, this program's streams by name
// (/dev/stdout, /proc/self/fd) and /dev/full.

TEST(VelmoraEeprom, ReadOnlyFolderFailsAndLeavesEverythingAsItWas)
{
    const TempFolder folder;
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    const fs::path existing = locked / "existing.txt";
    writeFile(existing, "old lines\r\n");

    RunOptions options;
    if (::geteuid() == 0) {
        // Permission bits do not stop root: run the tool as nobody, in
        // folders that nobody may enter; from the build where nobody may
        // reach it, else from a copy beside them.
        fs::permissions(folder.path(), fs::perms(0755));
        fs::permissions(locked, fs::perms(0755));
        fs::permissions(existing, fs::perms(0644));
        options.prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        if (run({"--help"}, options).status != 0) {
            options.tool = utf8Path(folder / "velmora-eeprom");
            fs::copy_file(kTool, options.tool);
            fs::permissions(options.tool, fs::perms(0755));
            const Outcome probe = run({"--help"}, options);
            struct statvfs mount {};
            if (probe.status != 0 && ::statvfs(folder.path().c_str(), &mount) == 0 && (mount.f_flag & ST_NOEXEC))
                GTEST_SKIP() << "cannot run the tool as uid 65534: it may not reach " << kTool << ", and "
                             << fs::temp_directory_path() << " is mounted noexec";
            ASSERT_EQ(probe.status, 0) << "cannot run the tool as uid 65534 through setpriv: " << probe.err;
        }
    } else {
        fs::permissions(locked, fs::perms(0555));
    }

    const fs::path firmware = folder / "fw.hex";
    writeFile(firmware, kProgramOnlyFirmwareLf);
    fs::permissions(firmware, fs::perms(0644));

    const std::vector<std::string> before = namesIn(locked);
    for (const fs::path& target : {locked / "new.txt", existing}) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"export", "-o", utf8Path(target)},
                                                     {"patch", utf8Path(firmware), "-o", utf8Path(target)}}) {
            SCOPED_TRACE(joined(args));
            const Outcome result = run(args, options);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            expectOneLineMessage(result.err, {"'" + utf8Path(target) + "'", "Permission denied"});
            EXPECT_EQ(namesIn(locked), before);
            EXPECT_EQ(readFile(existing), "old lines\r\n");
        }
    }
}

TEST(VelmoraEeprom, APipeOrDeviceIsNotReplacedByAPlainFile)
{
    const TempFolder folder;
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const Outcome result = run({"export", "-o", utf8Path(pipe)});
    EXPECT_EQ(result.status, 1);
    expectOneLineMessage(result.err, {"'" + utf8Path(pipe) + "'", "not a regular file"});
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"pipe"});
}

// "-o /dev/stdout >> log.txt" would otherwise replace log.txt with a new file.
TEST(VelmoraEeprom, AnOpenStreamIsNotReplacedByAFile)
{
    const TempFolder folder;
    const fs::path log = folder / "log.txt";
    writeFile(log, "earlier lines\n");
    const bool devStdout = velmora::testing::leadsToOwnDescriptor("/dev/stdout");
    for (const char* stream : {"/dev/stdout", "/proc/self/fd/1"}) {
        SCOPED_TRACE(stream);
        if (!devStdout && stream == std::string("/dev/stdout"))
            continue; // a file like any other on this machine
        RunOptions options;
        options.stdoutFile = log;
        options.appendToStdout = true;
        const Outcome result = run({"export", "-o", stream}, options);
        EXPECT_EQ(result.status, 1);
        expectOneLineMessage(result.err, {"one of this program's open streams", "use -o - for standard output"});
        EXPECT_EQ(readFile(log), "earlier lines\n");
    }
    if (!devStdout)
        GTEST_SKIP() << "/dev/stdout not tried, since on this machine it does not lead into /proc/self/fd";
}

// A firmware of about 125 KiB: all of program memory, the configuration
// word and more bytes above, in 16-byte records.
std::string largeFirmware()
{
    velmora::HexContents contents;
    contents.extendedAddressing = true;
    for (std::uint32_t address = 0; address < 0xC000; ++address)
        if (address < 0x4000 || address >= 0x5000)
            contents.image[address] = static_cast<std::uint8_t>(address % 2 == 0 ? address * 7 : (address >> 5) & 0x3F);
    contents.image[0x400E] = 0x21;
    contents.image[0x400F] = 0x3F;
    return velmora::writeIntelHex(contents);
}

// Past the file size limit (ulimit -f, here 100 KiB) the patched copy cannot
// be written: one line with the system's words and exit status 1, not the
// end of the tool by SIGXFSZ; no copy is left and an existing file, the
// firmware itself among them, stays as it was.
TEST(VelmoraEeprom, AFileOverTheSizeLimitIsAWriteError)
{
    const TempFolder folder;
    const fs::path firmware = folder / "big.hex";
    const std::string firmwareText = largeFirmware();
    ASSERT_GT(firmwareText.size(), 100u * 1024);
    writeFile(firmware, firmwareText);
    const fs::path existing = folder / "existing.hex";
    writeFile(existing, kFirmware);
    const std::vector<std::string> before = namesIn(folder.path());

    RunOptions options;
    options.prefix = {"bash", "-c", "ulimit -f 100 && exec \"$0\" \"$@\""};
    for (const fs::path& target : {folder / "out.hex", existing, firmware}) {
        SCOPED_TRACE(utf8Path(target));
        const Outcome result = run({"patch", utf8Path(firmware), "-o", utf8Path(target)}, options);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velmora-eeprom: cannot write '" + utf8Path(target) + "': File too large\n");
        EXPECT_EQ(namesIn(folder.path()), before);
    }
    EXPECT_EQ(readFile(existing), kFirmware);
    EXPECT_EQ(readFile(firmware), firmwareText);
}

TEST(VelmoraEeprom, FailedWriteToStandardOutputIsAnError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"export"}, {"image"}}) {
        SCOPED_TRACE(joined(args));
        RunOptions options;
        options.stdoutFile = "/dev/full";
        const Outcome result = run(args, options);
        EXPECT_EQ(result.status, 1);
        expectOneLineMessage(result.err, {"standard output", "No space left on device"});
    }
}
#endif

// The widest line of a text, in columns ("→" is one).
std::size_t widestLine(const std::string& text)
{
    std::size_t widest = 0;
    std::size_t columns = 0;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, columns);
            columns = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++columns;
        }
    }
    return std::max(widest, columns);
}

// To a pipe the help is 80 columns wide; COLUMNS, when it holds a number,
// says otherwise.
TEST(VelmoraEeprom, HelpIsWrappedToColumnsOrTo80)
{
    struct Case {
        std::optional<std::string> columns;
        std::size_t width;  // the width the help is wrapped to
        std::size_t widest; // the widest line of show --help
    };
    const Case cases[] = {
        {std::nullopt, 80, 79}, {"80", 80, 79},   {"", 80, 79},   {"wide", 80, 79},
        {"-1", 80, 79},         {"100", 100, 99}, {"60", 60, 59}, {"1", 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns.value_or("(none)"));
        const velmora::testing::ScopedVariable columns("COLUMNS", c.columns);
        const Outcome result = run({"show", "--help"});
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(widestLine(result.out), c.widest) << result.out;
        const Outcome program = run({"--help"});
        EXPECT_LE(widestLine(program.out), c.width) << program.out;
    }
}

// At a terminal export shows its header's letters in the terminal's
// encoding (UTF-8, or the locale's) and the help fits the terminal's width; a pipe gets the
// exact bytes (the tests above).
TEST(VelmoraEeprom, ATerminalShowsTheHeaderInItsEncodingAndGetsHelpToItsWidth)
{
#ifdef _WIN32
    GTEST_SKIP() << "no pseudo-terminal here";
#else
    const velmora::testing::ScopedVariable columns("COLUMNS", std::nullopt);
    const std::optional<velmora::testing::TerminalOutcome> exported =
        velmora::testing::runOnTerminal({kTool, "export"}, 80);
    if (!exported)
        GTEST_SKIP() << "the system gives no pseudo-terminal";
    EXPECT_EQ(exported->status, 0) << exported->err;
    std::vector<std::string> expected = kDefaultLines;
    expected[0] = "Замените эти строки в файле прошивки Velmora";
    EXPECT_EQ(exported->out, fileBytes(expected));
    EXPECT_EQ(exported->err, kDefaultPhoneWarning);

    // Written to a file from a terminal session: the file's bytes.
    const TempFolder folder;
    const fs::path saved = folder / "saved.txt";
    const auto toFile = velmora::testing::runOnTerminal({kTool, "export", "-o", utf8Path(saved)}, 80);
    ASSERT_TRUE(toFile);
    EXPECT_EQ(toFile->out, "");
    EXPECT_EQ(readFile(saved), fileBytes(kDefaultLines));

    // A terminal in a KOI8-R locale gets KOI8-R, where this system has one.
    if (const locale_t koi8 = ::newlocale(LC_CTYPE_MASK, "ru_RU.KOI8-R", static_cast<locale_t>(nullptr))) {
        ::freelocale(koi8);
        const velmora::testing::ScopedVariable locale("LC_ALL", "ru_RU.KOI8-R");
        const auto inKoi8 = velmora::testing::runOnTerminal({kTool, "export"}, 80);
        ASSERT_TRUE(inKoi8);
        expected[0] =
            "\xFA\xC1\xCD\xC5\xCE\xC9\xD4\xC5 \xDC\xD4\xC9 \xD3\xD4\xD2\xCF\xCB\xC9 \xD7 "
            "\xC6\xC1\xCA\xCC\xC5 \xD0\xD2\xCF\xDB\xC9\xD7\xCB\xC9 Velmora";
        EXPECT_EQ(inKoi8->out, fileBytes(expected));
    }

    // A PDF is not shown on a terminal: refused before it is made, with the way to a file.
    const auto sheet = velmora::testing::runOnTerminal({kTool, "sheet", "-o", "-"}, 80);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->status, 2);
    EXPECT_EQ(sheet->out, "");
    EXPECT_EQ(sheet->err,
              "velmora-eeprom: sheet -o -: standard output is a terminal, and the sheet is a PDF file, "
              "not text; redirect it (velmora-eeprom sheet ... -o - > sheet.pdf) or give a file name\n");

    // The width of the terminal, as COLUMNS would give it.
    const auto help = velmora::testing::runOnTerminal({kTool, "show", "--help"}, 60);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->status, 0);
    EXPECT_EQ(widestLine(help->out), 59u) << help->out;
    const velmora::testing::ScopedVariable sixty("COLUMNS", "60");
    EXPECT_EQ(help->out, run({"show", "--help"}).out);
#endif
}

// A terminal in a Russian locale of old, Windows-1251 or KOI8-R: the site
// typed in its encoding is read, and every line the tool shows there comes
// in it too, "→" as "->"; a file name typed in it is named as typed. A pipe
// still gets UTF-8.
TEST(VelmoraEeprom, ATerminalInAnotherEncodingIsReadAndWrittenInIt)
{
#ifdef _WIN32
    GTEST_SKIP() << "a Windows console is set to UTF-8 instead";
#else
    struct Encoding {
        const char* locale;
        std::string dacha; // "Дача"
    };
    const Encoding encodings[] = {
        {"ru_RU.CP1251", "\xC4\xE0\xF7\xE0"},
        {"ru_RU.KOI8-R", "\xE4\xC1\xDE\xC1"},
    };
    const TempFolder folder;
    const std::string a = utf8Path(folder / "a.txt");
    const std::string b = utf8Path(folder / "b.txt");
    ASSERT_EQ(run({"export", "-o", a}).status, 0);
    ASSERT_EQ(run({"export", "--contact", "5=no", "-o", b}).status, 0);
    int tried = 0;
    for (const Encoding& encoding : encodings) {
        SCOPED_TRACE(encoding.locale);
        const locale_t present = ::newlocale(LC_CTYPE_MASK, encoding.locale, static_cast<locale_t>(nullptr));
        if (!present)
            continue; // made by scripts/install-deps.sh test
        ::freelocale(present);
        ++tried;
        const velmora::testing::ScopedVariable locale("LC_ALL", encoding.locale);

        const fs::path sheet = folder / "sheet.pdf";
        const auto made = velmora::testing::runOnTerminal(
            {kTool, "sheet", "--site", encoding.dacha + " 12", "-o", utf8Path(sheet)}, 80, true);
        if (!made)
            GTEST_SKIP() << "the system gives no pseudo-terminal";
        EXPECT_EQ(made->status, 0) << made->out;
        if (const std::optional<std::string> text = velmora::testing::pdfText(sheet)) {
            EXPECT_NE(text->find("Дача 12"), std::string::npos) << *text;
        }

        const auto compared = velmora::testing::runOnTerminal({kTool, "diff", a, b}, 80, true);
        ASSERT_TRUE(compared);
        EXPECT_EQ(compared->status, 1);
        EXPECT_EQ(compared->out, "channel 5 contact: nc -> no\n");
        EXPECT_EQ(run({"diff", a, b}).out, "channel 5 contact: nc → no\n");

        const std::string missing = utf8Path(folder.path()) + "/" + encoding.dacha + ".hex";
        const auto named = velmora::testing::runOnTerminal({kTool, "show", missing}, 80, true);
        ASSERT_TRUE(named);
        EXPECT_EQ(named->out, "velmora-eeprom: cannot open '" + missing + "': No such file or directory\n");

        const auto help = velmora::testing::runOnTerminal({kTool, "diff", "--help"}, 200, true);
        ASSERT_TRUE(help);
        EXPECT_NE(help->out.find("\"setting: value in A -> value in B\""), std::string::npos) << help->out;
    }
    if (tried == 0)
        GTEST_SKIP() << "neither ru_RU.CP1251 nor ru_RU.KOI8-R is installed (scripts/install-deps.sh test makes them)";
#endif
}

// Every command's --help is an answer, not a failure: on standard output,
// exit status 0, nothing read or written, whatever else stands on the line
// (sheet's required -o, diff's files that do not exist). diff's statuses 1
// and 2 mean a difference and trouble, so its help must not borrow them.
TEST(VelmoraEeprom, EachCommandsHelpIsPrintedOnStandardOutputWithStatusZero)
{
    const TempFolder folder;
    struct Case {
        std::vector<std::string> args;
        std::string usage;
    };
    const Case cases[] = {
        {{"sheet", "--help"}, "Usage: velmora-eeprom sheet -o FILE"},
        {{"sheet", "-o", "sheet.pdf", "--site", "Дом", "--help"}, "Usage: velmora-eeprom sheet -o FILE"},
        {{"sheet", "-h"}, "Usage: velmora-eeprom sheet -o FILE"},
        {{"diff", "--help"}, "Usage: velmora-eeprom diff A B"},
        {{"diff", "a.hex", "missing.hex", "--help"}, "Usage: velmora-eeprom diff A B"},
        {{"diff", "-h", "--json"}, "Usage: velmora-eeprom diff A B"},
        {{"show", "--help"}, "Usage: velmora-eeprom show FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joined(c.args));
        RunOptions options;
        options.workingFolder = folder.path();
        const Outcome result = run(c.args, options);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_NE(result.out.find("\n" + c.usage), std::string::npos) << result.out;
        EXPECT_NE(result.out.find("\nExit status: 0 "), std::string::npos) << result.out;
        EXPECT_EQ(result.out.back(), '\n');
        EXPECT_TRUE(namesIn(folder.path()).empty());
    }
}

} // namespace
