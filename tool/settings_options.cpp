/*
 * Turns the command line into a request and carries the request out. parseCommandLine lets CLI11
 * sort the arguments into commands and raw text values, rewrites its errors as one-line messages,
 * and passes the command found to requestOf, which checks the file names, reads the --from file
 * and applies the settings in the order typed. execute then runs the command and returns its exit
 * status. The --from file is read during parsing, but output files are written only by execute.
 */
#include "tool/settings_options.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include <CLI/CLI.hpp>

#include "files/atomic_file.h"
#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "tool/settings_text.h"
#include "phones/phone_check.h"

namespace velmora::tool {

namespace {

// ---------------------------------------------------------------------------
// The settings options

enum class Kind { ChannelDelay, Timing, Contact, Purpose, Phone, Count };

// One row of the settings table, with texts that are views of string literals. A Timing row must
// have `timing` set and a Count row `count`, since applySetting writes through that pointer
// without testing it; the other kinds use neither.
struct SettingOption {
    std::string_view name;     // as typed, with the dashes
    std::string_view typeName; // the value's form in the help
    Kind kind;
    std::string_view what;     // the value's name in messages
    std::string_view help;
    std::uint8_t ChannelSettings::*timing = nullptr;
    unsigned PhoneSettings::*count = nullptr;
};

// The delays are std::uint8_t fields, so a checked value up to this limit survives the cast.
constexpr unsigned kMaxByte = 255;

// The help, the CLI11 options and applySetting all read this table. Ranges and defaults are typed
// into the texts, so a changed limit or default must be changed here too. The Count rows pass
// nullptr for `timing` to reach `count`, the last field.
const std::array<SettingOption, 9> kSettings{{
    {"--delay", "CH=V", Kind::ChannelDelay, "delay",
     "Trigger delay of channel CH (1 to 8): V tenths of a second, 0 to 255 (default 20, i.e. 2 s)"},
    {"--arming-delay", "V", Kind::Timing, "arming delay",
     "Arming delay: V seconds, 0 to 255 (default 60)", &ChannelSettings::armingDelay},
    {"--sms-delay", "V", Kind::Timing, "SMS delay",
     "Delay before an SMS is sent: V seconds, 0 to 255 (default 25)", &ChannelSettings::smsDelay},
    {"--relay-off-delay", "V", Kind::Timing, "relay off delay",
     "Time until the alarm relay switches off: V seconds, 0 to 255 (default 120)",
     &ChannelSettings::relayOffDelay},
    {"--contact", "CH=nc|no", Kind::Contact, "contact state",
     "Normal state of the contact of channel CH (1 to 8): nc = normally closed, "
     "no = normally open (default nc on every channel)"},
    {"--purpose", "CH=tech|guard", Kind::Purpose, "purpose",
     "Purpose of channel CH (1 to 8): tech = technological, guard = guard "
     "(default guard on channel 1, tech on channels 2 to 8)"},
    {"--phone", "N=NUMBER", Kind::Phone, "phone number",
     "SMS recipient number N (1 to 10): exactly 11 digits, country code without '+', "
     "e.g. 79101234567 (default 79160000000 for all ten)"},
    {"--alarm-recipients", "V", Kind::Count, "alarm recipient count",
     "How many numbers, from number 1 on, receive the SMS about triggered alarm channels: "
     "0 to 10 (default 1)",
     nullptr, &PhoneSettings::alarmRecipients},
    {"--power-recipients", "V", Kind::Count, "power recipient count",
     "How many numbers, from number 1 on, receive the SMS about loss of external power and "
     "about arming and disarming: 0 to 10 (default 1)",
     nullptr, &PhoneSettings::powerArmRecipients},
}};

// The name has to match in full, dashes included. Null also tells the callers that an option such
// as --from or --output is not a setting.
const SettingOption* findSetting(std::string_view name)
{
    for (const SettingOption& entry : kSettings)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// What a keyed option expects, for a value without '='.
std::string_view expectedForm(Kind kind)
{
    switch (kind) {
    case Kind::ChannelDelay:
        return "expected CH=V, a channel 1 to 8 and a delay of 0 to 255 tenths of a second";
    case Kind::Contact:
        return "expected CH=nc or CH=no, a channel 1 to 8 and its contact's normal state";
    case Kind::Purpose:
        return "expected CH=tech or CH=guard, a channel 1 to 8 and its purpose";
    case Kind::Phone:
        return "expected N=NUMBER, a position 1 to 10 and a number of exactly 11 digits";
    // applySetting deals with Timing and Count before it asks for a form, so these kinds need no
    // text.
    default:
        return "";
    }
}

// The value as it can be shown inside a one-line message.
std::string shown(std::string_view value)
{
    std::string text;
    for (char c : value) {
        // A plain char may be signed, and bytes from 0x80 up would then compare as below 0x20. As
        // unsigned they are kept, so a file name in UTF-8 stays readable while control characters
        // become '?'.
        const auto byte = static_cast<unsigned char>(c);
        text += (byte < 0x20 || byte == 0x7F) ? '?' : c;
    }
    // Quoted where a bare value would be hard to see.
    if (text.empty() || text.find(' ') != std::string::npos)
        return '"' + text + '"';
    return text;
}

// The shape is option, value, colon, reason, as in "--delay 9=10: channel must be 1 to 8".
std::string problem(std::string_view option, std::string_view value, std::string_view what)
{
    std::string text(option);
    text += ' ';
    text += shown(value);
    text += ": ";
    text += what;
    return text;
}

// "must be 0 to 255 seconds" or the plain-digits variant.
std::string rangeProblem(std::string_view what, NumberReading::Status status, unsigned min,
                         unsigned max, std::string_view unit)
{
    std::string text(what);
    // Text that is no number gets the hint about plain digits; a number outside the limits gets
    // only the range, such as "SMS delay must be 0 to 255 seconds".
    text += status == NumberReading::Status::NotANumber
                ? " must be a whole number in plain decimal digits, "
                : " must be ";
    text += std::to_string(min) + " to " + std::to_string(max);
    // Recipient counts pass an empty unit, which must not leave a space at the end of the line.
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

void setBit(std::uint8_t& mask, unsigned channel, bool on)
{
    // Channel 1 is bit 0, so `channel` has to be 1 to 8. Channel 3 gives 0x04: setting it in 0x00
    // makes 0x04, clearing it in 0xFE makes 0xFA.
    const auto bit = static_cast<std::uint8_t>(1u << (channel - 1));
    mask = on ? static_cast<std::uint8_t>(mask | bit) : static_cast<std::uint8_t>(mask & ~bit);
}

// ---------------------------------------------------------------------------
// Help texts

constexpr std::string_view kDescription =
    "Velmora EEPROM configurator: turns the settings of a Velmora GSM alarm into the Intel HEX "
    "lines that carry them into the data EEPROM area of the alarm's PIC16 firmware file, writes "
    "them straight into a firmware file, and shows the settings a HEX file holds.";

constexpr std::string_view kExportDescription =
    "Write the HEX lines: a header line, the 16 EEPROM data records (addresses 4200h to 42F0h) "
    "and the end record :00000001FF, each line ending in CR LF, text in Windows-1251. Paste them "
    "over the last lines of the firmware's HEX file.";

constexpr std::string_view kImageDescription =
    "Print the EEPROM image as hexadecimal groups, each followed by a space: the 13 channel "
    "bytes, the two recipient counts and the ten phone numbers as ASCII digit codes.";

constexpr std::string_view kShowDescription =
    "Print the settings held in the EEPROM area (4200h to 42FFh) of the HEX file FILE: a file "
    "written by export, a firmware file or an EEPROM read-back. A table for people, or with "
    "--json one JSON object on one line.";

constexpr std::string_view kPatchDescription =
    "Write a copy of the firmware HEX file FIRMWARE whose EEPROM area (4200h to 42FFh) holds the "
    "settings; every other byte, the line ends and the addressing stay the firmware's own. The "
    "copy is read back and checked before it takes the place of the output file, which may be "
    "FIRMWARE itself.";

constexpr std::string_view kOutputHelp =
    "Write the HEX lines to FILE, replacing it as a whole (on any error it stays as it was); "
    "'-' or no -o: standard output";

constexpr std::string_view kPatchOutputHelp =
    "Write the patched firmware to FILE (required, and not '-': the file is read back and "
    "checked), replacing it as a whole only once the check passes";

constexpr std::string_view kFromHelp =
    "Start from the settings held in the HEX file FILE (written by export, a firmware file or an "
    "EEPROM read-back) instead of the defaults; the settings options apply on top";

constexpr std::string_view kInputHelp = "The HEX file to read";
constexpr std::string_view kFirmwareHelp = "The firmware HEX file to take the program from";
constexpr std::string_view kJsonHelp = "Print one JSON object on one line instead of the table";

constexpr std::string_view kSettingsRules =
    "Settings start from the defaults, or from the file given with --from wherever it stands, and "
    "each option changes one value; an option may be given more than once, the last one wins. "
    "Numbers are plain decimal digits (007 is 7): no sign, no spaces, no hex.";

constexpr std::string_view kExitRules =
    "Exit status: 0 done; 1 a file or standard output could not be written; 2 bad command line, "
    "settings or input file, nothing written.";

// The common footer of export, image and patch, also placed inside the program's own help.
std::string rules()
{
    return std::string(kSettingsRules) + "\n" + std::string(kExitRules);
}

// "  --name VALUE" and its help, the help starting at column 30.
std::string helpRow(std::string_view head, std::string_view help)
{
    std::string text = "  ";
    text += head;
    // "-o,--output FILE (export)" makes a row of 27 characters and gets 3 spaces. The 30 has to
    // agree with the column_width calls below, or these rows would not line up with those CLI11
    // lays out.
    text += text.size() < 30 ? std::string(30 - text.size(), ' ') : "\n" + std::string(30, ' ');
    text += help;
    text += '\n';
    return text;
}

// The options belong to the commands, so the program's own help would not list them; this footer
// spells them out. The settings rows come from kSettings, the rest are added one by one.
std::string topFooter()
{
    std::string text = "Settings (export, image and patch):\n";
    text += helpRow("--from FILE", kFromHelp);
    for (const SettingOption& entry : kSettings)
        text += helpRow(std::string(entry.name) + " " + std::string(entry.typeName), entry.help);
    text += "\nOutput:\n";
    text += helpRow("-o,--output FILE (export)", kOutputHelp);
    text += helpRow("-o,--output FILE (patch)", kPatchOutputHelp);
    text += "\nOptions of show:\n";
    text += helpRow("--json", kJsonHelp);
    text += '\n';
    text += rules();
    text += "\n\nExamples:\n"
            "  velmora-eeprom export --delay 1=50 --contact 3=no --phone 1=79101234567 -o Config_EEPROM_Velmora.txt\n"
            "  velmora-eeprom image --purpose 1=tech --alarm-recipients 3\n"
            "  velmora-eeprom show Config_EEPROM_Velmora.txt\n"
            "  velmora-eeprom patch Velmora.hex --from Config_EEPROM_Velmora.txt --phone 2=79107654321 -o Velmora_new.hex\n"
            "Run 'velmora-eeprom COMMAND --help' for the options of one command.";
    return text;
}

CLI::Option* addSettingsOptions(CLI::App& command)
{
    // No variable is bound, so CLI11 keeps the values as text and the checks stay here. One value
    // per use stops an option from taking the arguments after it. TakeAll keeps repeated values:
    // applySettings needs each of them, and takeSettingsFile has to notice a second --from.
    CLI::Option* from = command.add_option("--from")
                            ->description(std::string(kFromHelp))
                            ->type_name("FILE")
                            ->expected(1)
                            ->allow_extra_args(false)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    for (const SettingOption& entry : kSettings) {
        command.add_option(std::string(entry.name))
            ->description(std::string(entry.help))
            ->type_name(std::string(entry.typeName))
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    // Only --from is handed back; the settings options are found again through the parse order.
    return from;
}

// A usage line written out, for commands whose required file CLI11 would
// show in brackets (the file is checked here, for a message of our own).
class FixedUsage : public CLI::Formatter {
public:
    // This formatter replaces the one the command would share with the program, so the column
    // width has to be set again.
    explicit FixedUsage(std::string usage) : usage_(std::move(usage)) { column_width(30); }
    // Both parameters are ignored: the usage line is the fixed text, whatever options the command
    // has.
    std::string make_usage(const CLI::App*, std::string) const override { return "Usage: " + usage_ + "\n"; }

private:
    std::string usage_;
};

CLI::Option* addOutputOption(CLI::App& command, std::string_view help)
{
    // TakeLast accepts a repeated -o and lets the last one win, where CLI11's default would refuse
    // it.
    return command.add_option("-o,--output")
        ->description(std::string(help))
        ->type_name("FILE")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

CLI::Option* addFileArgument(CLI::App& command, std::string_view name, std::string_view help)
{
    // A name without dashes makes this a positional argument. It is not marked as required, so a
    // missing file reaches takeInput, which has its own message for it.
    return command.add_option(std::string(name))
        ->description(std::string(help))
        ->type_name("")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::string messageLine(std::string_view text)
{
    std::string line(kProgramName);
    line += ": ";
    line += text;
    return line;
}

// Packs a problem as a result with the usage status and the finished message; the request is left
// unfilled.
ParseResult failed(std::string_view text)
{
    ParseResult result;
    result.exitStatus = kExitUsageError;
    result.error = messageLine(text);
    return result;
}

bool looksLikeOption(const std::string& arg)
{
    // A lone "-" does not count, because it is the name for standard output.
    return arg.size() > 1 && arg[0] == '-';
}

// The first argument that nobody took, an option first.
std::string firstLeftOver(const std::vector<std::string>& leftOver)
{
    // An unknown option is usually the better clue: for the left-over arguments "x" and "--bogus"
    // the message names "--bogus". The list must not be empty, as front is taken when no option is
    // found.
    for (const std::string& arg : leftOver)
        if (looksLikeOption(arg))
            return arg;
    return leftOver.front();
}

std::string leftOverProblem(const std::string& arg, std::string_view command)
{
    std::string text;
    if (looksLikeOption(arg)) {
        // Only the name is shown: "--colour=red" is reported as '--colour'. Without '=' the whole
        // argument is taken.
        std::string name = arg.substr(0, arg.find('='));
        text = "unknown option '" + shown(name) + "'";
    } else {
        text = "unexpected argument '" + shown(arg) + "'";
    }
    // An empty command means the argument was left at the program's level, so the message points
    // to the program's help instead of a command's.
    if (!command.empty()) {
        text += " for ";
        text += command;
    }
    text += "; see '";
    text += kProgramName;
    if (!command.empty()) {
        text += ' ';
        text += command;
    }
    text += " --help'";
    return text;
}

// One line from whatever CLI11 said.
std::string oneLine(std::string text)
{
    // CLI11's texts may run over several lines, while a message here has to be one. Line ends
    // become spaces, and those left at the end are cut off.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// "--delay needs a value, CH=V: ..." for an option given without its value.
std::string missingValue(std::string_view name)
{
    // A settings option answers with its own form and help line from the table. A name that is
    // neither a setting nor --from is answered as -o/--output.
    if (const SettingOption* entry = findSetting(name))
        return std::string(entry->name) + " needs a value, " + std::string(entry->typeName) + ": " +
               std::string(entry->help);
    if (name == "--from")
        return "--from needs a value: FILE, the HEX file whose settings to start from";
    return "-o/--output needs a value: FILE, or - for standard output";
}

// A patched firmware is checked by reading the written file back.
std::string patchToStandardOutput()
{
    return "patch -o -: the patched firmware goes to a file, which is read back and checked, never to "
           "standard output; give a file name";
}

// The options whose value is a file name.
bool takesFileName(std::string_view name)
{
    // CLI11 names an option by its long form, so one typed as -o is found here as --output.
    return name == "--output" || name == "--from";
}

// CLI11 gives an option its value even when the next argument is another
// option ("--delay --sms-delay 5"); that is a missing value, not a strange one.
std::optional<std::string> swallowedOption(const CLI::App& command)
{
    // An option typed several times appears several times in the parse order and is then checked
    // again, which changes nothing.
    for (const CLI::Option* option : command.parse_order()) {
        const bool fileName = takesFileName(option->get_name());
        for (const std::string& value : option->results()) {
            // "--" alone is too short to count as a long option.
            const bool longOption = value.size() > 2 && value.compare(0, 2, "--") == 0;
            // The short form matters for file names only: "-o -x" is taken as a missing value,
            // while "-" and "-5" pass as names. A setting such as "--delay -5" goes on to
            // applySetting, which gives the reason.
            const bool shortOption = value.size() > 1 && value[0] == '-' && (value[1] < '0' || value[1] > '9');
            if (longOption || (fileName && shortOption)) {
                std::string text = missingValue(option->get_name()) + " (it was followed by " + shown(value);
                if (fileName)
                    text += "; write ./" + shown(value) + " for a file of that name";
                return text + ")";
            }
        }
    }
    return std::nullopt;
}

// Each command with the options it has; null where it has not.
struct CommandLine {
    Command command;
    // This app and the options below belong to the CLI::App inside parseCommandLine, so a
    // CommandLine must not be used after that function returns.
    CLI::App* app;
    CLI::Option* from = nullptr;
    CLI::Option* output = nullptr;
    CLI::Option* input = nullptr;
    CLI::Option* json = nullptr;
};

// The file a command reads, a problem when it is missing or empty.
std::optional<std::string> takeInput(const CommandLine& line, Request& request)
{
    if (!line.input)
        return std::nullopt;
    // Only show and patch have an input, so two messages are enough.
    if (line.input->count() == 0)
        return line.command == Command::Show
                   ? "show needs the HEX file to read: velmora-eeprom show FILE [--json]"
                   : "patch needs the firmware HEX file: velmora-eeprom patch FIRMWARE -o FILE [settings options]";
    request.input = line.input->results().back();
    // An empty argument counts as given, so it passes the test above and needs a check of its own.
    if (request.input.empty())
        return line.app->get_name() + " " + line.input->get_name() + ": the file name is empty";
    return std::nullopt;
}

// The file a command writes; export's "-" is standard output, patch has to have a file.
std::optional<std::string> takeOutput(const CommandLine& line, Request& request)
{
    if (!line.output)
        return std::nullopt;
    const bool patch = line.command == Command::Patch;
    // Without -o, export keeps the output the request started with, while patch has to be told
    // where to write.
    if (line.output->count() == 0)
        return patch ? std::optional<std::string>("patch needs -o FILE, the file to write the patched firmware to "
                                                  "(it may be FIRMWARE itself)")
                     : std::nullopt;
    request.output = line.output->results().back();
    if (request.output.empty())
        return patch ? "-o/--output: the file name is empty; give the file to write the patched firmware to"
                     : "-o/--output: the file name is empty; give FILE, or - for standard output";
    if (patch && request.output == "-")
        return patchToStandardOutput();
    return std::nullopt;
}

// The settings from the --from file, read once, wherever --from stands.
std::optional<std::string> takeSettingsFile(const CommandLine& line, Request& request)
{
    if (!line.from || line.from->count() == 0)
        return std::nullopt;
    // Taking the last file silently would drop the settings of the first, so a second --from is
    // refused.
    if (line.from->count() > 1)
        return "--from can be given once: the settings start from one file";
    const std::string& path = line.from->results().front();
    if (path.empty())
        return "--from: the file name is empty; give the HEX file whose settings to start from";
    // Reading here means that a file that cannot be used ends the run with the usage status before
    // any command starts.
    SettingsFileReading reading = readSettingsFile(path);
    if (reading.error)
        return reading.error->message();
    // This replaces the whole configuration, so it has to happen before the typed settings are
    // applied.
    request.configuration = reading.configuration;
    return std::nullopt;
}

// Applies the settings options in the order they were typed. Each option
// keeps its values in that order, so its n-th place in the parse order is its
// n-th value.
std::optional<std::string> applySettings(const CommandLine& line, Configuration& configuration)
{
    // Counts how many values of each option have been used; a new entry starts at zero. With
    // "--delay 1=5 --sms-delay 9 --delay 2=7" the second --delay finds the count at 1 and so takes
    // "2=7".
    std::map<const CLI::Option*, std::size_t> used;
    for (const CLI::Option* option : line.app->parse_order()) {
        // The parse order also holds the files, --from and --output, which are dealt with
        // elsewhere.
        if (!findSetting(option->get_name()))
            continue;
        const std::string& value = option->results().at(used[option]++);
        // Stops at the first problem. Options before it have already changed the configuration,
        // but requestOf then returns a failure and drops the request.
        if (auto trouble = applySetting(configuration, option->get_name(), value))
            return trouble;
    }
    return std::nullopt;
}

// The request of the command that was parsed: its files, then its settings,
// from the --from file with the options on top.
ParseResult requestOf(const CommandLine& line)
{
    Request request;
    request.command = line.command;
    // Looked for first: a swallowed option would otherwise be taken as a file name or a bad number
    // and give a misleading message. Each later step runs only while there is no problem, so the
    // user sees the first one.
    std::optional<std::string> trouble = swallowedOption(*line.app);
    if (!trouble)
        trouble = takeInput(line, request);
    if (!trouble)
        trouble = takeOutput(line, request);
    if (!trouble)
        trouble = takeSettingsFile(line, request);
    // Comes after the settings file, so that the typed options win over the values from it.
    if (!trouble)
        trouble = applySettings(line, request.configuration);
    if (trouble)
        return failed(*trouble);
    request.json = line.json && line.json->count() > 0;

    ParseResult result;
    result.request = std::move(request);
    return result;
}

} // namespace

// ---------------------------------------------------------------------------

NumberReading readNumber(std::string_view text, unsigned min, unsigned max)
{
    NumberReading reading;
    // An empty text is no number: the reading goes back with the status it started with.
    if (text.empty())
        return reading;
    unsigned long long value = 0;
    bool tooLarge = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return reading; // NotANumber
        // Once the value is over the limit it is no longer added up, so a long row of digits
        // cannot overflow. The loop still runs to the end, because a later letter makes the whole
        // text NotANumber and not OutOfRange.
        if (!tooLarge) {
            value = value * 10 + static_cast<unsigned>(c - '0');
            // With a limit of 255, "300" passes through 3 and 30 and is marked at 300; "007" ends
            // as 7.
            tooLarge = value > max;
        }
    }
    // "0" for a channel, where the minimum is 1, ends here as OutOfRange.
    if (tooLarge || value < min) {
        reading.status = NumberReading::Status::OutOfRange;
        return reading;
    }
    reading.status = NumberReading::Status::Ok;
    reading.value = static_cast<unsigned>(value);
    return reading;
}

std::optional<std::string> applySetting(Configuration& configuration, std::string_view option,
                                        std::string_view value)
{
    // Each check below returns before the assignment it guards, so a refused value leaves the
    // configuration as it was.
    const SettingOption* entry = findSetting(option);
    if (!entry)
        return problem(option, value, "not a settings option");

    ChannelSettings& channels = configuration.channels;
    PhoneSettings& phones = configuration.phones;

    if (entry->kind == Kind::Timing || entry->kind == Kind::Count) {
        const bool timing = entry->kind == Kind::Timing;
        // Timings may fill a byte; counts stop at the number of recipients.
        const unsigned max = timing ? kMaxByte : static_cast<unsigned>(kMaxRecipients);
        const NumberReading reading = readNumber(value, 0, max);
        if (reading.status != NumberReading::Status::Ok)
            return problem(option, value,
                           rangeProblem(entry->what, reading.status, 0, max, timing ? "seconds" : ""));
        // The member pointer in the table row picks the field, so a new timing or count needs only
        // a row, not a branch.
        if (timing)
            channels.*(entry->timing) = static_cast<std::uint8_t>(reading.value);
        else
            phones.*(entry->count) = reading.value;
        return std::nullopt;
    }

    // The keyed options: KEY=VALUE, split at the first '='.
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos)
        return problem(option, value, expectedForm(entry->kind));
    // "3=25" is split into "3" and "25"; a later '=' would stay in the setting and fail its check.
    const std::string_view key = value.substr(0, equals);
    const std::string_view setting = value.substr(equals + 1);

    const bool phone = entry->kind == Kind::Phone;
    const unsigned maxKey = phone ? static_cast<unsigned>(kPhoneCount) : static_cast<unsigned>(kChannelCount);
    // Key first, then setting: "9=999" is answered with the channel range. The lower bound of 1
    // also keeps the `index.value - 1` below from wrapping.
    const NumberReading index = readNumber(key, 1, maxKey);
    if (index.status != NumberReading::Status::Ok)
        return problem(option, value,
                       phone ? "phone position must be 1 to 10" : "channel must be 1 to 8");

    switch (entry->kind) {
    case Kind::ChannelDelay: {
        const NumberReading delay = readNumber(setting, 0, kMaxByte);
        if (delay.status != NumberReading::Status::Ok)
            return problem(option, value,
                           rangeProblem(entry->what, delay.status, 0, kMaxByte, "tenths of a second"));
        channels.triggerDelay[index.value - 1] = static_cast<std::uint8_t>(delay.value);
        return std::nullopt;
    }
    case Kind::Contact:
        if (setting != "nc" && setting != "no")
            return problem(option, value,
                           "contact state must be nc (normally closed) or no (normally open)");
        // "no" sets the bit and "nc" clears it: "3=no" turns a mask of 0x00 into 0x04.
        setBit(channels.contactMask, index.value, setting == "no");
        return std::nullopt;
    case Kind::Purpose:
        if (setting != "tech" && setting != "guard")
            return problem(option, value, "purpose must be tech (technological) or guard");
        // "tech" is the set bit and "guard" the clear one, so "1=tech" turns 0xFE into 0xFF.
        setBit(channels.purposeMask, index.value, setting == "tech");
        return std::nullopt;
    case Kind::Phone:
        // The position goes along with the number so that the problem can be tied to its place in
        // the list.
        if (auto trouble = checkPhone(static_cast<int>(index.value), setting))
            return problem(option, value, describe(*trouble));
        phones.phones[index.value - 1] = std::string(setting);
        return std::nullopt;
    // Timing and Count were answered above; this keeps a return on every path of the switch.
    default:
        return problem(option, value, "not a settings option");
    }
}

ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    CLI::App app{std::string(kDescription), std::string(kProgramName)};
    // Exactly one command has to be given. CLI11 reports a missing one as RequiredError, which is
    // handled below.
    app.require_subcommand(1);
    app.footer(topFooter());
    app.get_formatter()->column_width(30);
    // Set before the commands are added, because CLI11 copies the help flag and the formatter to a
    // subcommand when it is created.
    app.set_help_flag("-h,--help", "Print this help and exit");

    CommandLine exportLine{Command::Export, app.add_subcommand("export", std::string(kExportDescription))};
    exportLine.from = addSettingsOptions(*exportLine.app);
    exportLine.output = addOutputOption(*exportLine.app, kOutputHelp);
    // A subcommand starts with the program's footer, so each command sets its own in its place.
    exportLine.app->footer(rules());

    CommandLine imageLine{Command::Image, app.add_subcommand("image", std::string(kImageDescription))};
    imageLine.from = addSettingsOptions(*imageLine.app);
    imageLine.app->footer(rules());

    CommandLine showLine{Command::Show, app.add_subcommand("show", std::string(kShowDescription))};
    showLine.input = addFileArgument(*showLine.app, "FILE", kInputHelp);
    showLine.json = showLine.app->add_flag("--json")->description(std::string(kJsonHelp));
    showLine.app->footer(std::string(kExitRules));
    showLine.app->formatter(std::make_shared<FixedUsage>("velmora-eeprom show FILE [--json]"));

    CommandLine patchLine{Command::Patch, app.add_subcommand("patch", std::string(kPatchDescription))};
    patchLine.input = addFileArgument(*patchLine.app, "FIRMWARE", kFirmwareHelp);
    patchLine.from = addSettingsOptions(*patchLine.app);
    patchLine.output = addOutputOption(*patchLine.app, kPatchOutputHelp);
    patchLine.app->footer(rules());
    patchLine.app->formatter(std::make_shared<FixedUsage>(
        "velmora-eeprom patch FIRMWARE -o FILE [--from FILE] [settings options]"));

    // The entries are copies, so the option pointers have to be filled in before this line; one
    // set later would be missing here.
    const std::array<CommandLine, 4> commands{exportLine, imageLine, showLine, patchLine};

    // CLI11 expects the arguments in a vector last one first, without the program's name.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::Success& help) {
        // --help arrives as an exception of type Success. Its text goes to a string, so the caller
        // decides where to print it. The special exceptions are caught before ParseError, their
        // common base, which would otherwise take them all.
        std::ostringstream out;
        std::ostringstream err;
        ParseResult result;
        result.exitStatus = app.exit(help, out, err);
        result.out = out.str();
        return result;
    } catch (const CLI::RequiredError&) {
        // The only requirement is the command.
        const std::vector<std::string> leftOver = app.remaining();
        // Nothing left over means that no command was typed at all; otherwise the first argument
        // left is the one that was not recognised as a command.
        if (leftOver.empty())
            return failed("a command is needed: export (write the HEX lines), image (print the EEPROM "
                          "image), show (print the settings a HEX file holds) or patch (write the settings into a "
                          "firmware file); see 'velmora-eeprom --help'");
        const std::string first = leftOver.front();
        if (looksLikeOption(first))
            return failed(leftOverProblem(first, ""));
        return failed("unknown command '" + shown(first) + "'" +
                      "; the commands are export, image, show and patch; see 'velmora-eeprom --help'");
    } catch (const CLI::ExtrasError&) {
        // In "export --delay --sms-delay 5" the 5 is left over only because --delay took the next
        // option as its value. The missing value is the real problem, so it is looked for before
        // the left-over arguments are named.
        for (const CommandLine& line : commands)
            if (auto trouble = swallowedOption(*line.app))
                return failed(*trouble);
        for (const CommandLine& line : commands) {
            // Arguments left inside a command are reported with that command's name and help;
            // those at the program's level follow below.
            const std::vector<std::string> leftOver = line.app->remaining();
            if (!leftOver.empty())
                return failed(leftOverProblem(firstLeftOver(leftOver), line.app->get_name()));
        }
        const std::vector<std::string> leftOver = app.remaining();
        if (!leftOver.empty())
            return failed(leftOverProblem(firstLeftOver(leftOver), ""));
        return failed("unexpected arguments; see 'velmora-eeprom --help'");
    } catch (const CLI::ArgumentMismatch& e) {
        // "--delay: 1 required CH=V missing": an option at the end without its value.
        const std::string text = e.what();
        // The option's name is the part of CLI11's message before the first ':'. If it is not a
        // known name, the message is passed on as one line.
        const std::string name = text.substr(0, text.find(':'));
        if (findSetting(name) || takesFileName(name))
            return failed(missingValue(name));
        return failed(oneLine(text));
    } catch (const CLI::ParseError& e) {
        return failed(oneLine(e.what()));
    }

    // require_subcommand lets one command through, and the loop finds it; the first entry is only
    // a starting value.
    const CommandLine* chosen = &commands.front();
    for (const CommandLine& line : commands)
        if (line.app->parsed())
            chosen = &line;
    return requestOf(*chosen);
}

std::optional<std::string> writeAll(std::FILE* stream, std::string_view bytes)
{
    // errno may still hold an error from an earlier call, which must not be reported as the reason
    // for this one.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // A successful fwrite may have filled only the buffer, so the flush and the stream's error
    // flag decide whether the bytes really went out.
    if (written && std::fflush(stream) == 0 && !std::ferror(stream))
        return std::nullopt;
    const int error = errno;
    // errno can still be zero after a failure, and then a general text is given.
    return error != 0 ? std::string(std::strerror(error)) : std::string("write error");
}

namespace {

void report(std::FILE* err, const std::string& text)
{
    // The line is put together first and goes out in a single write. A failure here is ignored, as
    // there is no other place to report it.
    const std::string line = messageLine(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), err);
    std::fflush(err);
}

// The shared end of the commands that print: writes the bytes, reports a failure on `err`, and
// turns the outcome into the exit status.
int printed(std::string_view bytes, std::FILE* out, std::FILE* err)
{
    if (auto reason = writeAll(out, bytes)) {
        report(err, "cannot write to standard output: " + *reason);
        return kExitIoError;
    }
    return kExitOk;
}

// Only numbers of exactly eleven digits keep every setting at its place:
// "export refused, nothing written: phone 3 is empty; ...".
std::optional<std::string> phoneRefusal(const PhoneSettings& phones, std::string_view command)
{
    // The namespace has to be written out: this function hides the one of the same name outside,
    // which gives the reason alone.
    if (auto reason = velmora::phoneRefusal(phones))
        return std::string(command) + " refused, nothing written: " + *reason;
    return std::nullopt;
}

int runImage(const Request& request, std::FILE* out, std::FILE* err)
{
    // Phone numbers are not checked here; only export and patch call phoneRefusal.
    return printed(update(request.configuration).image + "\n", out, err);
}

int runExport(const Request& request, std::FILE* out, std::FILE* err)
{
    // Checked before any output, so a refusal leaves an existing file untouched. Bad settings end
    // with the usage status, a failed write below with the I/O status.
    if (auto refusal = phoneRefusal(request.configuration.phones, "export")) {
        report(err, *refusal);
        return kExitUsageError;
    }
    const std::string bytes = update(request.configuration).lines.fileBytes();
    if (request.output == "-")
        return printed(bytes, out, err);
    if (auto failure = writeFileAtomically(request.output, bytes)) {
        report(err, failure->message());
        return kExitIoError;
    }
    return kExitOk;
}

int runShow(const Request& request, std::FILE* out, std::FILE* err)
{
    const SettingsFileReading reading = readSettingsFile(request.input);
    // A file that cannot be read is treated as bad input, so this is the usage status and not the
    // I/O one.
    if (reading.error) {
        report(err, reading.error->message());
        return kExitUsageError;
    }
    return printed(request.json ? settingsJson(reading.configuration) : settingsTable(reading.configuration),
                   out, err);
}

int runPatch(const Request& request, std::FILE* err)
{
    // Checked again although the command line refuses it too, because here "-" would be taken as
    // an ordinary file name.
    if (request.output == "-") {
        report(err, patchToStandardOutput());
        return kExitUsageError;
    }
    if (auto refusal = phoneRefusal(request.configuration.phones, "patch")) {
        report(err, *refusal);
        return kExitUsageError;
    }
    // A firmware that cannot be read is bad input; an output that cannot be written is not.
    const HexFileReading firmware = readHexFile(request.input);
    if (firmware.error) {
        report(err, firmware.error->message());
        return kExitUsageError;
    }
    // The firmware has been read before anything is written, so the output may be the input file
    // itself.
    if (auto failure = writePatchedFirmware(firmware.contents, request.output, request.configuration)) {
        report(err, failure->message());
        return kExitIoError;
    }
    return kExitOk;
}

} // namespace

int execute(const Request& request, std::FILE* out, std::FILE* err)
{
    switch (request.command) {
    case Command::Image:
        return runImage(request, out, err);
    case Command::Show:
        return runShow(request, out, err);
    case Command::Patch:
        // Patch gets no output stream, because its result goes to a file and only problems are
        // reported.
        return runPatch(request, err);
    case Command::Export:
    // Any value not named above is run as an export.
    default:
        return runExport(request, out, err);
    }
}

} // namespace velmora::tool
