#include "tool/command_line.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <sstream>

#include <CLI/CLI.hpp>

#include "sheet/settings_sheet.h"
#include "tool/help_text.h"
#include "tool/setting_options.h"
#include "velmora_version.h"

namespace velmora::tool {

namespace {

// Each command with the options it has; null where it has not.
struct CommandLine {
    Command command;
    CLI::App* app;
    CLI::Option* from = nullptr;
    CLI::Option* output = nullptr;
    CLI::Option* input = nullptr;
    CLI::Option* secondInput = nullptr; // diff's B
    CLI::Option* site = nullptr;
    CLI::Option* json = nullptr;
};

using CommandLines = std::array<CommandLine, 6>;

ParseResult failed(std::string_view text)
{
    ParseResult result;
    result.exitStatus = kExitUsageError;
    result.error = messageLine(text);
    return result;
}

// CLI11's help rows and their help column, without its REQUIRED marker:
// the usage line and the option's own help say what is required.
void useHelpLayout(CLI::FormatterBase& formatter)
{
    formatter.column_width(kHelpColumn);
    formatter.label("REQUIRED", "");
}

// The usage line of show and patch written out as people type it; CLI11
// would write "velmora-eeprom show [OPTIONS] FILE".
class FixedUsage : public CLI::Formatter {
public:
    explicit FixedUsage(std::string_view usage) : usage_(usage) { useHelpLayout(*this); }
    std::string make_usage(const CLI::App*, std::string) const override { return "Usage: " + usage_ + "\n"; }

private:
    std::string usage_;
};

// --from and the settings options; an option may be given more than once.
// Every --from is kept so that a second one is refused in the tool's words
// and in its turn (MultiOptionPolicy::Throw would refuse it before --help).
CLI::Option* addSettingsOptions(CLI::App& command)
{
    CLI::Option* from = command.add_option("--from")
                            ->description(std::string(fromHelp()))
                            ->type_name("FILE")
                            ->expected(1)
                            ->allow_extra_args(false)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    for (const SettingOption& option : settingOptions()) {
        command.add_option(option.name)
            ->description(option.help)
            ->type_name(option.valueForm)
            ->expected(1)
            ->allow_extra_args(false)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    return from;
}

CLI::Option* addOutputOption(CLI::App& command, Command which)
{
    return command.add_option("-o,--output")
        ->description(std::string(outputHelp(which)))
        ->type_name("FILE")
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll); // a second one is refused in takeOutput
}

CLI::Option* addFileArgument(CLI::App& command, Command which, std::string name)
{
    return command.add_option(std::move(name))
        ->description(std::string(inputHelp(which)))
        ->type_name("")
        ->required()
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

bool looksLikeOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

// The options whose value is a file name.
bool takesFileName(std::string_view name)
{
    return name == "--output" || name == "--from";
}

// "--delay needs a value, CH=V: ..." for an option of `command` given
// without its value. Only export offers '-': patch refuses standard output.
std::string missingValue(std::string_view name, const CommandLine& command)
{
    if (const SettingOption* option = findSettingOption(name))
        return option->name + " needs a value, " + option->valueForm + ": " + option->help;
    if (name == "--from")
        return "--from needs a value: FILE, the HEX file whose settings to start from";
    if (name == "--site")
        return "--site needs a value: TEXT, the site's name or address for the top of the sheet";
    if (command.command == Command::Sheet)
        return "-o/--output needs a value: FILE, the PDF file to write, or - for standard output";
    if (command.command == Command::Patch)
        return "-o/--output needs a value: FILE, the file to write the patched firmware to, which may be FIRMWARE "
               "itself";
    return "-o/--output needs a value: FILE, or - for standard output";
}

// Whether `arg` is just the name of an option of `command` that takes a
// value: CLI11 then takes the next argument as that value, whatever it is.
bool takesNextArgument(const CLI::App& command, const std::string& arg)
{
    const CLI::Option* option = command.get_option_no_throw(arg);
    return option && !option->get_positional() && option->get_expected_min() > 0;
}

// Forms of an option CLI11 accepts but reads otherwise than a user means:
// a long option with one dash ("-output=x.hex" is -o with the file
// "utput=x.hex"), a flag given a value ("--json=false" leaves --json set) and
// a short option joined to its value by '=' ("-o=out.txt" would name the file
// "=out.txt"). Each is refused; taking the value after '=' would guess, and a
// file whose name starts with '=' can still be named ("-o ./=out.txt").
std::optional<std::string> misreadForm(const CLI::App& command, const std::string& arg)
{
    if (!looksLikeOption(arg))
        return std::nullopt;
    const std::size_t equals = arg.find('=');
    if (arg[1] != '-') {
        const CLI::Option* longOption = command.get_option_no_throw("-" + arg.substr(0, equals));
        if (longOption && !longOption->get_positional())
            return shown(arg) + ": a long option takes two dashes; write " + shown("-" + arg);
    }
    if (equals == std::string::npos)
        return std::nullopt;
    const std::string name = arg.substr(0, equals);
    const CLI::Option* option = command.get_option_no_throw(name);
    if (!option || option->get_positional())
        return std::nullopt;
    if (option->get_expected_max() == 0)
        return shown(arg) + ": " + name + " takes no value; write " + name + " alone, or leave it out";
    if (name.size() == 2 && name[1] != '-') {
        const std::string value = equals + 1 < arg.size() ? shown(arg.substr(equals + 1)) : option->get_type_name();
        return shown(arg) + ": " + name + " takes its value without '='; write " + name + " " + value + " or " +
               option->get_name() + "=" + value;
    }
    return std::nullopt;
}

// What a walk over the options finds before CLI11 reads them.
struct OptionScan {
    std::size_t end = 0;                    // where "--" stands, or the number of arguments
    std::optional<std::string> misreadForm; // the first option in a form CLI11 would misread
};

// The options up to the first "--" that is no option's value; after it every
// argument is a file name. CLI11 itself, given "--", hands what follows to
// the command's file argument only while it is empty, and otherwise back to
// the program, which reads it as options again.
OptionScan scanOptions(const CLI::App& app, const CommandLines& commands, const std::vector<std::string>& args)
{
    OptionScan scan;
    const CLI::App* reading = &app;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            scan.end = i;
            return scan;
        }
        if (reading == &app) {
            auto named = std::find_if(commands.begin(), commands.end(),
                                      [&arg](const CommandLine& line) { return line.app->get_name() == arg; });
            if (named != commands.end()) {
                reading = named->app;
                continue;
            }
        }
        if (!scan.misreadForm)
            scan.misreadForm = misreadForm(*reading, arg);
        if (takesNextArgument(*reading, arg))
            ++i;
    }
    scan.end = args.size();
    return scan;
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

// CLI11 gives an option its value even when the next argument is another
// option ("--delay --sms-delay 5": App::_parse_arg takes the arguments an
// option needs whatever they look like); that is a missing value, not a
// strange one. A settings value with one '-' is just a bad value
// ("--delay -5"); a file name that looks like a short option is taken for
// one, and the message says how to name such a file. The file a command
// reads is no option: whatever it got was a file name.
std::optional<std::string> swallowedOption(const CommandLine& line)
{
    for (const CLI::Option* option : line.app->parse_order()) {
        if (option->get_positional())
            continue;
        const bool fileName = takesFileName(option->get_name());
        for (const std::string& value : option->results()) {
            const bool longOption = value.size() > 2 && value.compare(0, 2, "--") == 0;
            const bool shortOption = value.size() > 1 && value[0] == '-' && (value[1] < '0' || value[1] > '9');
            if (longOption || (fileName && shortOption)) {
                std::string text = missingValue(option->get_name(), line) + " (it was followed by " + shown(value);
                if (fileName)
                    text += "; write ./" + shown(value) + " for a file of that name";
                return text + ")";
            }
        }
    }
    return std::nullopt;
}

// CLI11 keeps the arguments it could place nowhere as plain strings
// (App::remaining()); whether it took one for an option is not given out,
// so a leading '-' tells. An option is reported before a stray argument.
std::string firstLeftOver(const std::vector<std::string>& leftOver)
{
    for (const std::string& arg : leftOver)
        if (looksLikeOption(arg))
            return arg;
    return leftOver.front();
}

// `fileName`: the argument stood after "--", where nothing is an option.
std::string leftOverText(const std::string& arg, std::string_view command, bool fileName = false)
{
    std::string text;
    if (looksLikeOption(arg) && !fileName) {
        const std::string name = arg.substr(0, arg.find('='));
        text = "unknown option '" + shown(name) + "'";
    } else {
        text = "unexpected argument '" + shown(arg) + "'";
    }
    if (!command.empty()) {
        text += " for ";
        text += command;
    }
    if (fileName && looksLikeOption(arg))
        text += " (after '--' every argument is a file name)";
    text += "; see '";
    text += kProgramName;
    if (!command.empty()) {
        text += ' ';
        text += command;
    }
    text += " --help'";
    return text;
}

// An option that took the next option as its value, or an argument nobody
// took, in any command or before the command.
std::optional<std::string> leftOverProblem(const CLI::App& app, const CommandLines& commands)
{
    for (const CommandLine& line : commands)
        if (auto trouble = swallowedOption(line))
            return trouble;
    for (const CommandLine& line : commands) {
        const std::vector<std::string> leftOver = line.app->remaining();
        if (!leftOver.empty())
            return leftOverText(firstLeftOver(leftOver), line.app->get_name());
    }
    const std::vector<std::string> leftOver = app.remaining();
    if (!leftOver.empty())
        return leftOverText(firstLeftOver(leftOver), "");
    return std::nullopt;
}

// No command, or an unknown one in its place.
std::string commandProblem(const CLI::App& app)
{
    const std::vector<std::string> leftOver = app.remaining();
    if (leftOver.empty())
        return "a command is needed: export (write the HEX lines), image (print the EEPROM image), show (print "
               "the settings a HEX file holds), patch (write the settings into a firmware file), sheet (make the "
               "settings sheet, a PDF) or diff (compare the settings of two HEX files); see "
               "'velmora-eeprom --help'";
    const std::string& first = leftOver.front();
    if (looksLikeOption(first))
        return leftOverText(first, "");
    return "unknown command '" + shown(first) +
           "'; the commands are export, image, show, patch, sheet and diff; see 'velmora-eeprom --help'";
}

// The command CLI11 was reading; none while it had not come to one.
const CommandLine* commandBeingRead(const CLI::App& app, const CommandLines& commands)
{
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    for (const CommandLine& line : commands)
        if (!parsed.empty() && line.app == parsed.front())
            return &line;
    return nullptr;
}

// CLI11 names the option that lacks its value only in its English message
// ("--delay: 1 required CH=V missing"). Since CLI11 takes whatever follows
// an option as its value, only the last argument can lack one: it names the
// option, looked up in the command that was being read.
const CLI::Option* optionWithoutValue(const CLI::App& reading, const std::vector<std::string>& args)
{
    if (args.empty())
        return nullptr;
    const std::string& last = args.back();
    return reading.get_option_no_throw(last.substr(0, last.find('=')));
}

// The files a command reads, in order: show's FILE, patch's FIRMWARE, diff's A and B.
std::vector<CLI::Option*> inputsOf(const CommandLine& line)
{
    std::vector<CLI::Option*> inputs;
    for (CLI::Option* input : {line.input, line.secondInput})
        if (input)
            inputs.push_back(input);
    return inputs;
}

// The arguments after "--" are file names: each file a command reads that
// did not come before takes the next of them, in order; any other is one
// too many.
std::size_t fileNamesTaken(const CommandLine& line, const std::vector<std::string>& fileNames)
{
    std::size_t taken = 0;
    for (const CLI::Option* input : inputsOf(line))
        if (input->count() == 0 && taken < fileNames.size())
            ++taken;
    return taken;
}

std::optional<std::string> surplusFileName(const CommandLine& line, const std::vector<std::string>& fileNames)
{
    const std::size_t taken = fileNamesTaken(line, fileNames);
    if (fileNames.size() > taken)
        return leftOverText(fileNames[taken], line.app->get_name(), true);
    return std::nullopt;
}

std::string missingInput(const CommandLine& line)
{
    switch (line.command) {
    case Command::Show:
        return "show needs the HEX file to read: " + std::string(usageLine(Command::Show));
    case Command::Diff:
        return "diff needs two HEX files to compare: " + std::string(usageLine(Command::Diff));
    default:
        // Shorter than patch's usage line: the options that matter here.
        return "patch needs the firmware HEX file: velmora-eeprom patch FIRMWARE -o FILE [settings options]";
    }
}

// The files a command reads, a problem when one is missing or empty.
std::optional<std::string> takeInput(const CommandLine& line, const std::vector<std::string>& fileNames,
                                     Request& request)
{
    std::size_t next = 0;
    std::string* targets[] = {&request.input, &request.secondInput};
    std::size_t place = 0;
    for (const CLI::Option* input : inputsOf(line)) {
        std::string& target = *targets[place++];
        if (input->count() > 0)
            target = input->results().back();
        else if (next < fileNames.size())
            target = fileNames[next++];
        else
            return missingInput(line);
        if (target.empty())
            return line.app->get_name() + " " + input->get_name() + ": the file name is empty";
    }
    return std::nullopt;
}

// The file a command writes; export's "-" is standard output, patch has to have a file.
std::optional<std::string> takeOutput(const CommandLine& line, Request& request)
{
    if (!line.output)
        return std::nullopt;
    const bool patch = line.command == Command::Patch;
    const bool sheet = line.command == Command::Sheet;
    if (line.output->count() == 0) {
        if (sheet)
            return std::string("sheet needs -o FILE, the PDF file to write (- for standard output)");
        return patch ? std::optional<std::string>(
                           "patch needs -o FILE, the file to write the patched firmware to "
                           "(it may be FIRMWARE itself)")
                     : std::nullopt;
    }
    // Only one file is written: a second -o would leave the first unwritten, silently.
    if (line.output->count() > 1)
        return std::string("-o/--output can be given once: the command writes one file");
    request.output = line.output->results().back();
    if (request.output.empty() && sheet)
        return std::string("-o/--output: the file name is empty; give the PDF file to write, or - for standard output");
    if (request.output.empty())
        return patch ? "-o/--output: the file name is empty; give the file to write the patched firmware to"
                     : "-o/--output: the file name is empty; give FILE, or - for standard output";
    if (patch && request.output == "-")
        return std::string(patchToStandardOutput());
    return std::nullopt;
}

// The --from file's name, once, wherever --from stands; the commands read it.
std::optional<std::string> takeSettingsFile(const CommandLine& line, Request& request)
{
    if (!line.from || line.from->count() == 0)
        return std::nullopt;
    if (line.from->count() > 1)
        return "--from can be given once: the settings start from one file";
    const std::string& path = line.from->results().front();
    if (path.empty())
        return "--from: the file name is empty; give the HEX file whose settings to start from";
    request.settingsFile = path;
    return std::nullopt;
}

// The sheet's site line, once; text that the sheet cannot print is refused.
std::optional<std::string> takeSite(const CommandLine& line, Request& request)
{
    if (!line.site || line.site->count() == 0)
        return std::nullopt;
    if (line.site->count() > 1)
        return "--site can be given once: the sheet has one site line";
    // Spaces round the text would only shift it on the page, and a site of
    // spaces alone is no site: the sheet then gets a line to write on.
    const std::string& typed = line.site->results().front();
    const std::size_t first = typed.find_first_not_of(' ');
    request.site =
        first == std::string::npos ? std::string() : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    switch (checkSite(request.site)) {
    case SiteProblem::NotUtf8:
        return "--site: the text is not valid UTF-8";
    case SiteProblem::ControlCharacter:
        return "--site: the text holds a control character (a line break, a tab); the site is one line";
    case SiteProblem::TooLong:
        return "--site: the text is longer than " + std::to_string(kMaxSiteCharacters) +
               " characters, more than the sheet's site line holds";
    case SiteProblem::None:
        break;
    }
    return std::nullopt;
}

// The settings options in the order they were typed, each value checked.
// CLI11 lists an option in parse_order() once for each value it took, and
// keeps each option's values in the order typed, so an option's n-th place
// in the parse order is its n-th value.
std::optional<std::string> takeSettings(const CommandLine& line, Request& request)
{
    std::map<const CLI::Option*, std::size_t> used;
    for (const CLI::Option* option : line.app->parse_order()) {
        if (!findSettingOption(option->get_name()))
            continue;
        SettingValue setting{option->get_name(), option->results().at(used[option]++)};
        Configuration checked; // any settings will do: a value fits or not on its own
        if (auto trouble = applySetting(checked, setting.option, setting.value))
            return trouble;
        request.settings.push_back(std::move(setting));
    }
    return std::nullopt;
}

// The request of the command that was read: its files, then its settings.
// `fileNames` are the arguments after "--".
ParseResult requestOf(const CommandLine& line, const OptionScan& scan, const std::vector<std::string>& fileNames)
{
    Request request;
    request.command = line.command;
    std::optional<std::string> trouble = scan.misreadForm;
    if (!trouble)
        trouble = swallowedOption(line);
    if (!trouble)
        trouble = surplusFileName(line, fileNames);
    if (!trouble)
        trouble = takeInput(line, fileNames, request);
    if (!trouble)
        trouble = takeOutput(line, request);
    if (!trouble)
        trouble = takeSite(line, request);
    if (!trouble)
        trouble = takeSettingsFile(line, request);
    if (!trouble)
        trouble = takeSettings(line, request);
    if (trouble)
        return failed(*trouble);
    request.json = line.json && line.json->count() > 0;

    ParseResult result;
    result.request = std::move(request);
    return result;
}

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args)
{
    CLI::App app{std::string(programDescription()), std::string(kProgramName)};
    app.require_subcommand(1);
    app.footer(programFooter());
    useHelpLayout(*app.get_formatter());
    app.set_help_flag("-h,--help", "Print this help and exit");
    app.set_version_flag("--version", std::string(kProgramName) + " " + kProjectVersion, "Print the version and exit");

    auto addCommand = [&app](Command command, std::string name) {
        return CommandLine{command, app.add_subcommand(std::move(name), std::string(commandDescription(command)))};
    };

    CommandLine exportLine = addCommand(Command::Export, "export");
    exportLine.from = addSettingsOptions(*exportLine.app);
    exportLine.output = addOutputOption(*exportLine.app, Command::Export);
    exportLine.app->footer(settingsRules(Command::Export));

    CommandLine imageLine = addCommand(Command::Image, "image");
    imageLine.from = addSettingsOptions(*imageLine.app);
    imageLine.app->footer(settingsRules(Command::Image));

    // --json is a plain flag, counted: a typed one would be converted before
    // --help, the missing FILE and stray arguments are looked at, and refused
    // in CLI11's own words.
    CommandLine showLine = addCommand(Command::Show, "show");
    showLine.input = addFileArgument(*showLine.app, Command::Show, "FILE");
    showLine.json = showLine.app->add_flag("--json")->description(std::string(jsonHelp(Command::Show)));
    showLine.app->footer(std::string(exitRules()));
    showLine.app->formatter(std::make_shared<FixedUsage>(usageLine(Command::Show)));

    CommandLine patchLine = addCommand(Command::Patch, "patch");
    patchLine.input = addFileArgument(*patchLine.app, Command::Patch, "FIRMWARE");
    patchLine.from = addSettingsOptions(*patchLine.app);
    patchLine.output = addOutputOption(*patchLine.app, Command::Patch)->required();
    patchLine.app->footer(settingsRules(Command::Patch));
    patchLine.app->formatter(std::make_shared<FixedUsage>(usageLine(Command::Patch)));

    CommandLine sheetLine = addCommand(Command::Sheet, "sheet");
    sheetLine.from = addSettingsOptions(*sheetLine.app);
    sheetLine.output = addOutputOption(*sheetLine.app, Command::Sheet)->required();
    sheetLine.site = sheetLine.app->add_option("--site")
                         ->description(std::string(siteHelp()))
                         ->type_name("TEXT")
                         ->expected(1)
                         ->allow_extra_args(false)
                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll); // a second one is refused in takeSite
    sheetLine.app->footer(settingsRules(Command::Sheet));
    sheetLine.app->formatter(std::make_shared<FixedUsage>(usageLine(Command::Sheet)));

