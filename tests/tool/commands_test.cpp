// The commands of velmora-eeprom carried out without starting the program:
// the settings from a --from file with the options on top, and what each
// command refuses.

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "hex/eeprom_output.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tests/tool/expect_contains.h"
#include "tests/tool/joined_args.h"
#include "tool/command_line.h"
#include "tool/commands.h"

namespace {

namespace fs = std::filesystem;
using velmora::Configuration;
using velmora::testing::expectContainsAll;
using velmora::testing::joined;
using velmora::testing::kFirmware;
using velmora::testing::kFirmwareWithBadProgramChecksum;
using velmora::testing::kProgramOnlyFirmwareLf;
using velmora::testing::pathFromUtf8;
using velmora::testing::readFile;
using velmora::testing::TempFolder;
using velmora::testing::utf8Path;
using velmora::testing::writeFile;
using velmora::tool::Command;
using velmora::tool::parseCommandLine;
using velmora::tool::Request;

using Change = void (*)(Configuration&);

// Reads back everything a command wrote, from the first byte, wherever the write position was
// left. It ends with the position at the end of the file and does not close it; Streams does that.
std::string contentsOf(std::FILE* file)
{
    // C allows reading after writing on the same update stream only with a flush or a reposition
    // in between.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[512];
    std::size_t count;
    // Appending by count keeps zero bytes and needs no terminator. A short last block is added at
    // its own length, and the next read returns 0 and ends the loop.
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, count);
    return text;
}

// A new file for writing and reading back.
std::FILE* scratchFile(const fs::path& path)
{
#ifdef _WIN32
    // The path's native characters are wide on Windows, hence the wide open call. Binary mode
    // keeps the C runtime from turning "\n" into "\r\n", which would upset the exact comparisons
    // of the output.
    return ::_wfopen(path.c_str(), L"w+b");
#else
    return std::fopen(path.c_str(), "w+b");
#endif
}

// A command's standard output and error, to be read back. Not
// std::tmpfile(): Windows' C runtime puts those in the drive's root folder,
// where an ordinary user may not create files.
struct Streams {
    // Must stay the first member: members are initialised in the order they are declared, and both
    // files are opened inside this folder. In the other direction, the destructor's body closes
    // the files before the folder member is destroyed.
    const TempFolder folder;
    std::FILE* out = scratchFile(folder / "out");
    std::FILE* err = scratchFile(folder / "err");
    ~Streams()
    {
        // A failed open leaves a null pointer, and fclose must not be given one. The tests assert
        // both pointers before they use them.
        if (out)
            std::fclose(out);
        if (err)
            std::fclose(err);
    }
};

// The request a command line asks for; the test stops where there is none.
Request requestOf(const std::vector<std::string>& args)
{
    const auto result = parseCommandLine(args);
    EXPECT_TRUE(result.request.has_value()) << result.error;
    return result.request.value_or(Request{});
}

// --- settings from a file ---------------------------------------------------

// A folder holding a file written by export with settings other than the defaults.
class FromFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Array indexes and mask bits count from 0 while the options count from 1: triggerDelay[2]
        // is what --delay 3=... sets, and bit 4 of contactMask (0x10) belongs to channel 5.
        saved.channels.triggerDelay[2] = 30;
        saved.channels.armingDelay = 90;
        saved.channels.contactMask = 0x10;
        saved.channels.purposeMask = 0x01;
        saved.phones.alarmRecipients = 3;
        saved.phones.phones[1] = "79101234567";
        writeFile(pathFromUtf8(path), velmora::update(saved).lines.fileBytes());
    }

    // The arguments with "@FROM" standing for the saved file.
    std::vector<std::string> withFile(std::vector<std::string> args) const
    {
        // The arguments are taken by value, so the case tables keep their placeholder. Searching
        // inside each argument covers both "@FROM" on its own and "--from=@FROM"; the 5 is the
        // placeholder's length.
        for (std::string& arg : args) {
            const std::size_t at = arg.find("@FROM");
            if (at != std::string::npos)
                arg.replace(at, 5, path);
        }
        return args;
    }

    const TempFolder folder;
    // Built from folder, so it has to be declared after it. SetUp runs once both exist, and each
    // test gets its own folder and saved file.
    const std::string path = utf8Path(folder / "saved.txt");
    Configuration saved;
};

// One command line and what it must lead to. change turns a copy of the saved settings into the
// expected ones; an empty lambda means the file's settings come through untouched. output is "-"
// where no -o is given.
struct FromCommandLine {
    std::vector<std::string> args;
    Command command;
    std::string output;
    Change change;
};

