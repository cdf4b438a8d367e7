// The command line of velmora-eeprom read into a request, without starting
// the program.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tool/expect_contains.h"
#include "tests/tool/joined_args.h"
#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/help_text.h"

namespace {

using velmora::Configuration;
using velmora::FirmwareVariant;
using velmora::testing::expectContainsAll;
using velmora::testing::joined;
using velmora::tool::Command;
using velmora::tool::kDefaultHelpWidth;
using velmora::tool::parseCommandLine;
using velmora::tool::ParseResult;
using velmora::tool::Request;
using velmora::tool::SettingValue;
using velmora::tool::TypedText;

using Change = void (*)(Configuration&);

// A width no help line reaches: the help as laid out before it is wrapped.
constexpr std::size_t kUnwrapped = 100000;

// The settings a request without --from comes to: the defaults with its
// settings options applied.
Configuration configured(const Request& request)
{
    // With no settings file the configuration rests on the typed options alone, which is what the
    // caller compares. A case that has --from belongs in the other branch of expectRequests.
    EXPECT_EQ(request.settingsFile, std::nullopt);
    const velmora::tool::SettingsReading settings = velmora::tool::settingsOf(request);
    // A problem is reported without stopping, so a failing case shows both the problem and the
    // configuration that came out.
    EXPECT_EQ(settings.problem, std::nullopt);
    return settings.configuration;
}

// --- the request a command line builds --------------------------------------

// One command line and every field of the request it builds.
struct RequestCase {
    std::vector<std::string> args;
    Command command;
    std::string input = "";
    std::string secondInput = "";
    std::string output = "-";
    std::string site = "";
    std::optional<FirmwareVariant> variant = std::nullopt;
    bool json = false;
    // A plain function pointer is enough, as the lambdas in the cases capture nothing: they edit
    // the defaults they are handed.
    Change change = nullptr; // the settings options on the defaults; none: the defaults
    // When this is set, expectRequests compares the file name and the raw settings, and does not
    // look at `change`.
    std::optional<std::string> settingsFile = std::nullopt;
    // Option name and value in the order typed, with repeats kept: dropping or sorting them here
    // would hide which value is to win.
    std::vector<SettingValue> settings = {}; // as typed, kept with --from for the file's settings
};

void expectRequests(const std::vector<RequestCase>& cases)
{
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args);
        ASSERT_TRUE(result.request.has_value()) << result.error;
        EXPECT_EQ(result.error, "");
        const Request& request = *result.request;
        EXPECT_EQ(request.command, c.command);
        EXPECT_EQ(request.input, c.input);
        EXPECT_EQ(request.secondInput, c.secondInput);
        EXPECT_EQ(request.output, c.output);
        EXPECT_EQ(request.site, c.site);
        EXPECT_EQ(request.variant, c.variant);
        EXPECT_EQ(request.json, c.json);
        if (c.settingsFile) {
            EXPECT_EQ(request.settingsFile, c.settingsFile);
            EXPECT_EQ(request.settings, c.settings);
        } else {
            Configuration expected;
            if (c.change)
                c.change(expected);
            EXPECT_EQ(configured(request), expected);
        }
    }
}

// --- the whole command line -------------------------------------------------

TEST(ParseCommandLine, BuildsTheRequest)
{
    // Channels are typed from 1 and stored from 0: --delay 2=5 and then 2=6 leaves triggerDelay[1]
    // at 6, the last value. In the --purpose case channel 1 goes from tech to guard and channel 2
    // to guard, so bits 0 and 1 are clear and the other six stay set: 0xFC. The -o between two
    // --purpose options does not disturb them, and a "--" with nothing after it is accepted.
    expectRequests({
        {.args = {"export"}, .command = Command::Export},
        {.args = {"image"}, .command = Command::Image},
        {.args = {"export", "-o", "out.txt"}, .command = Command::Export, .output = "out.txt"},
        {.args = {"export", "--output=out.txt"}, .command = Command::Export, .output = "out.txt"},
        {.args = {"export", "--output", "dir/out.txt"}, .command = Command::Export, .output = "dir/out.txt"},
        {.args = {"export", "-o", "-"}, .command = Command::Export, .output = "-"},
        {.args = {"export", "--delay", "2=5", "--delay", "2=6"},
         .command = Command::Export,
         .change = [](Configuration& c) { c.channels.triggerDelay[1] = 6; }},
        {.args = {"image", "--delay=3=30", "--delay", "4=40"},
         .command = Command::Image,
         .change =
             [](Configuration& c) {
                 // --delay=3=30 is split at its first '=': the option's value is 3=30, which sets
                 // channel 3, at index 2, to 30. The form with a blank gives the same kind of
                 // value.
                 c.channels.triggerDelay[2] = 30;
                 c.channels.triggerDelay[3] = 40;
             }},
        {.args = {"export", "--contact", "4=no", "--contact", "4=nc"}, .command = Command::Export},
        {.args = {"image", "--delay", "1=5", "--"},
         .command = Command::Image,
         .change = [](Configuration& c) { c.channels.triggerDelay[0] = 5; }},
        {.args = {"export", "--purpose", "1=tech", "-o", "x", "--purpose", "2=guard", "--purpose", "1=guard"},
         .command = Command::Export,
         .output = "x",
         .change = [](Configuration& c) { c.channels.purposeMask = 0xFC; }},
        {.args = {"image", "--phone", "3=79101234567", "--phone", "3=79107654321", "--alarm-recipients", "3",
                  "--power-recipients", "0"},
         .command = Command::Image,
         .change =
             [](Configuration& c) {
                 // Phone 3 is at index 2 and holds the second number typed. A count of 0 is a
                 // valid value, the lowest of its range, and not a sign that the option was left
                 // out.
                 c.phones.phones[2] = "79107654321";
                 c.phones.alarmRecipients = 3;
                 c.phones.powerArmRecipients = 0;
             }},
        {.args = {"export", "--arming-delay", "1", "--sms-delay", "2", "--relay-off-delay", "3", "--arming-delay", "4"},
         .command = Command::Export,
         .change =
             [](Configuration& c) {
                 // The two values of --arming-delay have other options between them; the later
                 // one, 4, still wins.
                 c.channels.armingDelay = 4;
                 c.channels.smsDelay = 2;
                 c.channels.relayOffDelay = 3;
             }},
    });
}

// For messages whose exact wording is left open: each fragment has to occur somewhere in the text.
// Where the whole sentence matters, ExactRefusal is used instead.
struct BadCommandLine {
    std::vector<std::string> args;
    std::vector<std::string> fragments;
};

