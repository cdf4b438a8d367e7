/*
 * Turns a command line into a Request and carries it out. parseCommandLine lets CLI11 sort the
 * arguments into options and raw text values, then hands the values one at a time to applySetting,
 * which finds the option in kSettings, checks the value and stores it in the Configuration. The
 * same table feeds the CLI11 options and the help, so a new setting starts there. Problems travel
 * as text: helpers return a message, and failed() adds the program name and the exit status.
 * execute() builds its bytes completely before it writes the first one.
 */
#include "app/tool/settings_options.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/atomic_file.h"
#include "phones/phone_check.h"

namespace velmora::tool {

namespace {

// ---------------------------------------------------------------------------
// The settings options

enum class Kind { ChannelDelay, Timing, Contact, Purpose, Phone, Count };

// One row of the table behind parsing, help and messages. `timing` must be set for Kind::Timing
// and `count` for Kind::Count, because applySetting uses the pointer that belongs to the kind
// without testing it. The keyed kinds leave both null and are handled in its switch.
struct SettingOption {
    std::string_view name;     // as typed, with the dashes
    std::string_view typeName; // the value's form in the help
    Kind kind;
    std::string_view what;     // the value's name in messages
    std::string_view help;
    std::uint8_t ChannelSettings::*timing = nullptr;
    unsigned PhoneSettings::*count = nullptr;
};

// The largest value of the one byte a delay is stored in; within this limit applySetting's casts
// to std::uint8_t lose nothing.
constexpr unsigned kMaxByte = 255;

// The two recipient rows pass nullptr for `timing` to reach `count`. The size is part of the type,
// so a tenth option needs it raised. The defaults quoted in the help are plain text, while the
// real ones come from a new Configuration, so a changed default has to be changed in both places.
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

// Names match exactly, dashes and case included. The pointer leads into the constant table and
// stays valid; null means the name is no setting, as with --output.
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
    // Only the kinds written as KEY=VALUE have a text. applySetting has finished with Timing and
    // Count before it asks, so they need none.
    switch (kind) {
    case Kind::ChannelDelay:
        return "expected CH=V, a channel 1 to 8 and a delay of 0 to 255 tenths of a second";
    case Kind::Contact:
        return "expected CH=nc or CH=no, a channel 1 to 8 and its contact's normal state";
    case Kind::Purpose:
        return "expected CH=tech or CH=guard, a channel 1 to 8 and its purpose";
    case Kind::Phone:
        return "expected N=NUMBER, a position 1 to 10 and a number of exactly 11 digits";
    default:
        return "";
    }
}

// The value as it can be shown inside a one-line message.
std::string shown(std::string_view value)
{
    std::string text;
    for (char c : value) {
        // The cast matters where char is signed: a byte of a UTF-8 letter such as D0h would be
        // negative there, count as below 20h and turn into '?'. Bytes from 80h up are kept;
        // control characters, line breaks included, are replaced.
        const auto byte = static_cast<unsigned char>(c);
        text += (byte < 0x20 || byte == 0x7F) ? '?' : c;
    }
    // Quoted where a bare value would be hard to see.
    if (text.empty() || text.find(' ') != std::string::npos)
        return '"' + text + '"';
    return text;
}

// Joins the parts of a refusal: "--sms-delay" and "300" give "--sms-delay 300: SMS delay must be 0
// to 255 seconds".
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
    // Text that is not all digits gets the longer wording, since the range alone would not explain
    // why "5s" or "+5" was refused.
    text += status == NumberReading::Status::NotANumber
                ? " must be a whole number in plain decimal digits, "
                : " must be ";
    text += std::to_string(min) + " to " + std::to_string(max);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

// Channel 1 is bit 0 and channel 8 is bit 7: "3=no" gives 1 << 2 = 04h. The channel must already
// be checked, because 0 would wrap the shift count round to a huge value, which is undefined.
void setBit(std::uint8_t& mask, unsigned channel, bool on)
{
    const auto bit = static_cast<std::uint8_t>(1u << (channel - 1));
    mask = on ? static_cast<std::uint8_t>(mask | bit) : static_cast<std::uint8_t>(mask & ~bit);
}

// ---------------------------------------------------------------------------
// Help texts

constexpr std::string_view kDescription =
    "Velmora EEPROM configurator: turns the settings of a Velmora GSM alarm into the Intel HEX "
    "lines that carry them into the data EEPROM area of the alarm's PIC16 firmware file.";

// Sixteen records in steps of 10h: 4200h + 15 * 10h = 42F0h.
constexpr std::string_view kExportDescription =
    "Write the HEX lines: a header line, the 16 EEPROM data records (addresses 4200h to 42F0h) "
    "and the end record :00000001FF, each line ending in CR LF, text in Windows-1251. Paste them "
    "over the last lines of the firmware's HEX file.";

// 13 + 2 + 10 * 11 = 125 bytes in all.
constexpr std::string_view kImageDescription =
    "Print the EEPROM image as hexadecimal groups, each followed by a space: the 13 channel "
    "bytes, the two recipient counts and the ten phone numbers as ASCII digit codes.";

constexpr std::string_view kOutputHelp =
    "Write the HEX lines to FILE, replacing it as a whole (on any error it stays as it was); "
    "'-' or no -o: standard output";

// Stands under the main help and under the help of both commands. The statuses are written as
// digits, so they have to be kept in step with the kExit constants. "The last one wins" holds
// because parseCommandLine applies the values in typed order.
constexpr std::string_view kRules =
    "Settings start from the defaults and each option changes one value; an option may be given "
    "more than once, the last one wins. Numbers are plain decimal digits (007 is 7): no sign, "
    "no spaces, no hex.\n"
    "Exit status: 0 done; 1 a file or standard output could not be written; 2 bad command line "
    "or settings, nothing written.";

// Lists the settings by hand because they belong to the two commands, and the main help would not
// show them otherwise.
std::string topFooter()
{
    std::string text = "Settings (both commands):\n";
    for (const SettingOption& entry : kSettings) {
        std::string head = "  ";
        head += entry.name;
        head += ' ';
        head += entry.typeName;
        text += head;
        // Pads to column 30: "  --delay CH=V" has 14 characters and gets 16 spaces. A head of 30
        // or more would run into its help text, so the help then starts on the next line, at the
        // same column.
        text += head.size() < 30 ? std::string(30 - head.size(), ' ') : std::string("\n") + std::string(30, ' ');
        text += entry.help;
        text += '\n';
    }
    text += "\nOptions of export only:\n  -o,--output FILE            ";
    text += kOutputHelp;
    text += "\n\n";
    text += kRules;
    text += "\n\nExamples:\n"
            "  velmora-eeprom export --delay 1=50 --contact 3=no --phone 1=79101234567 -o Config_EEPROM_Velmora.txt\n"
            "  velmora-eeprom image --purpose 1=tech --alarm-recipients 3\n"
            "Run 'velmora-eeprom COMMAND --help' for the options of one command.";
    return text;
}

// No variable is bound to an option: CLI11 keeps the raw text, and parseCommandLine reads it from
// results() and leaves the checks to applySetting. Each use takes one value, and TakeAll keeps the
// values of repeated uses; with TakeLast, "--delay 1=50 --delay 2=30" would lose channel 1.
void addSettingsOptions(CLI::App& command)
{
    for (const SettingOption& entry : kSettings) {
        command.add_option(std::string(entry.name))
            ->description(std::string(entry.help))
            ->type_name(std::string(entry.typeName))
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
}

// Adds the program name but no line end, so whoever prints the line has to add one, as execute()
// does.
std::string messageLine(std::string_view text)
{
    std::string line(kProgramName);
    line += ": ";
    line += text;
    return line;
}

// Fills in the status and the message only, so a failed result carries no parsed Request.
ParseResult failed(std::string_view text)
{
    ParseResult result;
    result.exitStatus = kExitUsageError;
    result.error = messageLine(text);
    return result;
}

// A single "-" does not count, because it is the name for standard output.
bool looksLikeOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

// The first argument that nobody took, an option first.
std::string firstLeftOver(const std::vector<std::string>& leftOver)
{
    for (const std::string& arg : leftOver)
        if (looksLikeOption(arg))
            return arg;
    // The list must not be empty, since front() would then be undefined; the callers test for
    // that.
    return leftOver.front();
}

// "--foo=5" is reported as "--foo", without its value. An empty `command` leaves the command out
// of the text and points to the main help instead of the command's own.
std::string leftOverProblem(const std::string& arg, std::string_view command)
{
    std::string text;
    if (looksLikeOption(arg)) {
        std::string name = arg.substr(0, arg.find('='));
        text = "unknown option '" + shown(name) + "'";
    } else {
        text = "unexpected argument '" + shown(arg) + "'";
    }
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
    // A name that is not in kSettings gets the -o text, so --output is the only other name a
    // caller may pass.
    if (const SettingOption* entry = findSetting(name))
        return std::string(entry->name) + " needs a value, " + std::string(entry->typeName) + ": " +
               std::string(entry->help);
    return "-o/--output needs a value: FILE, or - for standard output";
}

// CLI11 gives an option its value even when the next argument is another
// option ("--delay --sms-delay 5"); that is a missing value, not a strange one.
std::optional<std::string> swallowedOption(const CLI::App& command)
{
    for (const CLI::Option* option : command.parse_order()) {
        // get_name() gives the long form even when -o was typed, so one comparison covers both
        // spellings.
        const bool isOutput = option->get_name() == "--output";
        for (const std::string& value : option->results()) {
            const bool longOption = value.size() > 2 && value.compare(0, 2, "--") == 0;
            // For --output, "-" is standard output and "-5" passes as a file name, while "-x" is
            // taken for an option and the message suggests "./-x". A settings value such as "-5"
            // is not caught here; applySetting refuses it with its own message.
            const bool shortOption = value.size() > 1 && value[0] == '-' && (value[1] < '0' || value[1] > '9');
            if (longOption || (isOutput && shortOption)) {
                std::string text = missingValue(option->get_name()) + " (it was followed by " + shown(value);
                if (isOutput)
                    text += "; write ./" + shown(value) + " for a file of that name";
                return text + ")";
            }
        }
    }
    return std::nullopt;
}

} // namespace

// ---------------------------------------------------------------------------

NumberReading readNumber(std::string_view text, unsigned min, unsigned max)
{
    // A new reading has the status NotANumber, so the early returns report that; `value` is filled
    // in only together with Ok.
    NumberReading reading;
    if (text.empty())
        return reading;
    unsigned long long value = 0;
    bool tooLarge = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return reading; // NotANumber
        // Past `max` the value stops growing, so it cannot overflow however many digits follow.
        // The scan still goes on, because "99999x" has to end as NotANumber and not as OutOfRange.
        // With a max of 255, "300" goes through 3 and 30 and stops at 300.
        if (!tooLarge) {
            value = value * 10 + static_cast<unsigned>(c - '0');
            tooLarge = value > max;
        }
    }
    if (tooLarge || value < min) {
        reading.status = NumberReading::Status::OutOfRange;
        return reading;
    }
    reading.status = NumberReading::Status::Ok;
    reading.value = static_cast<unsigned>(value);
    return reading;
}