TEST_F(FromFile, SettingsStartFromTheFileAndTheOptionsApplyOnTopWhereverItStands)
{
    const FromCommandLine cases[] = {
        {{"export", "--from", "@FROM"}, Command::Export, "-", [](Configuration&) {}},
        {{"image", "--from=@FROM"}, Command::Image, "-", [](Configuration&) {}},
        {{"export", "--delay", "1=50", "--from", "@FROM", "-o", "x.txt"},
         Command::Export,
         "x.txt",
         [](Configuration& c) { c.channels.triggerDelay[0] = 50; }},
        {{"export", "--from", "@FROM", "--delay", "3=20"},
         Command::Export,
         "-",
         [](Configuration& c) { c.channels.triggerDelay[2] = 20; }},
        // Typed before --from, still applied over the file's value.
        {{"image", "--contact", "5=nc", "--purpose", "1=guard", "--from", "@FROM"},
         Command::Image,
         "-",
         [](Configuration& c) {
             // The file has 0x10 and 0x01 here. "5=nc" clears bit 4 and "1=guard" clears bit 0,
             // the only bits set, so both masks become 0. Had the file won over the earlier
             // options, the bits would still be there.
             c.channels.contactMask = 0x00;
             c.channels.purposeMask = 0x00;
         }},
        {{"patch", "fw.hex", "--phone", "2=79990000000", "--from", "@FROM", "--alarm-recipients", "0", "-o", "out.hex"},
         Command::Patch,
         "out.hex",
         [](Configuration& c) {
             c.phones.phones[1] = "79990000000";
             c.phones.alarmRecipients = 0;
         }},
    };
    for (const FromCommandLine& c : cases) {
        const std::vector<std::string> args = withFile(c.args);
        SCOPED_TRACE(joined(args));
        const Request request = requestOf(args);
        EXPECT_EQ(request.command, c.command);
        EXPECT_EQ(request.output, c.output);
        const velmora::tool::SettingsReading settings = velmora::tool::settingsOf(request);
        EXPECT_EQ(settings.problem, std::nullopt);
        // Comparing the whole configuration also catches an option that changes a field it does
        // not name.
        Configuration expected = saved;
        c.change(expected);
        EXPECT_EQ(settings.configuration, expected);
    }
}

TEST_F(FromFile, AFileWithoutUsableSettingsIsBadInput)
{
    const std::string firmware = utf8Path(folder / "fw.hex");
    writeFile(pathFromUtf8(firmware), kFirmware);
    const std::string broken = utf8Path(folder / "broken.hex");
    writeFile(pathFromUtf8(broken), kFirmwareWithBadProgramChecksum);
    const std::string missing = utf8Path(folder / "none.hex");
    const std::string output = utf8Path(folder / "out.hex");

    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"export", "--from", missing}, "velmora-eeprom: cannot open '" + missing + "': No such file or directory"},
        {{"image", "--from", firmware},
         "velmora-eeprom: no settings in '" + firmware +
             "': EEPROM offset 0: the file has no EEPROM data (nothing at byte addresses 4200h to 42F9h)"},
        {{"patch", firmware, "--from", broken, "-o", output},
         "velmora-eeprom: cannot read '" + broken + "': line 2: checksum is 43, expected 42"},
        {{"export", "--from", utf8Path(folder.path())},
         "velmora-eeprom: cannot read '" + utf8Path(folder.path()) +
             "': it is a folder, not a site (a site's folder holds its record, velmora-site.json)"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(joined(args));
        Streams streams;
        ASSERT_TRUE(streams.out && streams.err);
        EXPECT_EQ(velmora::tool::execute(requestOf(args), streams.out, streams.err), 2);
        EXPECT_EQ(contentsOf(streams.out), "");
        EXPECT_EQ(contentsOf(streams.err), message + "\n");
    }
    EXPECT_FALSE(fs::exists(pathFromUtf8(output)));
}

// --- carrying a request out -------------------------------------------------

TEST(Execute, ReportsASettingsValueThatDoesNotFit)
{
    // The command line never lets such a value through; the request is built by hand.
    Request request;
    // The first pair is valid and the second is not, so the message has to quote the pair that
    // failed, not just the first one.
    request.settings = {{"--delay", "1=50"}, {"--delay", "9=10"}};
    Streams streams;
    ASSERT_TRUE(streams.out && streams.err);
    EXPECT_EQ(velmora::tool::execute(request, streams.out, streams.err), 2);
    EXPECT_EQ(contentsOf(streams.out), "");
    EXPECT_EQ(contentsOf(streams.err), "velmora-eeprom: --delay 9=10: channel must be 1 to 8\n");
}