TEST(ParseCommandLine, RefusesBadInputWithOneLineAndStatusTwo)
{
    const BadCommandLine cases[] = {
        {{}, {"a command is needed", "export", "image", "show", "patch"}},
        {{"frobnicate"},
         {"unknown command 'frobnicate'",
          "the commands are export, image, show, patch, sheet, diff, site create, site edit, site prepare, site check, "
          "site show and sites"}},
        {{"Export"}, {"unknown command 'Export'"}},
        {{"--colour"}, {"unknown option '--colour'"}},
        {{"export", "--colour", "red"}, {"unknown option '--colour'", "export --help"}},
        {{"export", "--colour=red"}, {"unknown option '--colour'"}},
        {{"export", "-x"}, {"unknown option '-x'"}},
        {{"image", "-o", "out.txt"}, {"unknown option '-o'", "image --help"}},
        {{"export", "out.txt"}, {"unexpected word 'out.txt'", "export takes options only"}},
        {{"export", "image"}, {"unexpected word 'image'"}},
        {{"export", "--delay", "1=5", "2=6"}, {"unexpected word '2=6'"}},
        {{"export", "--delay"}, {"--delay needs a value", "CH=V"}},
        {{"export", "--delay="}, {"--delay \"\": expected CH=V"}},
        {{"export", "--delay", "--sms-delay", "5"}, {"--delay needs a value", "followed by --sms-delay"}},
        {{"image", "--phone", "--alarm-recipients", "3"}, {"--phone needs a value"}},
        {{"export", "-o", "--delay", "1=5"}, {"-o/--output needs a value", "./--delay"}},
        {{"export", "-o", "-x"}, {"-o/--output needs a value"}},
        {{"export", "-o"}, {"-o/--output needs a value"}},
        {{"export", "-o", ""}, {"-o/--output", "empty"}},
        {{"export", "--delay", "9=10"}, {"--delay 9=10: channel must be 1 to 8"}},
        {{"export", "--delay", "-5"}, {"--delay -5: ", "CH=V"}},
        {{"export", "--arming-delay", "-5"}, {"--arming-delay -5: ", "0 to 255 seconds"}},
        {{"image", "--sms-delay", "256"}, {"--sms-delay 256: ", "0 to 255 seconds"}},
        {{"image", "--contact", "1=x"}, {"--contact 1=x: "}},
        {{"image", "--phone", "1=7916"}, {"--phone 1=7916: ", "exactly 11 digits"}},
        {{"image", "--power-recipients", "11"}, {"--power-recipients 11: ", "0 to 10"}},
        // The last value wins, but a bad earlier value is still an error.
        {{"export", "--delay", "1=x", "--delay", "1=5"}, {"--delay 1=x: "}},
        // The first bad option as typed is the one reported.
        {{"export", "--sms-delay", "999", "--delay", "9=1"}, {"--sms-delay 999: "}},
        {{"export", "--delay", "9=1", "--sms-delay", "999"}, {"--delay 9=1: "}},
        // show and patch: the files they need.
        {{"show"}, {"show needs the HEX file to read"}},
        {{"show", "--json"}, {"show needs the HEX file to read"}},
        {{"show", ""}, {"show FILE: the file name is empty"}},
        {{"show", "a.hex", "b.hex"}, {"unexpected word 'b.hex': show takes one file, FILE"}},
        {{"show", "a.hex", "--delay", "1=5"}, {"unknown option '--delay' for show"}},
        {{"show", "a.hex", "-o", "x.txt"}, {"unknown option '-o' for show"}},
        {{"patch", "-o", "out.hex"}, {"patch needs the firmware HEX file"}},
        {{"patch", "fw.hex"}, {"patch needs -o FILE"}},
        {{"patch", "fw.hex", "--delay", "1=5"}, {"patch needs -o FILE"}},
        {{"patch", "fw.hex", "-o", "-"}, {"patch -o -: ", "read back", "give a file name"}},
        {{"patch", "fw.hex", "-o", ""}, {"-o/--output", "empty"}},
        {{"patch", "fw.hex", "other.hex", "-o", "out.hex"},
         {"unexpected word 'other.hex': patch takes one file, FIRMWARE"}},
        {{"patch", "fw.hex", "-o", "a.hex", "-o", "b.hex"}, {"-o/--output can be given once"}},
        {{"export", "-o", "x1.txt", "--output=x2.txt"}, {"-o/--output can be given once"}},
        {{"patch", "fw.hex", "-o", "out.hex", "--phone", "4=7916000000"}, {"--phone 4=7916000000: ", "10 digits"}},
        // --from: one file name.
        {{"export", "--from"}, {"--from needs a value", "FILE"}},
        {{"image", "--from", "--delay", "1=5"}, {"--from needs a value", "followed by --delay"}},
        {{"export", "--from", "-o", "out.txt"}, {"--from needs a value", "./-o"}},
        {{"export", "--from", ""}, {"--from: the file name is empty"}},
        {{"image", "--from", "a.hex", "--from", "b.hex"}, {"--from can be given once"}},
        {{"show", "a.hex", "--from", "b.hex"}, {"unknown option '--from' for show"}},
        // The --from file is read later, by the command: a bad value is reported first.
        {{"export", "--from", "none.hex", "--delay", "9=1"}, {"--delay 9=1: channel must be 1 to 8"}},
        // sheet: a PDF file and one printable site line.
        {{"sheet"}, {"sheet needs -o FILE, the PDF file to write"}},
        {{"sheet", "--site", "x"}, {"sheet needs -o FILE"}},
        {{"sheet", "-o", ""}, {"-o/--output: the file name is empty", "PDF"}},
        {{"sheet", "-o", "a.pdf", "--site"}, {"--site needs a value", "TEXT"}},
        {{"sheet", "-o", "a.pdf", "--site", "a", "--site", "b"}, {"--site can be given once"}},
        {{"sheet", "-o", "a.pdf", "--variant"}, {"--variant needs a value: 8, 6+1, 5+2 or 4+3"}},
        {{"sheet", "-o", "a.pdf", "--variant", "5"},
         {"--variant: '5' is not a firmware variant; give 8, 6+1, 5+2 or 4+3 (discrete channels + thermometers)"}},
        {{"sheet", "-o", "a.pdf", "--variant", "5+2", "--variant", "8"}, {"--variant can be given once"}},
        {{"export", "--variant", "5+2"}, {"unknown option '--variant' for export"}},
        {{"sheet", "-o", "a.pdf", "--site", "line\nbreak"}, {"--site: ", "control character"}},
        {{"sheet", "-o", "a.pdf", "--site", "\xD0"}, {"--site: ", "not valid UTF-8"}},
        {{"sheet", "-o", "a.pdf", "--site", std::string(121, 'x')}, {"--site: ", "longer than 120 characters"}},
        // Invisible marks that reorder or join copied text, named by their code.
        {{"sheet", "-o", "a.pdf", "--site", "Склад \u202E2 ДОМ"},
         {"--site: the text holds the invisible character U+202E (a direction mark or override, or a character of "
          "no width): the page would not show it, but text copied from the sheet would come out reordered; leave "
          "it out"}},
        {{"sheet", "-o", "a.pdf", "--site=a\u200Bb"}, {"--site: the text holds the invisible character U+200B ("}},
        {{"sheet", "-o", "a.pdf", "--site", "\uFEFFСклад"},
         {"--site: the text holds the invisible character U+FEFF ("}},
        {{"sheet", "-o", "a.pdf", "--site", "a\u202Ab"}, {"invisible character U+202A ("}},
        {{"sheet", "-o", "a.pdf", "--site", "a\u2060b"}, {"invisible character U+2060 ("}},
        // Scripts written from right to left come out reversed on the page: the first letter is named.
        {{"sheet", "-o", "a.pdf", "--site", "שלום עולם 12"},
         {"--site: the text holds U+05E9 'ש', a letter of a script written from right to left (Hebrew, Arabic and "
          "the like): the sheet prints its site line left to right, so such words would come out reversed; write "
          "the site in Cyrillic or Latin letters"}},
        {{"sheet", "-o", "a.pdf", "--site", "Дача مرحبا"}, {"--site: the text holds U+0645 'م', a letter of a script"}},
        // Only --site takes its value as it is: the other options still refuse an option for a value.
        {{"sheet", "-o", "a.pdf", "--from", "--site", "x"}, {"--from needs a value", "followed by --site"}},
        {{"sheet", "--output", "--site", "x"}, {"-o/--output needs a value", "followed by --site"}},
        {{"sheet", "-o", "a.pdf", "saved.txt"}, {"unexpected word 'saved.txt': sheet takes options only"}},
        {{"sheet", "-o", "a.pdf", "--phone", "1=7916"}, {"--phone 1=7916: "}},
        // diff: exactly two files.
        {{"diff"}, {"diff needs two HEX files to compare", "diff A B"}},
        {{"diff", "a.hex"}, {"diff needs two HEX files to compare"}},
        {{"diff", "a.hex", ""}, {"diff B: the file name is empty"}},
        {{"diff", "a.hex", "b.hex", "c.hex"}, {"unexpected word 'c.hex': diff takes two files, A and B"}},
        {{"diff", "a.hex", "--", "b.hex", "c.hex"}, {"unexpected word 'c.hex': diff takes two files, A and B"}},
        {{"diff", "a.hex", "b.hex", "-o", "x"}, {"unknown option '-o' for diff"}},
        {{"diff", "a.hex", "b.hex", "--json=false"}, {"--json takes no value"}},
    };
    for (const BadCommandLine& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args);
        EXPECT_FALSE(result.request.has_value());
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.error.rfind("velmora-eeprom: ", 0), 0u) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
        expectContainsAll(result.error, c.fragments);
    }
}