// Changes one setting, or returns a message and leaves `configuration` as it was: each store comes
// after the last check of its branch. A later call for the same channel or number overwrites the
// earlier value.
std::optional<std::string> applySetting(Configuration& configuration, std::string_view option,
                                        std::string_view value)
{
    const SettingOption* entry = findSetting(option);
    if (!entry)
        return problem(option, value, "not a settings option");

    ChannelSettings& channels = configuration.channels;
    PhoneSettings& phones = configuration.phones;

    // The kinds with a bare number: a byte's range for the delays, kMaxRecipients as the limit for
    // the counts. The table's member pointer names the field to fill, so another row of these
    // kinds needs no code here.
    if (entry->kind == Kind::Timing || entry->kind == Kind::Count) {
        const bool timing = entry->kind == Kind::Timing;
        const unsigned max = timing ? kMaxByte : static_cast<unsigned>(kMaxRecipients);
        const NumberReading reading = readNumber(value, 0, max);
        if (reading.status != NumberReading::Status::Ok)
            return problem(option, value,
                           rangeProblem(entry->what, reading.status, 0, max, timing ? "seconds" : ""));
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
    // "3=no" gives the key "3" and the setting "no". Either part may be empty: "=5" is refused for
    // its channel, and "1=" for a delay because an empty text is no number.
    const std::string_view key = value.substr(0, equals);
    const std::string_view setting = value.substr(equals + 1);

    const bool phone = entry->kind == Kind::Phone;
    const unsigned maxKey = phone ? static_cast<unsigned>(kPhoneCount) : static_cast<unsigned>(kChannelCount);
    // The lower bound of 1 keeps `index.value - 1` below from wrapping. The messages spell the
    // limits out, so they change together with kPhoneCount and kChannelCount.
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
        // Stored in tenths of a second as typed: "1=50" puts 50, that is 5 s, into element 0.
        channels.triggerDelay[index.value - 1] = static_cast<std::uint8_t>(delay.value);
        return std::nullopt;
    }
    case Kind::Contact:
        if (setting != "nc" && setting != "no")
            return problem(option, value,
                           "contact state must be nc (normally closed) or no (normally open)");
        // A set bit means normally open. "nc" clears the bit, so a later option can undo an
        // earlier one.
        setBit(channels.contactMask, index.value, setting == "no");
        return std::nullopt;
    case Kind::Purpose:
        if (setting != "tech" && setting != "guard")
            return problem(option, value, "purpose must be tech (technological) or guard");
        // Here a set bit means technological and a clear one guard.
        setBit(channels.purposeMask, index.value, setting == "tech");
        return std::nullopt;
    case Kind::Phone:
        // checkPhone gets the position as typed, counted from 1, while the array below counts from
        // 0.
        if (auto trouble = checkPhone(static_cast<int>(index.value), setting))
            return problem(option, value, describe(*trouble));
        phones.phones[index.value - 1] = std::string(setting);
        return std::nullopt;
    default:
        return problem(option, value, "not a settings option");
    }
}

