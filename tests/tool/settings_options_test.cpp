// The option parsing of velmora-eeprom, without starting the program.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tool/settings_options.h"
#include "joined_args.h"
#include "tests/common/temp_folder.h"

namespace {

using velmora::Configuration;
using velmora::tool::applySetting;
using velmora::tool::Command;
using velmora::tool::NumberReading;
using velmora::tool::parseCommandLine;
using velmora::tool::readNumber;
using velmora::testing::joined;

using Change = void (*)(Configuration&);

// Feeds tables of inputs to the settings parser in memory and checks what comes back. A row pairs
// its input with the change it must make to a Configuration, or with text the message must
// contain. The tests climb from readNumber through applySetting to parseCommandLine, whose result
// carries a request or an exit status with out or error text. FromFile repeats that last step with
// a saved settings file as the starting point. The Execute tests build requests by hand, capture
// both streams in temporary files and look at what is left on disk.
void expectContainsAll(const std::string& text, const std::vector<std::string>& fragments)
{
    // EXPECT keeps going after a failure, so one run lists each missing fragment. The fragments
    // are searched for separately, so their order in the text is not checked.
    for (const std::string& fragment : fragments)
        EXPECT_NE(text.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in: " << text;
}

// --- plain decimal numbers --------------------------------------------------

struct NumberCase {
    const char* text;
    // Both limits are inclusive: with 1 and 8, the texts 1 and 8 are accepted while 0 and 9 are
    // OutOfRange.
    unsigned min;
    unsigned max;
    NumberReading::Status status;
    // Compared only when status is Ok. The 0 in the refused rows is a filler and does not promise
    // what a refused reading holds.
    unsigned value;
};

// The two refusals are kept apart by the text as a whole: 9999 would be OutOfRange for 0 to 255,
// but 9999x is NotANumber, so reading may not stop at the digit that passes the maximum.
TEST(ReadNumber, AcceptsOnlyPlainDecimalDigitsWithinTheRange)
{
    using S = NumberReading::Status;
    // Leading zeros neither mean octal nor count toward the size: 007 is 7, and a long run of
    // zeros before 255 still gives 255, so a limit on the text's length would fail here. Signs,
    // spaces, hex and exponents are refused although the standard conversion functions take some
    // of them. The byte D9 is negative where char is signed, so it checks that a digit test copes
    // with such values.
    const NumberCase cases[] = {
        {"0", 0, 255, S::Ok, 0},
        {"255", 0, 255, S::Ok, 255},
        {"007", 0, 255, S::Ok, 7},
        {"0000000000000000000000255", 0, 255, S::Ok, 255},
        {"10", 0, 10, S::Ok, 10},
        {"1", 1, 8, S::Ok, 1},
        {"8", 1, 8, S::Ok, 8},
        {"256", 0, 255, S::OutOfRange, 0},
        {"11", 0, 10, S::OutOfRange, 0},
        {"0", 1, 8, S::OutOfRange, 0},
        {"9", 1, 8, S::OutOfRange, 0},
        // Would wrap to 0 in 32 and 64 bits if it were not stopped at the maximum.
        {"4294967296", 0, 255, S::OutOfRange, 0},
        {"18446744073709551616", 0, 255, S::OutOfRange, 0},
        {"99999999999999999999999999999999", 0, 255, S::OutOfRange, 0},
        {"", 0, 255, S::NotANumber, 0},
        {"-1", 0, 255, S::NotANumber, 0},
        {"+1", 0, 255, S::NotANumber, 0},
        {" 1", 0, 255, S::NotANumber, 0},
        {"1 ", 0, 255, S::NotANumber, 0},
        {"0x10", 0, 255, S::NotANumber, 0},
        {"1e2", 0, 255, S::NotANumber, 0},
        {"1.0", 0, 255, S::NotANumber, 0},
        {"12a", 0, 255, S::NotANumber, 0},
        {"\xD9", 0, 255, S::NotANumber, 0},
        // Digits after an overflow still have to be digits.
        {"9999x", 0, 255, S::NotANumber, 0},
    };
    for (const NumberCase& c : cases) {
        // Names the row in a failure, since all rows share the same source lines. The quotes make
        // an empty text or a leading space visible.
        SCOPED_TRACE(std::string("\"") + c.text + "\" in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        const NumberReading reading = readNumber(c.text, c.min, c.max);
        EXPECT_EQ(reading.status, c.status);
        // A refused row is judged by its status alone.
        if (c.status == S::Ok) {
            EXPECT_EQ(reading.value, c.value);
        }
    }
}

// --- one settings option ----------------------------------------------------

struct GoodSetting {
    const char* option;
    const char* value;
    // A lambda without captures converts to this plain function pointer, which is why the rows
    // must spell out their numbers instead of using local variables.
    Change change; // what the option must do to the defaults, and nothing else
};

// Each row starts from the defaults and changes one thing, so the expected masks are the default
// masks with one bit moved.
TEST(ApplySetting, ChangesExactlyTheNamedValue)
{
    // Channels and phones count from 1 on the command line and from 0 in the arrays, so 8=0 sets
    // triggerDelay[7] and phone 10 is phones[9]. In the masks channel n is bit n-1, and a set bit
    // means no or tech. The default purposeMask is FE hex, so 4=guard clears bit 3 (08 hex) and
    // leaves F6, while 1=tech sets bit 0 and gives FF. The default contactMask is 0, so 3=nc
    // succeeds without changing anything.
    const GoodSetting cases[] = {
        {"--delay", "1=255", [](Configuration& c) { c.channels.triggerDelay[0] = 255; }},
        {"--delay", "8=0", [](Configuration& c) { c.channels.triggerDelay[7] = 0; }},
        {"--delay", "3=007", [](Configuration& c) { c.channels.triggerDelay[2] = 7; }},
        {"--delay", "05=10", [](Configuration& c) { c.channels.triggerDelay[4] = 10; }},
        {"--arming-delay", "0", [](Configuration& c) { c.channels.armingDelay = 0; }},
        {"--arming-delay", "255", [](Configuration& c) { c.channels.armingDelay = 255; }},
        {"--sms-delay", "1", [](Configuration& c) { c.channels.smsDelay = 1; }},
        {"--relay-off-delay", "200", [](Configuration& c) { c.channels.relayOffDelay = 200; }},
        {"--contact", "1=no", [](Configuration& c) { c.channels.contactMask = 0x01; }},
        {"--contact", "8=no", [](Configuration& c) { c.channels.contactMask = 0x80; }},
        {"--contact", "3=nc", [](Configuration&) {}},
        {"--purpose", "1=tech", [](Configuration& c) { c.channels.purposeMask = 0xFF; }},
        {"--purpose", "8=guard", [](Configuration& c) { c.channels.purposeMask = 0x7E; }},
        {"--purpose", "4=guard", [](Configuration& c) { c.channels.purposeMask = 0xF6; }},
        {"--phone", "1=79101234567", [](Configuration& c) { c.phones.phones[0] = "79101234567"; }},
        {"--phone", "10=00000000000", [](Configuration& c) { c.phones.phones[9] = "00000000000"; }},
        {"--alarm-recipients", "10", [](Configuration& c) { c.phones.alarmRecipients = 10; }},
        {"--alarm-recipients", "0", [](Configuration& c) { c.phones.alarmRecipients = 0; }},
        {"--power-recipients", "010", [](Configuration& c) { c.phones.powerArmRecipients = 10; }},
    };
    for (const GoodSetting& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        // Two fresh default configurations: the option is applied to one and the row's change to
        // the other.
        Configuration actual;
        Configuration expected;
        c.change(expected);
        // An empty optional means the setting was accepted; a refusal returns its message instead.
        EXPECT_EQ(applySetting(actual, c.option, c.value), std::nullopt);
        // Comparing the whole configuration, not just the named field, also catches an option that
        // touches a neighbour.
        EXPECT_EQ(actual, expected);
    }
}

// The table above starts from the default masks, where contactMask is 0 and clearing a bit cannot
// show. These steps start from full and empty masks, so an assignment in place of a bit operation
// is caught.
TEST(ApplySetting, MasksKeepTheOtherChannelsBits)
{
    Configuration configuration;
    // All eight bits set. Channel 5 is bit 4, value 10 hex, so nc must leave FF - 10 = EF, and no
    // must then bring back FF.
    configuration.channels.contactMask = 0xFF;
    ASSERT_EQ(applySetting(configuration, "--contact", "5=nc"), std::nullopt);
    EXPECT_EQ(configuration.channels.contactMask, 0xEF);
    ASSERT_EQ(applySetting(configuration, "--contact", "5=no"), std::nullopt);
    EXPECT_EQ(configuration.channels.contactMask, 0xFF);

    // The opposite start: channel 6 is bit 5, so tech alone must give 20 hex with the other seven
    // bits still clear.
    configuration.channels.purposeMask = 0x00;
    ASSERT_EQ(applySetting(configuration, "--purpose", "6=tech"), std::nullopt);
    EXPECT_EQ(configuration.channels.purposeMask, 0x20);
}

struct BadSetting {
    const char* option;
    std::string value;
    // Parts the message must contain. A row lists only what matters for its case, so wording
    // outside the fragments can change without breaking the test.
    std::vector<std::string> fragments;
};

// The messages here begin with the option itself. The program name in front of it is expected only
// from parseCommandLine, whose own table looks for it.
TEST(ApplySetting, RefusesBadValuesWithOneLineNamingTheOptionAndWhatItTakes)
{
    // The text before the = is judged as channel or phone number, the rest as value. For 1=2=3 the
    // complaint must be about 0 to 255, which fits a split at the first =; a split at the last one
    // would blame the channel 1=2. Values that are empty or hold a space are quoted in the
    // message. Two of the phone rows, +7910123456 and 7910 234567, have exactly 11 characters, so
    // a length check alone would let them through. The row with the line feed has 12 characters
    // and must still be reported as not a digit rather than as too long.
    const BadSetting cases[] = {
        {"--delay", "9=10", {"--delay 9=10: channel must be 1 to 8"}},
        {"--delay", "0=10", {"channel must be 1 to 8"}},
        {"--delay", "=10", {"channel must be 1 to 8"}},
        {"--delay", "x=10", {"channel must be 1 to 8"}},
        {"--delay", "1=256", {"--delay 1=256: ", "0 to 255 tenths of a second"}},
        {"--delay", "1=-1", {"plain decimal digits", "0 to 255"}},
        {"--delay", "1=", {"0 to 255"}},
        {"--delay", "1=0x14", {"0 to 255"}},
        {"--delay", "1=2=3", {"0 to 255"}},
        {"--delay", "15", {"--delay 15: ", "CH=V", "1 to 8", "0 to 255"}},
        {"--delay", "", {"--delay \"\": ", "CH=V"}},
        {"--arming-delay", "256", {"--arming-delay 256: ", "0 to 255 seconds"}},
        {"--arming-delay", " 60", {"--arming-delay \" 60\": ", "0 to 255 seconds"}},
        {"--sms-delay", "+25", {"--sms-delay +25: ", "0 to 255 seconds"}},
        {"--relay-off-delay", "99999999999999999999", {"--relay-off-delay ", "0 to 255 seconds"}},
        {"--relay-off-delay", "", {"--relay-off-delay \"\": "}},
        {"--contact", "3=NO", {"--contact 3=NO: ", "nc", "no"}},
        {"--contact", "3=open", {"nc (normally closed) or no (normally open)"}},
        {"--contact", "9=no", {"channel must be 1 to 8"}},
        {"--contact", "no", {"CH=nc", "CH=no"}},
        {"--purpose", "2=alarm", {"--purpose 2=alarm: ", "tech", "guard"}},
        {"--purpose", "0=tech", {"channel must be 1 to 8"}},
        {"--phone", "11=79101234567", {"--phone 11=79101234567: ", "1 to 10"}},
        {"--phone", "0=79101234567", {"1 to 10"}},
        {"--phone", "1=7910123456", {"--phone 1=7910123456: ", "phone 1", "10 digits", "exactly 11 digits"}},
        {"--phone", "2=791012345678", {"phone 2", "12 digits", "exactly 11 digits"}},
        {"--phone", "3=", {"phone 3 is empty"}},
        {"--phone", "4=+7910123456", {"phone 4", "not a digit", "'+'"}},
        {"--phone", "5=7910 234567", {"--phone \"5=7910 234567\": ", "not a digit"}},
        {"--phone", "79101234567", {"N=NUMBER"}},
        {"--alarm-recipients", "11", {"--alarm-recipients 11: ", "0 to 10"}},
        {"--power-recipients", "-1", {"--power-recipients -1: ", "0 to 10"}},
        // A control character must not break the message into two lines.
        {"--phone", std::string("1=7910\n1234567"), {"--phone 1=7910?1234567: ", "not a digit"}},
    };
    for (const BadSetting& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        Configuration configuration;
        const auto message = applySetting(configuration, c.option, c.value);
        // Stops the test here if the value was accepted, because the checks below dereference the
        // optional.
        ASSERT_TRUE(message.has_value());
        // rfind with position 0 can match only at the very start, so this is a starts-with test
        // that does not search the rest of the text.
        EXPECT_EQ(message->rfind(c.option, 0), 0u) << *message;
        EXPECT_EQ(message->find('\n'), std::string::npos) << *message;
        expectContainsAll(*message, c.fragments);
        // A refusal must leave the configuration untouched, so a value has to be checked in full
        // before it is stored. With 1=256, for example, triggerDelay[0] must still hold the
        // default.
        EXPECT_EQ(configuration, Configuration{}) << "a refused value changed the settings";
    }
}

// --- the whole command line -------------------------------------------------

struct GoodCommandLine {
    std::vector<std::string> args;
    Command command;
    // A plain - means standard output, and it is also what a request holds when no -o is given.
    std::string output;
    Change change;
};

// Covers command lines that start from the defaults, with both spellings of a long option: the
// value as the next argument or joined with =.
TEST(ParseCommandLine, BuildsTheRequest)
{
    // Repeated options apply in the order typed and the last one wins for its channel, phone or
    // file: 2=5 and then 2=6 leaves 6. Options for different channels add up. In the purpose row
    // FE becomes FF with 1=tech, FD with 2=guard and FC with 1=guard, with -o in between making no
    // difference.
    const GoodCommandLine cases[] = {
        {{"export"}, Command::Export, "-", [](Configuration&) {}},
        {{"image"}, Command::Image, "-", [](Configuration&) {}},
        {{"export", "-o", "out.txt"}, Command::Export, "out.txt", [](Configuration&) {}},
        {{"export", "--output=out.txt"}, Command::Export, "out.txt", [](Configuration&) {}},
        {{"export", "--output", "dir/out.txt"}, Command::Export, "dir/out.txt", [](Configuration&) {}},
        {{"export", "-o", "-"}, Command::Export, "-", [](Configuration&) {}},
        {{"export", "-o", "a.txt", "-o", "b.txt"}, Command::Export, "b.txt", [](Configuration&) {}},
        {{"export", "--delay", "2=5", "--delay", "2=6"}, Command::Export, "-",
         [](Configuration& c) { c.channels.triggerDelay[1] = 6; }},
        {{"image", "--delay=3=30", "--delay", "4=40"}, Command::Image, "-",
         [](Configuration& c) {
             c.channels.triggerDelay[2] = 30;
             c.channels.triggerDelay[3] = 40;
         }},
        {{"export", "--contact", "4=no", "--contact", "4=nc"}, Command::Export, "-", [](Configuration&) {}},
        {{"export", "--purpose", "1=tech", "-o", "x", "--purpose", "2=guard", "--purpose", "1=guard"},
         Command::Export, "x", [](Configuration& c) { c.channels.purposeMask = 0xFC; }},
        {{"image", "--phone", "3=79101234567", "--phone", "3=79107654321", "--alarm-recipients", "3",
          "--power-recipients", "0"},
         Command::Image, "-",
         [](Configuration& c) {
             c.phones.phones[2] = "79107654321";
             c.phones.alarmRecipients = 3;
             c.phones.powerArmRecipients = 0;
         }},
        {{"export", "--arming-delay", "1", "--sms-delay", "2", "--relay-off-delay", "3", "--arming-delay", "4"},
         Command::Export, "-",
         [](Configuration& c) {
             c.channels.armingDelay = 4;
             c.channels.smsDelay = 2;
             c.channels.relayOffDelay = 3;
         }},
    };
    for (const GoodCommandLine& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args);
        // The error text is printed when a good line is refused, and the test stops before the
        // empty request is read.
        ASSERT_TRUE(result.request.has_value()) << result.error;
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.request->command, c.command);
        EXPECT_EQ(result.request->output, c.output);
        Configuration expected;
        // The change is applied to the defaults, so a row with an empty lambda asserts that the
        // command line altered no setting at all.
        c.change(expected);
        EXPECT_EQ(result.request->configuration, expected);
    }
}

struct BadCommandLine {
    std::vector<std::string> args;
    // Where the expected text names a command, as in export --help or for show, the message must
    // point to the command that was typed and not just to the program.
    std::vector<std::string> fragments;
};

// A refusal fills error and the status and leaves request and out empty. The message has no line
// end of its own, so whoever prints it has to add one.
TEST(ParseCommandLine, RefusesBadInputWithOneLineAndStatusTwo)
{
    // An argument that looks like an option is not swallowed as a value: --delay followed by
    // --sms-delay is a missing value, and so is -o followed by -x. A negative number is different:
    // -5 is passed on as the value, so the message is about the form CH=V or the range. A file
    // whose name starts with a dash can still be given as ./--delay, which the message suggests.
    // An empty argument counts as given but empty, so it gets a message of its own.
    const BadCommandLine cases[] = {
        {{}, {"a command is needed", "export", "image", "show", "patch"}},
        {{"frobnicate"}, {"unknown command 'frobnicate'", "the commands are export, image, show and patch"}},
        {{"Export"}, {"unknown command 'Export'"}},
        {{"--colour"}, {"unknown option '--colour'"}},
        {{"export", "--colour", "red"}, {"unknown option '--colour'", "export --help"}},
        {{"export", "--colour=red"}, {"unknown option '--colour'"}},
        {{"export", "-x"}, {"unknown option '-x'"}},
        {{"image", "-o", "out.txt"}, {"unknown option '-o'", "image --help"}},
        {{"export", "out.txt"}, {"unexpected argument 'out.txt'"}},
        {{"export", "image"}, {"unexpected argument 'image'"}},
        {{"export", "--delay", "1=5", "2=6"}, {"unexpected argument '2=6'"}},
        {{"export", "--delay"}, {"--delay needs a value", "CH=V"}},
        {{"export", "--delay="}, {"--delay needs a value"}},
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
        {{"show", "a.hex", "b.hex"}, {"unexpected argument 'b.hex' for show"}},
        {{"show", "a.hex", "--delay", "1=5"}, {"unknown option '--delay' for show"}},
        {{"show", "a.hex", "-o", "x.txt"}, {"unknown option '-o' for show"}},
        {{"patch", "-o", "out.hex"}, {"patch needs the firmware HEX file"}},
        {{"patch", "fw.hex"}, {"patch needs -o FILE"}},
        {{"patch", "fw.hex", "--delay", "1=5"}, {"patch needs -o FILE"}},
        {{"patch", "fw.hex", "-o", "-"}, {"patch -o -: ", "read back", "give a file name"}},
        {{"patch", "fw.hex", "-o", ""}, {"-o/--output", "empty"}},
        {{"patch", "fw.hex", "other.hex", "-o", "out.hex"}, {"unexpected argument 'other.hex' for patch"}},
        {{"patch", "fw.hex", "-o", "out.hex", "--phone", "4=7916000000"}, {"--phone 4=7916000000: ", "10 digits"}},
        // --from: one file name.
        {{"export", "--from"}, {"--from needs a value", "FILE"}},
        {{"image", "--from", "--delay", "1=5"}, {"--from needs a value", "followed by --delay"}},
        {{"export", "--from", "-o", "out.txt"}, {"--from needs a value", "./-o"}},
        {{"export", "--from", ""}, {"--from: the file name is empty"}},
        {{"image", "--from", "a.hex", "--from", "b.hex"}, {"--from can be given once"}},
        {{"show", "a.hex", "--from", "b.hex"}, {"unknown option '--from' for show"}},
    };
    for (const BadCommandLine& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args);
        // EXPECT is enough here because the request is not dereferenced afterwards.
        EXPECT_FALSE(result.request.has_value());
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.out, "");
        // The program name must open the message, with the option or command problem after it.
        EXPECT_EQ(result.error.rfind("velmora-eeprom: ", 0), 0u) << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
        expectContainsAll(result.error, c.fragments);
    }
}