// Pins a message word for word, for cases where the advice itself matters, such as the command to
// write instead.
struct ExactRefusal {
    std::vector<std::string> args;
    std::string message; // after "velmora-eeprom: "
};

// Each command line is refused with exactly its message, status 2, nothing printed.
template <std::size_t N>
void expectRefusals(const ExactRefusal (&cases)[N])
{
    // N is deduced from the array, so a table can grow without a count to keep in step.
    for (const ExactRefusal& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args);
        EXPECT_FALSE(result.request.has_value());
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.out, "");
        // Equality covers what the looser test checks piece by piece: the prefix, the single line
        // and the lack of a newline at the end.
        EXPECT_EQ(result.error, "velmora-eeprom: " + c.message);
    }
}

// A mistyped command or option names the one it most likely meant, when one
// is near; the status stays 2.
TEST(ParseCommandLine, SuggestsTheNearestCommandOrOption)
{
    const std::string commands =
        "; the commands are export, image, show, patch, sheet, diff, site create, site edit, site prepare, site check, "
        "site show and sites; "
        "see "
        "'velmora-eeprom --help'";
    const ExactRefusal cases[] = {
        {{"pach", "fw.hex", "-o", "x.hex"}, "unknown command 'pach' (did you mean 'patch'?)" + commands},
        {{"shwo", "x.hex"}, "unknown command 'shwo' (did you mean 'show'?)" + commands},
        {{"exprot"}, "unknown command 'exprot' (did you mean 'export'?)" + commands},
        {{"Diff", "a", "b"}, "unknown command 'Diff' (did you mean 'diff'?)" + commands},
        {{"frob"}, "unknown command 'frob'" + commands},
        {{"ex"}, "unknown command 'ex'" + commands},
        {{"--verison"}, "unknown option '--verison' (did you mean '--version'?); see 'velmora-eeprom --help'"},
        {{"export", "--dely", "1=5"},
         "unknown option '--dely' for export (did you mean '--delay'?); see 'velmora-eeprom export --help'"},
        {{"export", "--outptu=x.txt"},
         "unknown option '--outptu' for export (did you mean '--output'?); see 'velmora-eeprom export --help'"},
        {{"image", "--alarm-recipient", "3"},
         "unknown option '--alarm-recipient' for image (did you mean '--alarm-recipients'?); see "
         "'velmora-eeprom image --help'"},
        {{"show", "x.hex", "--jsno"},
         "unknown option '--jsno' for show (did you mean '--json'?); see 'velmora-eeprom show --help'"},
        {{"sheet", "-o", "s.pdf", "--stie", "x"},
         "unknown option '--stie' for sheet (did you mean '--site'?); see 'velmora-eeprom sheet --help'"},
        // Nothing near: no guess.
        {{"export", "--colour"}, "unknown option '--colour' for export; see 'velmora-eeprom export --help'"},
        {{"export", "-x"}, "unknown option '-x' for export; see 'velmora-eeprom export --help'"},
        {{"show", "x.hex", "--delay", "1=5"}, "unknown option '--delay' for show; see 'velmora-eeprom show --help'"},
        // A plain word is no option, and after "--" a file name.
        {{"show", "x.hex", "json"},
         "unexpected word 'json': show takes one file, FILE; see 'velmora-eeprom show --help'"},
        {{"show", "x.hex", "--", "--jsno"},
         "unexpected word '--jsno': show takes one file, FILE (after '--' every word is a file name); see "
         "'velmora-eeprom show --help'"},
    };
    expectRefusals(cases);
}

