#include "tool/command_line.h"

#include <algorithm>
#include <stdexcept>

#include "sheet/site_line.h"
#include "tool/argument_reader.h"
#include "tool/command_table.h"
#include "tool/help_text.h"
#include "tool/nearest_name.h"
#include "tool/setting_options.h"

namespace velmora::tool {

namespace {

using Problem = std::optional<std::string>;

ParseResult failed(std::string_view text)
{
    ParseResult result;
    result.exitStatus = kExitUsageError;
    result.error = messageLine(text);
    return result;
}

ParseResult printed(std::string text)
{
    ParseResult result;
    result.out = std::move(text);
    return result;
}

bool looksLikeOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

// Rule 4: "-output=x.hex" reads as -o with the file "utput=x.hex",
// "--json=false" leaves --json given, and "-o=out.txt" names the file
// "=out.txt". Each is refused; taking the value after '=' would guess, and a
// file whose name starts with '=' can still be named ("-o ./=out.txt").
Problem misreadForm(const std::vector<OptionEntry>& options, const std::string& arg)
{
    if (!looksLikeOption(arg))
        return std::nullopt;
    const std::size_t equals = arg.find('=');
    if (arg[1] != '-' && findOption(options, "-" + arg.substr(0, equals)))
        return shown(arg) + ": a long option takes two dashes; write " + shown("-" + arg);
    if (equals == std::string::npos)
        return std::nullopt;
    const std::string name = arg.substr(0, equals);
    const OptionEntry* option = findOption(options, name);
    if (!option)
        return std::nullopt;
    if (!option->takesValue())
        return shown(arg) + ": " + name + " takes no value; write " + name + " alone, or leave it out";
    if (name.size() == 2 && name[1] != '-') {
        const std::string value = equals + 1 < arg.size() ? shown(arg.substr(equals + 1)) : option->valueName;
        return shown(arg) + ": " + name + " takes its value without '='; write " + name + " " + value + " or " +
               option->longName + "=" + value;
    }
    return std::nullopt;
}

// Where the options end, and the first form of rule 4, from the words as typed.
struct OptionScan {
    std::size_t end = 0; // where the first "--" that is no option's value stands, or the number of words
    Problem misreadForm;
};

OptionScan scanOptions(const std::vector<std::string>& args)
{
    OptionScan scan;
    const std::vector<OptionEntry>* options = &programOptions();
    bool inCommand = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            scan.end = i;
            return scan;
        }
        if (!inCommand) {
            if (const CommandEntry* command = findCommand(arg)) {
                options = &command->options;
                inCommand = true;
                continue;
            }
        }
        if (!scan.misreadForm)
            scan.misreadForm = misreadForm(*options, arg);
        if (const OptionEntry* option = findOption(*options, arg); option && option->takesValue())
            ++i; // its value, whatever it looks like
    }
    scan.end = args.size();
    return scan;
}

// Rule 1. When the last word names an option of the command named, the
// message says what the value should be; otherwise ("-ho": -h, then -o) it
// names the option alone.
std::string missingValue(const ArgumentReading& reading, const std::vector<std::string>& options)
{
    const std::string& last = options.back();
    const OptionEntry* option =
        reading.command ? findOption(reading.command->options, last.substr(0, last.find('='))) : nullptr;
    if (option && option->takesValue())
        return option->missingValue;
    return reading.withoutValue->longName + ": 1 required " + reading.withoutValue->valueName + " missing";
}

// A message on one line, whatever the value in it held.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Rule 2: whether "--version=VALUE" asks for the version: yes, true, on,
// enable, t, y, + and numbers above 0 do; no, false, off, disable, f, n, -
// and other numbers do not; anything else is refused (null).
std::optional<bool> versionWanted(const std::string& value)
{
    std::string word = value;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (word.size() == 1) {
        if (word[0] >= '1' && word[0] <= '9')
            return true;
        if (std::string_view("0fn-").find(word[0]) != std::string_view::npos)
            return false;
        if (std::string_view("ty+").find(word[0]) != std::string_view::npos)
            return true;
        return std::nullopt;
    }
    for (std::string_view yes : {"true", "on", "yes", "enable"})
        if (word == yes)
            return true;
    for (std::string_view no : {"false", "off", "no", "disable"})
        if (word == no)
            return false;
    try {
        return std::stoll(word) > 0; // leading spaces and a sign are read, what follows the digits is not
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    } catch (const std::out_of_range&) {
        return value[0] != '-';
    }
}