struct HelpCase {
    std::vector<std::string> args;
    std::vector<std::string> fragments;
    // Text that must not appear. It keeps options of one command out of another's help, and [FILE]
    // or [FIRMWARE] would wrongly present a required argument as optional.
    std::vector<std::string> absent;
};

// Help is an early end without being an error: there is no request, yet the status is 0 and the
// text is in out. A caller therefore cannot take a missing request for a failure and has to look
// at exitStatus.
TEST(ParseCommandLine, HelpListsEveryOptionWithUnitsAndRanges)
{
    // Shared by the general help and by the help of export, image and patch, which all take the
    // settings options. A new settings option belongs in this list so that those four texts are
    // checked for it.
    const std::vector<std::string> settings = {
        "--delay CH=V", "--arming-delay V", "--sms-delay V", "--relay-off-delay V",
        "--contact CH=nc|no", "--purpose CH=tech|guard", "--phone N=NUMBER",
        "--alarm-recipients V", "--power-recipients V",
        "tenths of a second", "seconds", "0 to 255", "0 to 10", "1 to 8", "1 to 10", "11 digits",
        "normally closed", "normally open", "technological", "last one wins", "Exit status"};
    // Takes the row's own fragments by value and appends the shared ones, so settings stays
    // unchanged for the next row.
    auto with = [&settings](std::vector<std::string> more) {
        more.insert(more.end(), settings.begin(), settings.end());
        return more;
    };
    // The show row does not use with, because show only reads a file: its help must not mention
    // --delay, --from or --output. The image row forbids --output since image has no such option.
    const HelpCase cases[] = {
        {{"--help"},
         with({"export", "image", "show", "patch", "-o,--output FILE", "standard output", "--from FILE", "--json",
               "read back", "velmora-eeprom show ", "velmora-eeprom patch "}),
         {}},
        {{"-h"}, with({"export", "image", "show", "patch"}), {}},
        {{"export", "--help"}, with({"-o,--output FILE", "CR LF", "standard output", "--from FILE"}), {"--json"}},
        {{"image", "-h"}, with({"--from FILE"}), {"--output"}},
        {{"patch", "--help"},
         with({"Usage: velmora-eeprom patch FIRMWARE -o FILE", "-o,--output FILE", "--from FILE", "read back"}),
         {"--json", "[FIRMWARE]"}},
        {{"show", "--help"},
         {"Usage: velmora-eeprom show FILE [--json]", "--json", "EEPROM area", "Exit status"},
         {"--delay", "--from", "--output", "[FILE]"}},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args);
        EXPECT_FALSE(result.request.has_value());
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.error, "");
        expectContainsAll(result.out, c.fragments);
        // The reverse of expectContainsAll: each of these must be nowhere in the text.
        for (const std::string& fragment : c.absent)
            EXPECT_EQ(result.out.find(fragment), std::string::npos) << fragment;
    }
}