// The refusal must be the same for standard output, a new file and a file that already exists, and
// must come before any of them is touched.
TEST(Execute, RefusesToExportPhoneNumbersThatWouldShiftTheEeprom)
{
    // The options never let such a number through; the settings are built by hand.
    const TempFolder temp;
    const fs::path& folder = temp.path();
    const fs::path existing = folder / "existing.txt";
    writeFile(existing, "keep me\r\n");

    Request request;
    Configuration configuration;
    // Eleven characters long, so only the "+" is wrong. Index 2 is reported as phone 3; the empty
    // number at index 6 is the "1 more" in the message.
    configuration.phones.phones[2] = "+7916000000";
    configuration.phones.phones[6] = "";

    for (const std::string& output : {std::string("-"), utf8Path(folder / "new.txt"), utf8Path(existing)}) {
        SCOPED_TRACE(output);
        request.output = output;
        Streams streams;
        ASSERT_TRUE(streams.out && streams.err);
        EXPECT_EQ(velmora::tool::runCommand(request, configuration, streams.out, streams.err), 2);
        EXPECT_EQ(contentsOf(streams.out), "");
        const std::string err = contentsOf(streams.err);
        expectContainsAll(err, {"velmora-eeprom: ", "phone 3", "1 more phone number has a problem"});
        // The first line break must be the last character, so the message is a single line. An
        // empty text would pass too, as size() - 1 wraps round to npos, but the check above fails
        // on that.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    EXPECT_FALSE(fs::exists(folder / "new.txt"));
    EXPECT_EQ(readFile(existing), "keep me\r\n");
    // Only existing.txt may be left, so a leftover partial file under any name fails the test. The
    // scratch files do not count, since Streams has its own folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST(Execute, RefusesToPatchWithPhoneNumbersThatWouldShiftTheEepromOrToStandardOutput)
{
    // Neither can come from the command line; the settings and requests are built by hand.
    const TempFolder temp;
    const fs::path firmware = temp / "fw.hex";
    const std::string& firmwareBytes = kProgramOnlyFirmwareLf;
    writeFile(firmware, firmwareBytes);

    Configuration badPhones;
    badPhones.phones.phones[2] = "+7916000000";
    badPhones.phones.phones[6] = "";

    Request toNewFile;
    toNewFile.command = Command::Patch;
    toNewFile.input = utf8Path(firmware);
    toNewFile.output = utf8Path(temp / "new.hex");
    // Copied once the command and input are set, so the variants differ from toNewFile only in
    // their output. Here output and input are the same file, which a refusal must leave as it was.
    Request inPlace = toNewFile;
    inPlace.output = utf8Path(firmware);
    Request toStandardOutput = toNewFile;
    toStandardOutput.output = "-";

    const std::string phoneRefusal =
        "velmora-eeprom: patch refused, nothing written: phone 3 has a character that is not a digit at "
        "position 1 ('+'); it needs exactly 11 digits, e.g. 79101234567 (1 more phone number has a problem)\n";
    struct PatchCase {
        Request request;
        Configuration configuration;
        std::string message;
    };
    // The last case uses a default configuration, so that the "-" output is the only reason left
    // to refuse.
    const PatchCase cases[] = {
        {toNewFile, badPhones, phoneRefusal},
        {inPlace, badPhones, phoneRefusal},
        {toStandardOutput, Configuration{},
         "velmora-eeprom: patch -o -: the patched firmware goes to a file, which is read back "
         "and checked, never to standard output; give a file name\n"},
    };
    for (const PatchCase& c : cases) {
        SCOPED_TRACE(c.request.output);
        Streams streams;
        ASSERT_TRUE(streams.out && streams.err);
        EXPECT_EQ(velmora::tool::runCommand(c.request, c.configuration, streams.out, streams.err), 2);
        EXPECT_EQ(contentsOf(streams.out), "");
        EXPECT_EQ(contentsOf(streams.err), c.message);
    }
    EXPECT_FALSE(fs::exists(temp / "new.hex"));
    // Covers the in-place case: the firmware still has the bytes written at the start.
    EXPECT_EQ(readFile(firmware), firmwareBytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator{}), 1);
}

TEST(Execute, ImageIsPrintedEvenWithAnUnusablePhoneNumber)
{
    // The image shows what the fields hold; only the export refuses.
    Request request;
    request.command = Command::Image;
    Configuration configuration;
    configuration.phones.phones[0] = "7916";
    Streams streams;
    ASSERT_TRUE(streams.out && streams.err);
    EXPECT_EQ(velmora::tool::runCommand(request, configuration, streams.out, streams.err), 0);
    const std::string out = contentsOf(streams.out);
    // Searching backwards from position 0 can match only there, which makes this a test of how the
    // text begins. "7916" appears as its four bytes 37 39 31 36, with no padding before the next
    // number: a short number moves what follows it, which is why export refuses one.
    EXPECT_EQ(out.rfind("14 14 14 14 14 14 14 14 3C 19 78 00 FE 01 01 37393136 3739313630303030303030 ", 0), 0u) << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(contentsOf(streams.err), "");
}

} // namespace