// Rule 2: the version, the help, or nothing to print.
std::optional<ParseResult> versionOrHelp(const ArgumentReading& reading, std::size_t helpWidth)
{
    std::vector<std::string> versions;
    bool help = false;
    for (const std::vector<GivenOption>* given : {&reading.programOptions, &reading.commandOptions})
        for (const GivenOption& option : *given) {
            if (option.option->role == OptionRole::Version)
                versions.push_back(option.value);
            help = help || option.option->role == OptionRole::Help;
        }
    if (!versions.empty()) {
        const std::optional<bool> wanted = versionWanted(versions.back());
        if (!wanted) {
            std::string values;
            for (const std::string& value : versions)
                values += (values.empty() ? "" : ",") + value;
            return failed(oneLine("Could not convert: --version = " + values));
        }
        if (*wanted)
            return printed(versionText());
    }
    if (help)
        return printed(reading.command ? commandHelp(*reading.command, helpWidth) : programHelp(helpWidth));
    return std::nullopt;
}

// " (did you mean 'patch'?)" when one of `names` is near `typed`.
std::string nearestNameText(std::string_view typed, const std::vector<std::string>& names)
{
    const std::optional<std::string> nearest = nearestName(typed, names);
    return nearest ? " (did you mean '" + *nearest + "'?)" : "";
}

// The long names of the command's options, or of the program's.
std::vector<std::string> optionNames(std::string_view command)
{
    const CommandEntry* entry = findCommand(command);
    std::vector<std::string> names;
    for (const OptionEntry& option : entry ? entry->options : programOptions())
        names.push_back(option.longName);
    return names;
}

// "unknown option '--colour' for export; see ...", with the option it most
// likely meant, or "unexpected argument 'x' ..." for a plain word;
// `fileName`: the word stood after "--".
std::string leftOverText(const std::string& arg, std::string_view command, bool fileName = false)
{
    const bool option = looksLikeOption(arg) && !fileName;
    const std::string name = arg.substr(0, arg.find('='));
    std::string text = option ? "unknown option '" + shown(name) + "'" : "unexpected argument '" + shown(arg) + "'";
    const std::string forCommand = command.empty() ? "" : " " + std::string(command);
    if (!command.empty())
        text += " for" + forCommand;
    if (option)
        text += nearestNameText(name, optionNames(command));
    if (fileName && looksLikeOption(arg))
        text += " (after '--' every argument is a file name)";
    return text + "; see '" + std::string(kProgramName) + forCommand + " --help'";
}

// Rule 3.
std::string commandProblem(const ArgumentReading& reading)
{
    if (reading.programLeftOver.empty()) {
        const std::vector<CommandEntry>& table = commandTable();
        std::string text = "a command is needed: ";
        for (std::size_t i = 0; i < table.size(); ++i)
            text += (i == 0                  ? ""
                     : i + 1 == table.size() ? " or "
                                             : ", ") +
                    table[i].name + " (" + table[i].summary + ")";
        return text + "; see 'velmora-eeprom --help'";
    }
    const std::string& first = reading.programLeftOver.front();
    if (looksLikeOption(first))
        return leftOverText(first, "");
    std::vector<std::string> names;
    for (const CommandEntry& command : commandTable())
        names.push_back(command.name);
    return "unknown command '" + shown(first) + "'" + nearestNameText(first, names) + "; the commands are " +
           commandNames() + "; see 'velmora-eeprom --help'";
}