// Command lines a usual reader of options takes otherwise than meant, and
// messages that named an option the command does not have or offered what
// it refuses.
TEST(ParseCommandLine, RefusesMisreadFormsInWordsThatFitTheCommand)
{
    const std::string noJsonValue = ": --json takes no value; write --json alone, or leave it out";
    const std::string afterMark = " (after '--' every word is a file name)";
    const std::string patchOutput =
        "-o/--output needs a value: FILE, the file to write the patched firmware to, which may be FIRMWARE itself";
    const ExactRefusal cases[] = {
        // A value given to the --json flag is refused, not read as "set".
        {{"show", "--json=false", "a.hex"}, "--json=false" + noJsonValue},
        {{"show", "a.hex", "--json=maybe"}, "--json=maybe" + noJsonValue},
        {{"show", "--json=", "a.hex"}, "--json=" + noJsonValue},
        {{"show", "--json=false"}, "--json=false" + noJsonValue},
        // -o joined to its value by '=' would have named the file "=foo.txt".
        {{"export", "-o=foo.txt"}, "-o=foo.txt: -o takes its value without '='; write -o foo.txt or --output=foo.txt"},
        {{"patch", "fw.hex", "-o=out.hex"},
         "-o=out.hex: -o takes its value without '='; write -o out.hex or --output=out.hex"},
        {{"export", "-o="}, "-o=: -o takes its value without '='; write -o FILE or --output=FILE"},
        {{"export", "-o=a b"}, "\"-o=a b\": -o takes its value without '='; write -o \"a b\" or --output=\"a b\""},
        // A long option with one dash was -o with the file "utput=x.hex".
        {{"patch", "fw.hex", "-output=x.hex"}, "-output=x.hex: a long option takes two dashes; write --output=x.hex"},
        {{"export", "-output", "x.txt"}, "-output: a long option takes two dashes; write --output"},
        {{"export", "-from", "a.hex"}, "-from: a long option takes two dashes; write --from"},
        {{"show", "-json", "a.hex"}, "-json: a long option takes two dashes; write --json"},
        // After "--" every argument is a file name, never an option.
        {{"show", "--", "a.hex", "--json"},
         "unexpected word '--json': show takes one file, FILE" + afterMark + "; see 'velmora-eeprom show --help'"},
        {{"patch", "--", "--x.hex", "-o", "y"},
         "unexpected word '-o': patch takes one file, FIRMWARE" + afterMark + "; see 'velmora-eeprom patch --help'"},
        {{"export", "--", "--delay", "1=5"},
         "unexpected word '--delay': export takes options only" + afterMark + "; see 'velmora-eeprom export --help'"},
        {{"image", "--", "x"}, "unexpected word 'x': image takes options only; see 'velmora-eeprom image --help'"},
        {{"show", "a.hex", "--", "b.hex"},
         "unexpected word 'b.hex': show takes one file, FILE; see 'velmora-eeprom show --help'"},
        {{"show", "--", ""}, "show FILE: the file name is empty"},
        {{"patch", "fw.hex", "--", "-o", "out.hex"},
         "unexpected word '-o': patch takes one file, FIRMWARE" + afterMark + "; see 'velmora-eeprom patch --help'"},
        // "--" as an option's value is no end of the options.
        {{"export", "--from", "--", "x"},
         "--from needs a value: FILE, the HEX file or site whose settings to start from (it was followed by --; "
         "write ./-- "
         "for a file of that name)"},
        // patch never writes to standard output, so its -o does not offer '-'.
        {{"patch", "fw.hex", "-o"}, patchOutput},
        // A value after '=' is the value, empty or not.
        {{"patch", "fw.hex", "--output="},
         "-o/--output: the file name is empty; give the file to write the patched firmware to"},
        {{"patch", "fw.hex", "-o", "--delay", "1=5"},
         patchOutput + " (it was followed by --delay; write ./--delay for a file of that name)"},
        {{"export", "-o"}, "-o/--output needs a value: FILE, or - for standard output"},
        // Control characters are shown as escapes: the message stays one line.
        {{"export", "x\ny"}, "unexpected word 'x\\ny': export takes options only; see 'velmora-eeprom export --help'"},
        {{"show", "a.hex", "--x\t\x1b[2J"},
         "unknown option '--x\\t\\x1b[2J' for show; see 'velmora-eeprom show --help'"},
        {{"image", "--sms-delay", "5\r"},
         "--sms-delay 5\\r: SMS delay must be a whole number in plain decimal digits, 0 to 255 seconds"},
    };
    expectRefusals(cases);
}