struct FileCommandLine {
    std::vector<std::string> args;
    Command command;
    // The positional file: the one show reads, or the firmware that patch starts from.
    std::string input;
    std::string output;
    bool json;
    Change change;
};

// These commands take a file name without an option in front of it, so the rows move that name
// around among the options to show that its place does not matter.
TEST(ParseCommandLine, BuildsShowAndPatchRequests)
{
    // The files named here are not created, so parsing has to succeed without opening the input.
    // The same name for input and output is accepted for patch. In the last row the file stands
    // between two settings options, and the value 1=5 must not be mistaken for it.
    const FileCommandLine cases[] = {
        {{"show", "saved.txt"}, Command::Show, "saved.txt", "-", false, [](Configuration&) {}},
        {{"show", "--json", "saved.txt"}, Command::Show, "saved.txt", "-", true, [](Configuration&) {}},
        {{"show", "dir/saved.txt", "--json"}, Command::Show, "dir/saved.txt", "-", true, [](Configuration&) {}},
        {{"patch", "fw.hex", "-o", "out.hex"}, Command::Patch, "fw.hex", "out.hex", false, [](Configuration&) {}},
        {{"patch", "-o", "fw.hex", "fw.hex"}, Command::Patch, "fw.hex", "fw.hex", false, [](Configuration&) {}},
        {{"patch", "--delay", "1=5", "fw.hex", "--output=new.hex", "--phone", "2=79101234567"}, Command::Patch,
         "fw.hex", "new.hex", false,
         [](Configuration& c) {
             c.channels.triggerDelay[0] = 5;
             c.phones.phones[1] = "79101234567";
         }},
    };
    for (const FileCommandLine& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args);
        ASSERT_TRUE(result.request.has_value()) << result.error;
        EXPECT_EQ(result.request->command, c.command);
        EXPECT_EQ(result.request->input, c.input);
        EXPECT_EQ(result.request->output, c.output);
        EXPECT_EQ(result.request->json, c.json);
        Configuration expected;
        c.change(expected);
        // For show the settings in the request stay at the defaults; parsing does not fill them
        // from the file.
        EXPECT_EQ(result.request->configuration, expected);
    }
}