// Rule 5: an option that took the next option as its value. A settings
// value with one '-' is just a bad value ("--delay -5"), and so is a file
// name of a dash and a digit; a file name that looks like a short option is
// taken for one, and the message says how to name such a file. Of several,
// the option given first is reported, with its first such value. A value
// given with '=' ("--site=--x--") and the text of a free-text option
// ("--site --x--") are what the user meant, whatever they look like.
Problem swallowedOption(const ArgumentReading& reading)
{
    for (const GivenOption& first : reading.commandOptions) {
        if (!first.option->takesValue() || first.option->freeText)
            continue;
        const bool fileName = first.option->role == OptionRole::Output || first.option->role == OptionRole::From;
        for (const GivenOption& given : reading.commandOptions) {
            const std::string& value = given.value;
            const bool longOption = value.size() > 2 && value.compare(0, 2, "--") == 0;
            const bool shortOption = value.size() > 1 && value[0] == '-' && (value[1] < '0' || value[1] > '9');
            if (given.option != first.option || given.afterEquals || !(longOption || (fileName && shortOption)))
                continue;
            std::string text = first.option->missingValue + " (it was followed by " + shown(value);
            if (fileName)
                text += "; write ./" + shown(value) + " for a file of that name";
            return text + ")";
        }
    }
    return std::nullopt;
}

// Rule 6: of the words nothing took, an option is reported before a plain word.
Problem leftOverProblem(const ArgumentReading& reading)
{
    for (const auto& [leftOver, command] : {std::pair{&reading.commandLeftOver, reading.command->name},
                                            std::pair{&reading.programLeftOver, std::string()}}) {
        if (leftOver->empty())
            continue;
        auto option = std::find_if(leftOver->begin(), leftOver->end(), looksLikeOption);
        return leftOverText(option != leftOver->end() ? *option : leftOver->front(), command);
    }
    return std::nullopt;
}

std::vector<std::string> valuesOf(const ArgumentReading& reading, OptionRole role)
{
    std::vector<std::string> values;
    for (const GivenOption& given : reading.commandOptions)
        if (given.option->role == role)
            values.push_back(given.value);
    return values;
}

// Rules 7 and 8: the files a command reads. Each file not named before "--"
// takes the next word after it, in order; a word after it that no file
// takes is one too many.
Problem takeFiles(const ArgumentReading& reading, const std::vector<std::string>& fileNames, Request& request)
{
    const CommandEntry& command = *reading.command;
    std::vector<std::string> files = reading.files;
    const std::size_t taken = std::min(command.files.size() - files.size(), fileNames.size());
    if (fileNames.size() > taken)
        return leftOverText(fileNames[taken], command.name, true);
    files.insert(files.end(), fileNames.begin(), fileNames.begin() + static_cast<std::ptrdiff_t>(taken));
    for (std::size_t i = 0; i < command.files.size(); ++i) {
        if (i >= files.size())
            return command.missingFile;
        if (files[i].empty())
            return command.name + " " + command.files[i].name + ": the file name is empty";
    }
    std::string* targets[] = {&request.input, &request.secondInput};
    for (std::size_t i = 0; i < files.size() && i < std::size(targets); ++i)
        *targets[i] = files[i];
    return std::nullopt;
}

// Rule 8: the file a command writes; export's "-" is standard output, patch has to have a file.
Problem takeOutput(const ArgumentReading& reading, Request& request)
{
    const CommandEntry& command = *reading.command;
    if (!command.optionWithRole(OptionRole::Output))
        return std::nullopt;
    const std::vector<std::string> outputs = valuesOf(reading, OptionRole::Output);
    if (outputs.empty())
        return command.missingOutput.empty() ? std::nullopt : Problem(command.missingOutput);
    // Only one file is written: a second -o would leave the first unwritten, silently.
    if (outputs.size() > 1)
        return "-o/--output can be given once: the command writes one file";
    request.output = outputs.back();
    if (request.output.empty())
        return command.emptyOutput;
    if (command.command == Command::Patch && request.output == "-")
        return std::string(patchToStandardOutput());
    return std::nullopt;
}