// The rules of command_line.h, each with command lines that only it
// decides, and the order in which they are checked: of two problems, the
// one of the earlier rule is reported.
TEST(ParseCommandLine, FollowsItsRulesInTheirOrder)
{
    const std::string seeExport = "; see 'velmora-eeprom export --help'";
    const std::string seeProgram = "; see 'velmora-eeprom --help'";
    const std::string commands =
        "; the commands are export, image, show, patch, sheet, diff, site create, site edit, site prepare, site check, "
        "site show and sites" +
        seeProgram;
    const std::string needsCommand =
        "a command is needed: export (write the HEX lines), image (print the EEPROM image), show (print the "
        "settings a HEX file holds), patch (write the settings into a firmware file), sheet (make the settings "
        "sheet, a PDF), diff (compare the settings of two HEX files), site create (make a site's folder and "
        "record), site edit (change a site's record), site prepare (write a site's firmware copy and sheet), site "
        "check (check a programmer's read-back against a site), site show (print a site and its history) or sites "
        "(list the sites and find one)" +
        seeProgram;
    const std::string delayNeedsValue =
        "--delay needs a value, CH=V: Trigger delay of channel CH (1 to 8): V tenths "
        "of a second, 0 to 255 (default 20, i.e. 2 s)";
    const ExactRefusal cases[] = {
        // 3. The first word that does not fit, as typed, whatever follows it.
        {{"export", "--colour", "--delay"}, "unknown option '--colour' for export" + seeExport},
        {{"export", "--delay", "--colour"}, delayNeedsValue + " (it was followed by --colour)"},
        {{"export", "-o=x", "--colour", "-from", "a.hex"},
         "-o=x: -o takes its value without '='; write -o x or --output=x"},
        {{"export", "--colour", "-from", "a.hex"}, "unknown option '--colour' for export" + seeExport},
        {{"export", "stray", "--colour"}, "unexpected word 'stray': export takes options only" + seeExport},
        {{"export", "--delay", "9=1", "stray"}, "unexpected word 'stray': export takes options only" + seeExport},
        {{"-x", "export", "--colour"}, "unknown option '-x'" + seeProgram},
        {{"frobnicate", "--colour"}, "unknown command 'frobnicate'" + commands},
        // Before the command only -h, --help and --version are options.
        {{"-o=x"}, "unknown option '-o'" + seeProgram},
        {{"--out", "x"}, "unknown option '--out'" + seeProgram},
        {{"--delay", "1=5", "export"}, "unknown option '--delay'" + seeProgram},
        {{"-version"}, "-version: a long option takes two dashes; write --version"},
        {{"--version=0"}, "--version=0: --version takes no value; write --version alone, or leave it out"},
        {{"--help=yes"}, "--help=yes: --help takes no value; write --help alone, or leave it out"},
        {{"-"}, "unknown command '-'" + commands},
        {{"--", "--help"},
         "unexpected word '--help': after '--' no command is read; write the command first" + seeProgram},
        {{"--", "export"},
         "unexpected word 'export': after '--' no command is read; write the command first" + seeProgram},
        // An option's name is exact, and short options are not bundled.
        {{"export", "--out", "x.txt"}, "unknown option '--out' for export" + seeExport},
        {{"export", "--outp=x"}, "unknown option '--outp' for export" + seeExport},
        {{"export", "--version"}, "unknown option '--version' for export" + seeExport},
        {{"export", "-hx"}, "unknown option '-hx' for export" + seeExport},
        {{"export", "-ho"}, "unknown option '-ho' for export" + seeExport},
        {{"export", "-help"}, "-help: a long option takes two dashes; write --help"},
        {{"export", "-1"}, "unknown option '-1' for export" + seeExport},
        {{"export", "--=x"}, "unknown option '--' for export" + seeExport},
        {{"export", "-xyz"}, "unknown option '-xyz' for export" + seeExport},
        {{"show", "--!x"}, "unknown option '--!x' for show; see 'velmora-eeprom show --help'"},
        // "++" and "{}" are plain words, or plain values.
        {{"export", "++"}, "unexpected word '++': export takes options only" + seeExport},
        {{"show", "a.hex", "++"}, "unexpected word '++': show takes one file, FILE; see 'velmora-eeprom show --help'"},
        {{"export", "--json={}"}, "unknown option '--json' for export" + seeExport},
        {{"show", "a.hex", "--json={}"}, "--json={}: --json takes no value; write --json alone, or leave it out"},
        {{"export", "--", "--"},
         "unexpected word '--': export takes options only (after '--' every word is a file name)" + seeExport},
        {{"show", "", "--", "x"}, "unexpected word 'x': show takes one file, FILE; see 'velmora-eeprom show --help'"},
        // 4. No command, once every word fits.
        {{}, needsCommand},
        {{"--"}, needsCommand},
        // 5 to 8, each before the next.
        {{"patch", "--site", "x"}, "unknown option '--site' for patch; see 'velmora-eeprom patch --help'"},
        {{"show", "--json"}, "show needs the HEX file to read: velmora-eeprom show FILE [OPTIONS]"},
        {{"patch", "-o", "x.hex"},
         "patch needs the firmware HEX file: velmora-eeprom patch FIRMWARE -o FILE [OPTIONS]"},
        {{"diff", "a.hex"}, "diff needs two HEX files to compare: velmora-eeprom diff A B [OPTIONS]"},
        {{"sheet", "--site", "a", "--site", "b"}, "sheet needs -o FILE, the PDF file to write (- for standard output)"},
        {{"sheet", "-o", "a.pdf", "--from", "a", "--from", "b", "--site", "x", "--site", "y"},
         "--site can be given once: the sheet has one site line"},
        {{"sheet", "-o", "a.pdf", "--from", "a", "--from", "b", "--variant", "9"},
         "--variant: '9' is not a firmware variant; give 8, 6+1, 5+2 or 4+3 (discrete channels + thermometers)"},
        {{"export", "--delay", "9=1", "--from", "a", "--from", "b"},
         "--from can be given once: the settings start from one file"},
        {{"diff", "", "--json"}, "diff A: the file name is empty"},
    };
    expectRefusals(cases);
}

// Serves two kinds of output: for the version the expected text is the whole output, for help it
// is the usage line, which stands further down.
struct PrintedText {
    std::vector<std::string> args;
    std::string firstLines; // the start of what is printed
};

// --version before the command prints the version whatever follows; -h and
// --help anywhere print the help of the command named, else the
// program's, whatever else the line holds.
TEST(ParseCommandLine, PrintsTheHelpOfTheCommandNamedOrTheVersion)
{
    const std::string version = std::string("velmora-eeprom ") + VELMORA_PROJECT_VERSION + "\n";
    const std::string program = "Usage: velmora-eeprom COMMAND [OPTIONS]\n";
    auto usageOf = [](Command command) { return "Usage: " + velmora::tool::commandEntry(command).usageLine() + "\n"; };
    const PrintedText cases[] = {
        {{"--help"}, program},
        {{"-h"}, program},
        {{"--help", "frob"}, program},
        {{"frob", "--help"}, program},
        {{"--colour", "-h"}, program},
        {{"--help", "export", "--colour"}, usageOf(Command::Export)},
        {{"export", "--colour", "-o=x", "--help"}, usageOf(Command::Export)},
        {{"export", "--help", "--delay"}, usageOf(Command::Export)},
        {{"show", "-h"}, usageOf(Command::Show)},
        {{"diff", "a", "b", "c", "-h"}, usageOf(Command::Diff)},
        {{"sheet", "-o", "-h", "-h"}, usageOf(Command::Sheet)},
        {{"--help", "--version"}, version},
        {{"--version", "frob"}, version},
        {{"--version", "export", "--delay", "9=1"}, version},
    };
    for (const PrintedText& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args, kUnwrapped);
        EXPECT_FALSE(result.request.has_value());
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.error, "");
        if (c.firstLines == version)
            EXPECT_EQ(result.out, version);
        else
            EXPECT_NE(result.out.find("\n" + c.firstLines), std::string::npos) << result.out;
    }
    EXPECT_EQ(usageOf(Command::Export), "Usage: velmora-eeprom export [OPTIONS]\n");
    EXPECT_EQ(usageOf(Command::Patch), "Usage: velmora-eeprom patch FIRMWARE -o FILE [OPTIONS]\n");
    EXPECT_EQ(usageOf(Command::Sheet), "Usage: velmora-eeprom sheet -o FILE [OPTIONS]\n");
    EXPECT_EQ(usageOf(Command::Diff), "Usage: velmora-eeprom diff A B [OPTIONS]\n");
}