// --- settings from a file ---------------------------------------------------

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps line ends exactly as given on every platform. The temporary stream is
    // destroyed at the end of the statement, which closes the file, so its content is complete
    // before the next call reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder holding a file written by export with settings other than the defaults.
class FromFile : public ::testing::Test {
protected:
    // Runs before each test of the fixture, on a fresh object, so no test sees settings or files
    // left by another.
    void SetUp() override
    {
        // Each of these differs from its default, so a parser that ignored the file could not
        // produce a configuration equal to saved.
        saved.channels.triggerDelay[2] = 30;
        saved.channels.armingDelay = 90;
        saved.channels.contactMask = 0x10;
        saved.channels.purposeMask = 0x01;
        saved.phones.alarmRecipients = 3;
        saved.phones.phones[1] = "79101234567";
        writeBytes(path, velmora::update(saved).lines.fileBytes());
    }

    // The arguments with "@FROM" standing for the saved file.
    std::vector<std::string> withFile(std::vector<std::string> args) const
    {
        for (std::string& arg : args) {
            // Searching inside the argument, instead of comparing all of it, makes the joined form
            // work too: in --from=@FROM the marker starts at position 7 and only its 5 characters
            // are replaced.
            const std::size_t at = arg.find("@FROM");
            if (at != std::string::npos)
                arg.replace(at, 5, path);
        }
        return args;
    }