// Ends in one of three ways: help text in `out`, a message in `error`, or a complete `request`.
// CLI11 reports its parse errors as exceptions, which are turned into one-line messages here. The
// first setting that is refused ends the work.
ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    CLI::App app{std::string(kDescription), std::string(kProgramName)};
    app.require_subcommand(1);
    app.footer(topFooter());
    // The same 30 columns as the padding in topFooter(), so that CLI11's entries line up with the
    // handwritten list.
    app.get_formatter()->column_width(30);
    app.set_help_flag("-h,--help", "Print this help and exit");

    CLI::App* exportCommand = app.add_subcommand("export", std::string(kExportDescription));
    addSettingsOptions(*exportCommand);
    // Only export has this option, so "image -o x" ends as an unknown option. TakeLast lets -o be
    // repeated; the last name counts.
    CLI::Option* output = exportCommand->add_option("-o,--output")
                              ->description(std::string(kOutputHelp))
                              ->type_name("FILE")
                              ->expected(1)
                              ->allow_extra_args(false)
                              ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    exportCommand->footer(std::string(kRules));

    CLI::App* imageCommand = app.add_subcommand("image", std::string(kImageDescription));
    addSettingsOptions(*imageCommand);
    imageCommand->footer(std::string(kRules));

    const std::array<CLI::App*, 2> commands{exportCommand, imageCommand};

    // This overload of parse() takes the arguments from the back of the vector, so they have to be
    // in reverse order.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // Success and the specific errors derive from CLI::ParseError, so the handler for ParseError
    // has to stay the last one.
    try {
        app.parse(reversed);
    } catch (const CLI::Success& help) {
        // A request for help arrives as an exception too. exit() writes the text to the given
        // stream and returns the status, so nothing is printed here.
        std::ostringstream out;
        std::ostringstream err;
        ParseResult result;
        result.exitStatus = app.exit(help, out, err);
        result.out = out.str();
        return result;
    } catch (const CLI::RequiredError&) {
        // The only requirement is the command.
        const std::vector<std::string> leftOver = app.remaining();
        if (leftOver.empty())
            return failed("a command is needed: export (write the HEX lines) or image (print the "
                          "EEPROM image); see 'velmora-eeprom --help'");
        // No command was recognised: "exprt" is reported as an unknown command, and "--delay 1=5"
        // alone as an unknown option.
        const std::string first = leftOver.front();
        if (looksLikeOption(first))
            return failed(leftOverProblem(first, ""));
        return failed("unknown command '" + shown(first) + "'" +
                      "; the commands are export and image; see 'velmora-eeprom --help'");
    } catch (const CLI::ExtrasError&) {
        // Looked for first, because in "--delay --sms-delay 5" the 5 is left over only since
        // --delay took "--sms-delay" as its value. "Unexpected argument '5'" would hide that
        // cause.
        for (CLI::App* command : commands)
            if (auto trouble = swallowedOption(*command))
                return failed(*trouble);
        for (CLI::App* command : commands) {
            const std::vector<std::string> leftOver = command->remaining();
            if (!leftOver.empty())
                return failed(leftOverProblem(firstLeftOver(leftOver), command->get_name()));
        }
        // Arguments typed before the command stay with the main app: "--delay 1=5 export" is
        // reported as the unknown option --delay.
        const std::vector<std::string> leftOver = app.remaining();
        if (!leftOver.empty())
            return failed(leftOverProblem(firstLeftOver(leftOver), ""));
        return failed("unexpected arguments; see 'velmora-eeprom --help'");
    } catch (const CLI::ArgumentMismatch& e) {
        // "--delay: 1 required CH=V missing": an option at the end without its value.
        const std::string text = e.what();
        // Without a colon the whole text becomes the name, which matches no option, and CLI11's
        // own words are used.
        const std::string name = text.substr(0, text.find(':'));
        if (findSetting(name) || name == "--output")
            return failed(missingValue(name));
        return failed(oneLine(text));
    } catch (const CLI::ParseError& e) {
        return failed(oneLine(e.what()));
    }

    Request request;
    // require_subcommand(1) has made sure that a command was given, so what is not export is
    // image.
    CLI::App* chosen = exportCommand->parsed() ? exportCommand : imageCommand;
    request.command = chosen == exportCommand ? Command::Export : Command::Image;
    // Needed after a successful parse as well: "export --delay --sms-delay" leaves no argument
    // over, yet --delay has no real value.
    if (auto trouble = swallowedOption(*chosen))
        return failed(*trouble);

    // Apply the settings in the order they were typed. Each option keeps its
    // values in that order, so its n-th place in the parse order is its n-th value.
    std::map<const CLI::Option*, std::size_t> used;
    for (const CLI::Option* option : chosen->parse_order()) {
        if (option == output)
            continue;
        // A new map entry starts at 0. "--delay 1=5 --sms-delay 9 --delay 1=7" reads the first
        // value of --delay, the only one of --sms-delay, then the second of --delay, so channel 1
        // ends at 7.
        const std::string& value = option->results().at(used[option]++);
        if (auto trouble = applySetting(request.configuration, option->get_name(), value))
            return failed(*trouble);
    }

    if (output->count() > 0) {
        request.output = output->results().back();
        if (request.output.empty())
            return failed("-o/--output: the file name is empty; give FILE, or - for standard output");
    }

    ParseResult result;
    result.request = std::move(request);
    return result;
}