// The help is laid out in two columns, the help starting at column 30;
// unwrapped here, to see the layout.
TEST(ParseCommandLine, HelpOfShowIsLaidOutInTwoColumns)
{
    const auto result = parseCommandLine({"show", "--help"}, kUnwrapped);
    EXPECT_EQ(result.out,
              "Print the settings held in the EEPROM area (4200h to 42FFh) of the HEX file FILE: a file written by "
              "export, a firmware file or an EEPROM read-back. A table for people, or with --json one JSON object on "
              "one line; the warnings export gives for the settings go to standard error. FILE may be a site too, its "
              "folder or its record file: its settings come with its texts, channel names, phone owners and "
              "variant.\n"
              "Usage: velmora-eeprom show FILE [OPTIONS]\n"
              "\n"
              "Files:\n"
              "  FILE                        The HEX file or site to read\n"
              "\n"
              "Options:\n"
              "  -h, --help                  Print this help and exit\n"
              "  --json                      Print one JSON object on one line instead of the table\n"
              "\n"
              "Exit status: 0 done; 1 a file or standard output could not be written; 2 bad command line, settings "
              "or input file, nothing written.\n");
}

// Wrapped to 80 columns, as when standard output is no terminal, and to a
// narrower width: an option's help under its column, prose at the margin.
TEST(ParseCommandLine, HelpIsWrappedToTheWidthGiven)
{
    EXPECT_EQ(parseCommandLine({"show", "--help"}).out,
              "Print the settings held in the EEPROM area (4200h to 42FFh) of the HEX file\n"
              "FILE: a file written by export, a firmware file or an EEPROM read-back. A table\n"
              "for people, or with --json one JSON object on one line; the warnings export\n"
              "gives for the settings go to standard error. FILE may be a site too, its folder\n"
              "or its record file: its settings come with its texts, channel names, phone\n"
              "owners and variant.\n"
              "Usage: velmora-eeprom show FILE [OPTIONS]\n"
              "\n"
              "Files:\n"
              "  FILE                        The HEX file or site to read\n"
              "\n"
              "Options:\n"
              "  -h, --help                  Print this help and exit\n"
              "  --json                      Print one JSON object on one line instead of the\n"
              "                              table\n"
              "\n"
              "Exit status: 0 done; 1 a file or standard output could not be written; 2 bad\n"
              "command line, settings or input file, nothing written.\n");
    EXPECT_EQ(parseCommandLine({"show", "--help"}, 50).out,
              "Print the settings held in the EEPROM area (4200h\n"
              "to 42FFh) of the HEX file FILE: a file written by\n"
              "export, a firmware file or an EEPROM read-back. A\n"
              "table for people, or with --json one JSON object\n"
              "on one line; the warnings export gives for the\n"
              "settings go to standard error. FILE may be a site\n"
              "too, its folder or its record file: its settings\n"
              "come with its texts, channel names, phone owners\n"
              "and variant.\n"
              "Usage: velmora-eeprom show FILE [OPTIONS]\n"
              "\n"
              "Files:\n"
              "  FILE                        The HEX file or site\n"
              "                              to read\n"
              "\n"
              "Options:\n"
              "  -h, --help                  Print this help and\n"
              "                              exit\n"
              "  --json                      Print one JSON\n"
              "                              object on one line\n"
              "                              instead of the table\n"
              "\n"
              "Exit status: 0 done; 1 a file or standard output\n"
              "could not be written; 2 bad command line, settings\n"
              "or input file, nothing written.\n");
    // Narrower than the help column and twenty columns: laid out at that.
    EXPECT_EQ(parseCommandLine({"show", "--help"}, 1).out, parseCommandLine({"show", "--help"}, 50).out);
    EXPECT_EQ(parseCommandLine({"show", "--help"}, 0).out, parseCommandLine({"show", "--help"}, 50).out);
}

// The columns a line takes: "→" is one.
std::size_t columnsOf(const std::string& line)
{
    std::size_t columns = 0;
    for (char c : line)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return columns;
}

// The words of a text, whatever spaces and line ends stand between them.
std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (c != ' ' && c != '\n') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Every help at every width: no line wider than the width, save one that
// holds a single word too long for it; no word lost, broken or reordered;
// a quoted value on one line where it fits; a continued row under the help
// column.
TEST(ParseCommandLine, EveryHelpKeepsItsWordsWithinTheWidth)
{
    std::vector<std::vector<std::string>> helps{{"--help"}};
    for (const velmora::tool::CommandEntry& command : velmora::tool::commandTable()) {
        helps.push_back(command.words());
        helps.back().push_back("--help");
    }
    helps.push_back({"site", "--help"});
    for (const std::vector<std::string>& args : helps) {
        const std::string unwrapped = parseCommandLine(args, kUnwrapped).out;
        for (const std::size_t width : {50, 64, 80, 100, 132}) {
            SCOPED_TRACE(joined(args) + " at " + std::to_string(width));
            const std::string text = parseCommandLine(args, width).out;
            EXPECT_EQ(wordsOf(text), wordsOf(unwrapped));
            std::size_t start = 0;
            while (start < text.size()) {
                const std::size_t end = text.find('\n', start);
                ASSERT_NE(end, std::string::npos);
                const std::string line = text.substr(start, end - start);
                start = end + 1;
                if (columnsOf(line) > width) {
                    EXPECT_EQ(wordsOf(line).size(), 1u) << line;
                }
                if (line.size() > 30 && line.compare(0, 30, std::string(30, ' ')) == 0) {
                    EXPECT_NE(line[30], ' ') << line;
                }
            }
        }
    }
    // A quoted value stays whole where a line holds it, and is broken where none can.
    EXPECT_NE(
        parseCommandLine({"diff", "--help"}, 80).out.find("\nthat differs, \"setting: value in A → value in B\", "),
        std::string::npos);
    EXPECT_NE(parseCommandLine({"--help"}, 50)
                  .out.find("                              differs, \"setting:\n"
                            "                              value in A → value\n"
                            "                              in B\", or with\n"),
              std::string::npos);
    EXPECT_NE(parseCommandLine({"--help"}, 80)
                  .out.find("  velmora-eeprom sheet --from Config_EEPROM_Velmora.txt "
                            "--site\n      \"12 Lenin St., Tver\" -o settings.pdf\n"),
              std::string::npos);
}