    // Members are initialized in the order they are declared, so folder has to stay above path,
    // which is built from it.
    const velmora::testing::TempFolder folder;
    const std::string path = (folder / "saved.txt").string();
    Configuration saved;
};

// The file supplies the base and the options are laid over it, so the parser cannot simply apply
// arguments from left to right: an option typed before --from would be overwritten by the file.
TEST_F(FromFile, SettingsStartFromTheFileAndTheOptionsApplyOnTopWhereverItStands)
{
    // The saved contactMask is 10 hex, which is channel 5 alone, and the saved purposeMask is 01,
    // channel 1 alone. Clearing those two bits must therefore leave 0 in both, a result that
    // defaults with FE in purposeMask could not give.
    const GoodCommandLine cases[] = {
        {{"export", "--from", "@FROM"}, Command::Export, "-", [](Configuration&) {}},
        {{"image", "--from=@FROM"}, Command::Image, "-", [](Configuration&) {}},
        {{"export", "--delay", "1=50", "--from", "@FROM", "-o", "x.txt"}, Command::Export, "x.txt",
         [](Configuration& c) { c.channels.triggerDelay[0] = 50; }},
        {{"export", "--from", "@FROM", "--delay", "3=20"}, Command::Export, "-",
         [](Configuration& c) { c.channels.triggerDelay[2] = 20; }},
        // Typed before --from, still applied over the file's value.
        {{"image", "--contact", "5=nc", "--purpose", "1=guard", "--from", "@FROM"}, Command::Image, "-",
         [](Configuration& c) {
             c.channels.contactMask = 0x00;
             c.channels.purposeMask = 0x00;
         }},
        {{"patch", "fw.hex", "--phone", "2=79990000000", "--from", "@FROM", "--alarm-recipients", "0", "-o", "out.hex"},
         Command::Patch, "out.hex",
         [](Configuration& c) {
             c.phones.phones[1] = "79990000000";
             c.phones.alarmRecipients = 0;
         }},
    };
    for (const GoodCommandLine& c : cases) {
        const std::vector<std::string> args = withFile(c.args);
        SCOPED_TRACE(joined(args));
        const auto result = parseCommandLine(args);
        ASSERT_TRUE(result.request.has_value()) << result.error;
        EXPECT_EQ(result.request->command, c.command);
        EXPECT_EQ(result.request->output, c.output);
        // The expectation starts from the saved settings rather than the defaults, so values
        // without an option must come through from the file.
        Configuration expected = saved;
        c.change(expected);
        EXPECT_EQ(result.request->configuration, expected);
    }
}