// Returns nothing on success, otherwise the reason. The flush is part of the test: fwrite may only
// have filled the buffer, and a full disk then shows up in fflush.
std::optional<std::string> writeAll(std::FILE* stream, std::string_view bytes)
{
    // Cleared so that a code left by an earlier call is not taken for the reason. The C standard
    // does not require fwrite to set errno, hence the plain "write error" at the end.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    if (written && std::fflush(stream) == 0 && !std::ferror(stream))
        return std::nullopt;
    const int error = errno;
    return error != 0 ? std::string(std::strerror(error)) : std::string("write error");
}

// Returns the exit status. Messages go to `err` alone, so `out` receives nothing but the product
// and can be piped.
int execute(const Request& request, std::FILE* out, std::FILE* err)
{
    auto report = [err](const std::string& text) {
        const std::string line = messageLine(text) + "\n";
        std::fwrite(line.data(), 1, line.size(), err);
        std::fflush(err);
    };
    const bool toStandardOutput = request.command == Command::Image || request.output == "-";

    std::string bytes;
    const EepromOutput product = update(request.configuration);
    // The image is printed without the phone check, which applies to export alone.
    if (request.command == Command::Image) {
        bytes = product.image + "\n";
    } else {
        // Only numbers of exactly eleven digits keep every setting at its place.
        const std::vector<PhoneProblem> problems = checkPhones(request.configuration.phones);
        // applySetting has already checked the numbers typed as options; this also covers the
        // others in the Request. The first problem is described and the rest are counted, so three
        // problems give "2 more".
        if (!problems.empty()) {
            std::string text = "export refused, nothing written: " + describe(problems.front());
            if (problems.size() == 2)
                text += " (1 more phone number has a problem)";
            else if (problems.size() > 2)
                text += " (" + std::to_string(problems.size() - 1) + " more phone numbers have problems)";
            report(text);
            return kExitUsageError;
        }
        bytes = product.lines.fileBytes();
    }

    if (toStandardOutput) {
        if (auto reason = writeAll(out, bytes)) {
            report("cannot write to standard output: " + *reason);
            return kExitIoError;
        }
        return kExitOk;
    }
    if (auto failure = writeFileAtomically(request.output, bytes)) {
        report(failure->message());
        return kExitIoError;
    }
    return kExitOk;
}

} // namespace velmora::tool