// Every option of the table is in its command's help, with its value and help line.
TEST(ParseCommandLine, HelpListsEveryOptionOfTheTable)
{
    for (const velmora::tool::CommandEntry& command : velmora::tool::commandTable()) {
        SCOPED_TRACE(command.name);
        std::vector<std::string> args = command.words();
        args.push_back("--help");
        const auto result = parseCommandLine(args, kUnwrapped);
        for (const velmora::tool::OptionEntry& option : command.options) {
            const std::string head =
                "  " + option.helpName() + (option.takesValue() ? " " + option.valueName : std::string());
            EXPECT_NE(result.out.find(head + std::string(velmora::tool::kHelpColumn - head.size(), ' ') + option.help),
                      std::string::npos)
                << head;
        }
    }
}

struct HelpCase {
    std::vector<std::string> args;
    std::vector<std::string> fragments;
    // Texts that must not occur: options the command refuses, or a needed file shown in square
    // brackets, which in a usage line mark what may be left out.
    std::vector<std::string> absent;
};

TEST(ParseCommandLine, HelpListsEveryOptionWithUnitsAndRanges)
{
    const std::vector<std::string> settings = {"--delay CH=V",
                                               "--arming-delay V",
                                               "--sms-delay V",
                                               "--relay-off-delay V",
                                               "--contact CH=nc|no",
                                               "--purpose CH=tech|guard",
                                               "--phone N=NUMBER",
                                               "--alarm-recipients V",
                                               "--power-recipients V",
                                               "tenths of a second",
                                               "seconds",
                                               "0 to 255",
                                               "0 to 10",
                                               "1 to 8",
                                               "1 to 10",
                                               "11 digits",
                                               "normally closed",
                                               "normally open",
                                               "technological",
                                               "last one wins",
                                               "Exit status"};
    auto with = [&settings](std::vector<std::string> more) {
        more.insert(more.end(), settings.begin(), settings.end());
        return more;
    };
    const HelpCase cases[] = {
        {{"--help"},
         with({"export", "image", "show", "patch", "-o, --output FILE", "standard output", "--from FILE", "--json",
               "read back", "velmora-eeprom show ", "velmora-eeprom patch "}),
         {}},
        {{"-h"}, with({"export", "image", "show", "patch"}), {}},
        {{"export", "--help"}, with({"-o, --output FILE", "CR LF", "standard output", "--from FILE"}), {"--json"}},
        {{"image", "-h"}, with({"--from FILE"}), {"--output"}},
        {{"patch", "--help"},
         with({"Usage: velmora-eeprom patch FIRMWARE -o FILE", "-o, --output FILE", "--from FILE", "read back"}),
         {"--json", "[FIRMWARE]"}},
        {{"show", "--help"},
         {"Usage: velmora-eeprom show FILE [OPTIONS]", "--json", "EEPROM area", "Exit status"},
         {"--delay", "--from", "--output", "[FILE]"}},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args, kUnwrapped);
        EXPECT_FALSE(result.request.has_value());
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.error, "");
        expectContainsAll(result.out, c.fragments);
        for (const std::string& fragment : c.absent)
            EXPECT_EQ(result.out.find(fragment), std::string::npos) << fragment;
    }
}

// --version prints the project's version (CMakeLists.txt), whatever follows it.
TEST(ParseCommandLine, VersionIsTheProjectVersion)
{
    // --delay 9=1 names a channel that does not exist and would be refused on its own; with
    // --version before the command it is not judged. The type written out for the first list fixes
    // the element type, which the second could not give by itself.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--version", "export", "--delay", "9=1"}}) {
        SCOPED_TRACE(joined(args));
        const auto result = parseCommandLine(args);
        EXPECT_FALSE(result.request.has_value());
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.error, "");
        // The whole output, with one newline at its end and nothing about the command that
        // followed.
        EXPECT_EQ(result.out, std::string("velmora-eeprom ") + VELMORA_PROJECT_VERSION + "\n");
    }
}

TEST(ParseCommandLine, BuildsShowAndPatchRequests)
{
    expectRequests({
        {.args = {"show", "saved.txt"}, .command = Command::Show, .input = "saved.txt"},
        {.args = {"show", "--json", "saved.txt"}, .command = Command::Show, .input = "saved.txt", .json = true},
        {.args = {"show", "dir/saved.txt", "--json"}, .command = Command::Show, .input = "dir/saved.txt", .json = true},
        {.args = {"patch", "fw.hex", "-o", "out.hex"},
         .command = Command::Patch,
         .input = "fw.hex",
         .output = "out.hex"},
        {.args = {"patch", "-o", "fw.hex", "fw.hex"}, .command = Command::Patch, .input = "fw.hex", .output = "fw.hex"},
        // --json counts: given twice it is still on.
        {.args = {"show", "--json", "a.hex", "--json"}, .command = Command::Show, .input = "a.hex", .json = true},
        // After "--" an argument that looks like an option is the file.
        {.args = {"show", "--", "--json"}, .command = Command::Show, .input = "--json"},
        {.args = {"show", "--json", "--", "-a.hex"}, .command = Command::Show, .input = "-a.hex", .json = true},
        {.args = {"show", "a.hex", "--"}, .command = Command::Show, .input = "a.hex"},
        {.args = {"patch", "-o", "out.hex", "--", "--x.hex"},
         .command = Command::Patch,
         .input = "--x.hex",
         .output = "out.hex"},
        {.args = {"patch", "--delay", "1=5", "-o", "./-o", "--", "-o"},
         .command = Command::Patch,
         .input = "-o",
         .output = "./-o",
         .change = [](Configuration& c) { c.channels.triggerDelay[0] = 5; }},
        // A short option's value joined to it.
        {.args = {"export", "-ofoo.txt"}, .command = Command::Export, .output = "foo.txt"},
        {.args = {"export", "-oh"}, .command = Command::Export, .output = "h"},
        {.args = {"export", "-o", "-1"}, .command = Command::Export, .output = "-1"},
        // "-" is no option but a file name, and after "--" so is every word.
        {.args = {"show", "-"}, .command = Command::Show, .input = "-"},
        {.args = {"show", "--", "-1"}, .command = Command::Show, .input = "-1"},
        {.args = {"show", "--", "--!x"}, .command = Command::Show, .input = "--!x"},
        {.args = {"patch", "--delay", "1=5", "fw.hex", "--output=new.hex", "--phone", "2=79101234567"},
         .command = Command::Patch,
         .input = "fw.hex",
         .output = "new.hex",
         .change =
             [](Configuration& c) {
                 c.channels.triggerDelay[0] = 5;
                 c.phones.phones[1] = "79101234567";
             }},
    });
}