// A --from file is read while parsing, so its problems are reported as a parse error with status
// 2. The whole message is compared here, including the file name.
TEST_F(FromFile, AFileWithoutUsableSettingsIsBadInput)
{
    const std::string firmware = (folder / "fw.hex").string();
    // A well-formed HEX file whose data lies outside 4200h to 42F9h. Reading it succeeds, and the
    // complaint must be that it holds no settings.
    writeBytes(firmware, ":020000040000FA\n:0400000000308A0042\n:02400E00213F50\n:00000001FF\n");
    const std::string broken = (folder / "broken.hex").string();
    writeBytes(broken, ":020000040000FA\n:0400000000308A0043\n:00000001FF\n");
    // Only the name is made up; nothing is written there.
    const std::string missing = (folder / "none.hex").string();

    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"export", "--from", missing},
         "velmora-eeprom: cannot open '" + missing + "': No such file or directory"},
        {{"image", "--from", firmware},
         "velmora-eeprom: no settings in '" + firmware +
             "': EEPROM offset 0: the file has no EEPROM data (nothing at byte addresses 4200h to 42F9h)"},
        {{"patch", firmware, "--from", broken, "-o", "out.hex"},
         "velmora-eeprom: cannot read '" + broken + "': line 2: checksum is 43, expected 42"},
        {{"export", "--from", folder.path().string()},
         "velmora-eeprom: cannot read '" + folder.path().string() + "': it is a folder"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(joined(args));
        const auto result = parseCommandLine(args);
        EXPECT_FALSE(result.request.has_value());
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.error, message);
    }
}