// Rule 9: the sheet's site line, once; text that the sheet cannot print is refused.
Problem takeSite(const ArgumentReading& reading, Request& request, const TypedText& typedText)
{
    const std::vector<std::string> sites = valuesOf(reading, OptionRole::Site);
    if (sites.empty())
        return std::nullopt;
    if (sites.size() > 1)
        return "--site can be given once: the sheet has one site line";
    // White space round the text would only shift it on the page, and a
    // site of white space alone is no site: the sheet then gets a line to
    // write on. The window trims by the same rule.
    request.site = trimmedSite(typedText ? typedText(sites.front()) : sites.front());
    const SiteCheck check = checkSite(request.site);
    switch (check.problem) {
    case SiteProblem::NotUtf8:
        return "--site: the text is not valid UTF-8";
    case SiteProblem::ControlCharacter:
        return "--site: the text holds a control character (a line break, a tab); the site is one line";
    case SiteProblem::InvisibleCharacter:
        return "--site: the text holds the invisible character " + codePointText(check.code) +
               " (a direction mark or override, or a character of no width): the page would not show it, "
               "but text copied from the sheet would come out reordered; leave it out";
    case SiteProblem::RightToLeft:
        return "--site: the text holds " + codePointText(check.code) + " '" + characterText(check.code) +
               "', a letter of a script written from right to left (Hebrew, Arabic and the like): the sheet "
               "prints its site line left to right, so such words would come out reversed; write the site in "
               "Cyrillic or Latin letters";
    case SiteProblem::TooLong:
        return "--site: the text is longer than " + std::to_string(kMaxSiteCharacters) +
               " characters, more than the sheet's site line holds";
    case SiteProblem::None:
        break;
    }
    return std::nullopt;
}

// Rule 9, the variant: the sheet's firmware variant, once, one of the four.
Problem takeVariant(const ArgumentReading& reading, Request& request)
{
    const std::vector<std::string> variants = valuesOf(reading, OptionRole::Variant);
    if (variants.empty())
        return std::nullopt;
    if (variants.size() > 1)
        return "--variant can be given once: the sheet names one firmware variant";
    const std::optional<FirmwareVariant> variant = variantNamed(variants.front());
    if (!variant)
        return "--variant: '" + variants.front() + "' is not a firmware variant; give " + variantNameList() +
               " (discrete channels + thermometers)";
    request.variant = *variant;
    return std::nullopt;
}

// Rule 10: the --from file's name, once, wherever --from stands; the commands read it.
Problem takeSettingsFile(const ArgumentReading& reading, Request& request)
{
    const std::vector<std::string> files = valuesOf(reading, OptionRole::From);
    if (files.empty())
        return std::nullopt;
    if (files.size() > 1)
        return "--from can be given once: the settings start from one file";
    if (files.front().empty())
        return "--from: the file name is empty; give the HEX file whose settings to start from";
    request.settingsFile = files.front();
    return std::nullopt;
}

// Rule 11: the settings options in the order typed, each value checked.
Problem takeSettings(const ArgumentReading& reading, Request& request)
{
    for (const GivenOption& given : reading.commandOptions) {
        if (given.option->role != OptionRole::Setting)
            continue;
        SettingValue setting{given.option->longName, given.value};
        Configuration checked; // any settings will do: a value fits or not on its own
        if (auto trouble = applySetting(checked, setting.option, setting.value))
            return trouble;
        request.settings.push_back(std::move(setting));
    }
    return std::nullopt;
}

} // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args, std::size_t helpWidth, const TypedText& typedText)
{
    const OptionScan scan = scanOptions(args);
    const auto end = args.begin() + static_cast<std::ptrdiff_t>(scan.end);
    const std::vector<std::string> options(args.begin(), end);
    const std::vector<std::string> fileNames(end == args.end() ? end : end + 1, args.end());

    const ArgumentReading reading = readArguments(options);
    if (reading.withoutValue)
        return failed(missingValue(reading, options));
    if (auto printedText = versionOrHelp(reading, helpWidth))
        return *printedText;
    if (!reading.command)
        return failed(commandProblem(reading));

    Request request;
    request.command = reading.command->command;
    Problem trouble = scan.misreadForm;
    if (!trouble)
        trouble = swallowedOption(reading);
    if (!trouble)
        trouble = leftOverProblem(reading);
    if (!trouble)
        trouble = takeFiles(reading, fileNames, request);
    if (!trouble)
        trouble = takeOutput(reading, request);
    if (!trouble)
        trouble = takeSite(reading, request, typedText);
    if (!trouble)
        trouble = takeVariant(reading, request);
    if (!trouble)
        trouble = takeSettingsFile(reading, request);
    if (!trouble)
        trouble = takeSettings(reading, request);
    if (trouble)
        return failed(*trouble);
    request.json = !valuesOf(reading, OptionRole::Json).empty();

    ParseResult result;
    result.request = std::move(request);
    return result;
}

} // namespace velmora::tool