TEST(ParseCommandLine, BuildsSheetAndDiffRequests)
{
    expectRequests({
        {.args = {"sheet", "-o", "s.pdf"}, .command = Command::Sheet, .output = "s.pdf"},
        {.args = {"sheet", "-o", "s.pdf", "--variant", "5+2"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .variant = FirmwareVariant::Discrete5Thermometers2},
        {.args = {"sheet", "--variant=4+3", "-o", "s.pdf"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .variant = FirmwareVariant::Discrete4Thermometers3},
        {.args = {"sheet", "-o", "s.pdf", "--variant", "6+1"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .variant = FirmwareVariant::Discrete6Thermometers1},
        {.args = {"sheet", "-o", "s.pdf", "--variant", "8"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .variant = FirmwareVariant::Discrete8},
        {.args = {"sheet", "-o", "-", "--site", "ул. Ленина, 5"},
         .command = Command::Sheet,
         .output = "-",
         .site = "ул. Ленина, 5"},
        {.args = {"sheet", "--site=дача", "--output=s.pdf"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .site = "дача"},
        {.args = {"sheet", "-o", "s.pdf", "--site", "  ул. Садовая, 7 "},
         .command = Command::Sheet,
         .output = "s.pdf",
         .site = "ул. Садовая, 7"},
        {.args = {"sheet", "-o", "s.pdf", "--site", "   "}, .command = Command::Sheet, .output = "s.pdf", .site = ""},
        // Unicode white space at the ends, as the window trims it.
        {.args = {"sheet", "-o", "s.pdf", "--site", "\u3000\u00A0\tСклад №2\u2003\t"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .site = "Склад №2"},
        {.args = {"sheet", "-o", "s.pdf", "--site", "\u00A0\u3000"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .site = ""},
        // A site that starts with dashes, after --site or after '='; a file name after '='.
        {.args = {"sheet", "--site", "--Склад №2--", "-o", "s.pdf"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .site = "--Склад №2--"},
        {.args = {"sheet", "--site=--Склад №2--", "-o", "s.pdf"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .site = "--Склад №2--"},
        {.args = {"sheet", "-o", "s.pdf", "--site", "-x"}, .command = Command::Sheet, .output = "s.pdf", .site = "-x"},
        {.args = {"sheet", "-o", "s.pdf", "--site", "--"}, .command = Command::Sheet, .output = "s.pdf", .site = "--"},
        {.args = {"sheet", "--output=--s.pdf", "--site", "--help"},
         .command = Command::Sheet,
         .output = "--s.pdf",
         .site = "--help"},
        {.args = {"sheet", "-o", "s.pdf", "--site", std::string(120, 'x')},
         .command = Command::Sheet,
         .output = "s.pdf",
         .site = std::string(120, 'x')},
        {.args = {"diff", "a.hex", "b.hex"}, .command = Command::Diff, .input = "a.hex", .secondInput = "b.hex"},
        {.args = {"diff", "--json", "a.hex", "b.hex"},
         .command = Command::Diff,
         .input = "a.hex",
         .secondInput = "b.hex",
         .json = true},
        {.args = {"diff", "a.hex", "--", "-b.hex"},
         .command = Command::Diff,
         .input = "a.hex",
         .secondInput = "-b.hex"},
        {.args = {"diff", "--", "--json", "-b.hex"},
         .command = Command::Diff,
         .input = "--json",
         .secondInput = "-b.hex"},
        {.args = {"sheet", "--contact", "5=no", "-o", "s.pdf"},
         .command = Command::Sheet,
         .output = "s.pdf",
         .change = [](Configuration& c) { c.channels.contactMask = 0x10; }},
    });
}

// --- settings from a file ----------------------------------------------------

// The site is free text, read as the terminal's encoding gives it; the
// file names are handed on as the bytes typed, which the system knows them by.
TEST(ParseCommandLine, TakesTheSiteThroughTheTypedTextRule)
{
    const TypedText fromWindows1251 = [](std::string_view typed) {
        return typed == "\xC4\xE0\xF7\xE0" ? std::string("Дача") : std::string(typed);
    };
    const ParseResult parsed = parseCommandLine(
        {"sheet", "--site", "\xC4\xE0\xF7\xE0", "--from", "\xC4\xE0\xF7\xE0", "-o", "\xC4\xE0\xF7\xE0"},
        kDefaultHelpWidth, fromWindows1251);
    ASSERT_TRUE(parsed.request) << parsed.error;
    EXPECT_EQ(parsed.request->site, "Дача");
    EXPECT_EQ(parsed.request->settingsFile, "\xC4\xE0\xF7\xE0");
    EXPECT_EQ(parsed.request->output, "\xC4\xE0\xF7\xE0");
    // Without the rule the same bytes are no UTF-8.
    EXPECT_EQ(parseCommandLine({"sheet", "--site", "\xC4\xE0\xF7\xE0", "-o", "a.pdf"}).error,
              "velmora-eeprom: --site: the text is not valid UTF-8");
}

TEST(ParseCommandLine, KeepsTheFromFileAndTheSettingsAsTypedWithoutReadingTheFile)
{
    expectRequests({
        {.args = {"export", "--from", "none.hex"}, .command = Command::Export, .settingsFile = "none.hex"},
        {.args = {"image", "--from=dir/saved.txt"}, .command = Command::Image, .settingsFile = "dir/saved.txt"},
        {.args = {"image", "--contact", "5=nc", "--from", "none.hex", "--purpose", "1=guard", "--contact", "5=no"},
         .command = Command::Image,
         .settingsFile = "none.hex",
         .settings = {{"--contact", "5=nc"}, {"--purpose", "1=guard"}, {"--contact", "5=no"}}},
        {.args = {"patch", "fw.hex", "--phone", "2=79990000000", "--from", "none.hex", "--alarm-recipients", "0", "-o",
                  "out.hex"},
         .command = Command::Patch,
         .input = "fw.hex",
         .output = "out.hex",
         .settingsFile = "none.hex",
         .settings = {{"--phone", "2=79990000000"}, {"--alarm-recipients", "0"}}},
    });
}

} // namespace