// --- carrying a request out -------------------------------------------------

std::string contentsOf(std::FILE* file)
{
    // A stream that was just written to must be flushed or repositioned before it is read. The
    // rewind then puts reading at the first byte, so the whole output is returned and not just
    // what follows the last write.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[512];
    std::size_t count;
    // A short read still delivers its bytes; only a count of 0 ends the loop, so output longer
    // than the buffer is collected in pieces.
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, count);
    return text;
}

// Stands in for the program's standard output and error. tmpfile opens for both writing and
// reading, so execute can write and contentsOf can read back through the same handle.
struct Streams {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ~Streams()
    {
        std::fclose(out);
        std::fclose(err);
    }
};

// The stored numbers have no separators, so a number of the wrong length would move everything
// behind it. The check must come before any output is opened, whichever kind of output is asked
// for.
TEST(Execute, RefusesToExportPhoneNumbersThatWouldShiftTheEeprom)
{
    // The options never let such a number through; the request is built by hand.
    namespace fs = std::filesystem;
    const velmora::testing::TempFolder temp;
    const fs::path& folder = temp.path();
    const fs::path existing = folder / "existing.txt";
    { std::ofstream(existing, std::ios::binary) << "keep me\r\n"; }

    velmora::tool::Request request;
    // This one has the right length of 11 characters but starts with a sign. Index 2 is phone 3 in
    // the message; the empty phone 7 below is only counted, as the 1 more.
    request.configuration.phones.phones[2] = "+7916000000";
    request.configuration.phones.phones[6] = "";

    // Standard output, a new file and an existing file: nothing may be printed, created or
    // overwritten.
    for (const std::string& output : {std::string("-"), (folder / "new.txt").string(), existing.string()}) {
        SCOPED_TRACE(output);
        request.output = output;
        Streams streams;
        ASSERT_TRUE(streams.out && streams.err);
        EXPECT_EQ(velmora::tool::execute(request, streams.out, streams.err), 2);
        EXPECT_EQ(contentsOf(streams.out), "");
        const std::string err = contentsOf(streams.err);
        expectContainsAll(err, {"velmora-eeprom: ", "phone 3", "1 more phone number has a problem"});
        // The first line feed must be the last character, which makes the message exactly one
        // complete line.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    EXPECT_FALSE(fs::exists(folder / "new.txt"));
    // Opening the file for writing before the check would already have emptied it, so its old
    // content is read back.
    std::ifstream in(existing, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me\r\n");
    // Only existing.txt may be in the folder, so a temporary file left behind by the refused
    // export would fail here.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST(Execute, RefusesToPatchWithPhoneNumbersThatWouldShiftTheEepromOrToStandardOutput)
{
    // Neither can come from the command line; the requests are built by hand.
    namespace fs = std::filesystem;
    const velmora::testing::TempFolder temp;
    const fs::path firmware = temp / "fw.hex";
    const std::string firmwareBytes = ":0400000000308A0042\n:00000001FF\n";
    writeBytes(firmware, firmwareBytes);

    velmora::tool::Request badPhones;
    badPhones.command = Command::Patch;
    badPhones.input = firmware.string();
    badPhones.configuration.phones.phones[2] = "+7916000000";
    badPhones.configuration.phones.phones[6] = "";
    // Copied before badPhones gets its output, so both requests share the bad numbers and differ
    // only in where they would write.
    velmora::tool::Request inPlace = badPhones;
    inPlace.output = firmware.string();
    badPhones.output = (temp / "new.hex").string();
    // Keeps the default phone numbers, so the refusal can only come from the output being standard
    // output.
    velmora::tool::Request toStandardOutput;
    toStandardOutput.command = Command::Patch;
    toStandardOutput.input = firmware.string();
    toStandardOutput.output = "-";

    // The full text is compared, line end included. Position 1 is the first character: positions
    // in the message count from 1, like the phone numbers.
    const std::string phoneRefusal =
        "velmora-eeprom: patch refused, nothing written: phone 3 has a character that is not a digit at "
        "position 1 ('+'); it needs exactly 11 digits, e.g. 79101234567 (1 more phone number has a problem)\n";
    const std::pair<velmora::tool::Request, std::string> cases[] = {
        {badPhones, phoneRefusal},
        {inPlace, phoneRefusal},
        {toStandardOutput, "velmora-eeprom: patch -o -: the patched firmware goes to a file, which is read back "
                           "and checked, never to standard output; give a file name\n"},
    };
    for (const auto& [request, message] : cases) {
        SCOPED_TRACE(request.output);
        Streams streams;
        ASSERT_TRUE(streams.out && streams.err);
        EXPECT_EQ(velmora::tool::execute(request, streams.out, streams.err), 2);
        EXPECT_EQ(contentsOf(streams.out), "");
        EXPECT_EQ(contentsOf(streams.err), message);
    }
    EXPECT_FALSE(fs::exists(temp / "new.hex"));
    std::ifstream in(firmware, std::ios::binary);
    // For the in-place request the input is also the output, so this shows that the refusal left
    // the firmware as it was.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), firmwareBytes);
    // fw.hex has to be the only entry: neither new.hex nor a temporary file may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator{}), 1);
}

TEST(Execute, ImageIsPrintedEvenWithAnUnusablePhoneNumber)
{
    // The image shows what the fields hold; only the export refuses.
    velmora::tool::Request request;
    request.command = Command::Image;
    request.configuration.phones.phones[0] = "7916";
    Streams streams;
    ASSERT_TRUE(streams.out && streams.err);
    EXPECT_EQ(velmora::tool::execute(request, streams.out, streams.err), 0);
    const std::string out = contentsOf(streams.out);
    // The defaults in hex: eight delays of 14 (20), then 3C (60), 19 (25) and 78 (120), the masks
    // 00 and FE, and two recipient counts of 1. The phone 7916 takes only its own four bytes,
    // 37393136, and the next number follows at once without padding, which is the shift that makes
    // export refuse.
    EXPECT_EQ(out.rfind("14 14 14 14 14 14 14 14 3C 19 78 00 FE 01 01 37393136 3739313630303030303030 ", 0), 0u)
        << out;
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(contentsOf(streams.err), "");
}

} // namespace