    CommandLine diffLine = addCommand(Command::Diff, "diff");
    diffLine.input = addFileArgument(*diffLine.app, Command::Diff, "A");
    diffLine.secondInput = addFileArgument(*diffLine.app, Command::Diff, "B");
    diffLine.secondInput->description(std::string(secondInputHelp()));
    diffLine.json = diffLine.app->add_flag("--json")->description(std::string(jsonHelp(Command::Diff)));
    diffLine.app->footer(std::string(diffExitRules()));
    diffLine.app->formatter(std::make_shared<FixedUsage>(usageLine(Command::Diff)));

    const CommandLines commands{exportLine, imageLine, showLine, patchLine, sheetLine, diffLine};

    // CLI11 reads the options; the file names after "--" are placed here.
    const OptionScan scan = scanOptions(app, commands, args);
    const std::vector<std::string> options(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(scan.end));
    const std::vector<std::string> fileNames(
        args.begin() + static_cast<std::ptrdiff_t>(std::min(scan.end + 1, args.size())), args.end());

    // CLI11's App::parse(std::vector<std::string>&) takes the arguments last
    // first: it reads from the back of the vector, popping what it takes.
    std::vector<std::string> reversed(options.rbegin(), options.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::Success& help) {
        std::ostringstream out;
        std::ostringstream err;
        ParseResult result;
        result.exitStatus = app.exit(help, out, err);
        result.out = out.str();
        return result;
    } catch (const CLI::RequiredError&) {
        if (app.get_subcommands().empty())
            return failed(commandProblem(app));
        // A misread option comes before what it leaves over ("-from a.hex").
        if (scan.misreadForm)
            return failed(*scan.misreadForm);
        // A command's file or -o is missing. CLI11 checks what is required
        // (App::_process) before it looks at what is left over
        // (App::_process_extras); what is left over is reported first, as
        // when nothing is missing, and then the request names what is missing.
        if (auto trouble = leftOverProblem(app, commands))
            return failed(*trouble);
    } catch (const CLI::ExtrasError&) {
        if (scan.misreadForm)
            return failed(*scan.misreadForm);
        if (auto trouble = leftOverProblem(app, commands))
            return failed(*trouble);
        return failed("unexpected arguments; see 'velmora-eeprom --help'");
    } catch (const CLI::ArgumentMismatch& e) {
        const CommandLine* line = commandBeingRead(app, commands);
        const CLI::Option* option = line ? optionWithoutValue(*line->app, options) : nullptr;
        if (option && (findSettingOption(option->get_name()) || takesFileName(option->get_name()) ||
                       option->get_name() == "--site"))
            return failed(missingValue(option->get_name(), *line));
        return failed(oneLine(e.what()));
    } catch (const CLI::ParseError& e) {
        return failed(oneLine(e.what()));
    }

    const CommandLine* chosen = &commands.front();
    for (const CommandLine& line : commands)
        if (line.app->parsed())
            chosen = &line;
    return requestOf(*chosen, scan, fileNames);
}

} // namespace velmora::tool
