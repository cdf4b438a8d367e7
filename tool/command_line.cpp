#include "tool/command_line.h"

#include <algorithm>

#include "settings/site_line.h"
#include "tool/argument_reader.h"
#include "tool/command_table.h"
#include "tool/help_text.h"
#include "tool/nearest_name.h"
#include "tool/setting_options.h"
#include "tool/site_options.h"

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

// " (did you mean 'patch'?)" when one of `names` is near `typed`.
std::string nearestNameText(std::string_view typed, const std::vector<std::string>& names)
{
    const std::optional<std::string> nearest = nearestName(typed, names);
    return nearest ? " (did you mean '" + *nearest + "'?)" : "";
}

// "; see 'velmora-eeprom export --help'"
std::string seeHelp(const CommandEntry* command)
{
    return "; see '" + std::string(kProgramName) + (command ? " " + command->name : "") + " --help'";
}

// "unknown option '--colour' for export (did you mean '--color'?)": the option it most likely meant.
std::string unknownOption(const std::string& name, const CommandEntry* command)
{
    std::vector<std::string> names;
    for (const OptionEntry& option : command ? command->options : programOptions())
        names.push_back(option.longName);
    return "unknown option '" + shown(name) + "'" + (command ? " for " + command->name : "") +
           nearestNameText(name, names) + seeHelp(command);
}

// "show takes one file, FILE", "export takes options only".
std::string filesTaken(const CommandEntry& command)
{
    static const char* const counts[] = {"", "one file", "two files"};
    if (command.files.empty())
        return command.name + " takes options only";
    std::string names;
    for (std::size_t i = 0; i < command.files.size(); ++i)
        names += (i == 0 ? "" : i + 1 == command.files.size() ? " and " : ", ") + command.files[i].name;
    return command.name + " takes " + counts[std::min<std::size_t>(command.files.size(), 2)] + ", " + names;
}

std::string unknownCommand(const std::string& word)
{
    std::vector<std::string> names;
    for (const CommandEntry& command : commandTable()) {
        names.push_back(command.name);
        if (command.words().size() > 1 && std::find(names.begin(), names.end(), command.words()[0]) == names.end())
            names.push_back(command.words()[0]);
    }
    // "site crate": the two words typed, each as typed.
    const std::size_t space = word.find(' ');
    const bool twoWords = space != std::string::npos && isCommandGroup(word.substr(0, space));
    const std::string typed = twoWords ? word.substr(0, space) + " " + shown(word.substr(space + 1)) : shown(word);
    return "unknown command '" + typed + "'" + nearestNameText(word, names) + "; the commands are " + commandNames() +
           seeHelp(nullptr);
}

// The first word that does not fit, in the tool's words.
std::string troubleText(const WordTrouble& trouble)
{
    const CommandEntry* command = trouble.command;
    const std::string& word = trouble.word;
    const OptionEntry* option = trouble.option;
    switch (trouble.problem) {
    case WordProblem::UnknownCommand:
        return unknownCommand(word);
    case WordProblem::UnknownOption:
        return unknownOption(word, command);
    case WordProblem::OneDash:
        // "-output=x.hex" would be -o with the file "utput=x.hex".
        return shown(word) + ": a long option takes two dashes; write " + shown("-" + word);
    case WordProblem::ValueForFlag: {
        // "--json=false" would leave --json given.
        const std::string name = word.substr(0, word.find('='));
        return shown(word) + ": " + name + " takes no value; write " + name + " alone, or leave it out";
    }
    case WordProblem::ShortWithEquals: {
        // "-o=out.txt" would name the file "=out.txt"; "-o ./=out.txt" still can.
        const std::string value = word.size() > 3 ? shown(word.substr(3)) : option->valueName;
        return shown(word) + ": " + option->shortName + " takes its value without '='; write " + option->shortName +
               " " + value + " or " + option->longName + "=" + value;
    }
    case WordProblem::MissingValue:
        return option->missingValue;
    case WordProblem::OptionAsValue: {
        const bool fileName = option->role == OptionRole::Output || option->role == OptionRole::From ||
                              option->role == OptionRole::Firmware;
        return option->missingValue + " (it was followed by " + shown(trouble.value) +
               (fileName ? "; write ./" + shown(trouble.value) + " for a file of that name" : "") + ")";
    }
    case WordProblem::ExtraWord:
        if (!command)
            return "unexpected word '" + shown(word) + "': after '--' no command is read; write the command first" +
                   seeHelp(nullptr);
        return "unexpected word '" + shown(word) + "': " + filesTaken(*command) +
               (trouble.afterEnd && word.size() > 1 && word[0] == '-' ? " (after '--' every word is a file name)"
                                                                      : "") +
               seeHelp(command);
    }
    return word;
}

// "export (write the HEX lines), ... or sites (...)": each command with what it does.
std::string commandList(const std::vector<const CommandEntry*>& commands)
{
    std::string text;
    for (std::size_t i = 0; i < commands.size(); ++i)
        text += (i == 0                     ? ""
                 : i + 1 == commands.size() ? " or "
                                            : ", ") +
                commands[i]->name + " (" + commands[i]->summary + ")";
    return text;
}

// No command: the commands, each with what it does.
std::string commandNeeded()
{
    std::vector<const CommandEntry*> commands;
    for (const CommandEntry& command : commandTable())
        commands.push_back(&command);
    return "a command is needed: " + commandList(commands) + seeHelp(nullptr);
}

// "site" alone: the commands it starts.
std::string secondWordNeeded(const std::string& group)
{
    return group + " needs what to do: " + commandList(commandsOfGroup(group)) + "; see '" + std::string(kProgramName) +
           " " + group + " --help'";
}

std::vector<std::string> valuesOf(const ArgumentReading& reading, OptionRole role)
{
    std::vector<std::string> values;
    for (const GivenOption& given : reading.options)
        if (given.option->role == role)
            values.push_back(given.value);
    return values;
}

// The files a command reads, each named and none empty.
Problem takeFiles(const ArgumentReading& reading, Request& request)
{
    const CommandEntry& command = *reading.command;
    const std::vector<std::string>& files = reading.files;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].empty())
            return command.name + " " + command.files[i].name + ": the file name is empty";
    std::size_t required = 0;
    for (const FileArgument& file : command.files)
        required += file.optional ? 0 : 1;
    if (files.size() < required)
        return command.missingFile + ": " + command.usageLine();
    std::string* targets[] = {&request.input, &request.secondInput};
    for (std::size_t i = 0; i < files.size() && i < std::size(targets); ++i)
        *targets[i] = files[i];
    return std::nullopt;
}

// The file a command writes, as its row says: required or "-" for standard
// output by default, and whether "-" may stand for standard output.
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
    if (request.output == "-" && !command.standardOutputRefused.empty())
        return std::string(command.standardOutputRefused);
    return std::nullopt;
}

// The sheet's site line, once; text that the sheet cannot print is refused.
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
    request.siteGiven = true;
    request.site = trimmedSite(typedText ? typedText(sites.front()) : sites.front());
    const SiteCheck check = checkSite(request.site);
    switch (check.problem) {
    case SiteProblem::NotUtf8:
        return "--site: the text is not valid UTF-8";
    case SiteProblem::ControlCharacter:
    case SiteProblem::TooManyLines: // one line allowed: a line feed is a control character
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

// The sheet's firmware variant, once, one of the four.
Problem takeVariant(const ArgumentReading& reading, Request& request)
{
    const std::vector<std::string> variants = valuesOf(reading, OptionRole::Variant);
    if (variants.empty())
        return std::nullopt;
    if (variants.size() > 1)
        return reading.command->command == Command::Sheet
                   ? "--variant can be given once: the sheet names one firmware variant"
                   : "--variant can be given once: a site has one firmware variant";
    const std::optional<FirmwareVariant> variant = variantNamed(variants.front());
    if (!variant)
        return "--variant: '" + variants.front() + "' is not a firmware variant; give " + variantNames() +
               " (discrete channels + thermometers)";
    request.variant = *variant;
    return std::nullopt;
}

// The options a command needs (site create --name), each given.
Problem takeRequired(const ArgumentReading& reading)
{
    for (const OptionEntry& option : reading.command->options)
        if (!option.required.empty() && valuesOf(reading, option.role).empty())
            return option.required + ": " + reading.command->usageLine();
    return std::nullopt;
}

// A site's texts, each checked; the --note lines make the notes.
Problem takeSiteTexts(const ArgumentReading& reading, Request& request, const TypedText& typedText)
{
    std::vector<GivenSiteText> given;
    for (const GivenOption& option : reading.options)
        if (option.option->role == OptionRole::SiteText)
            given.push_back({option.option->siteText, typedText ? typedText(option.value) : option.value});
    return readSiteTexts(given, request.siteTexts);
}

// The words sites looks for, once.
Problem takeFind(const ArgumentReading& reading, Request& request, const TypedText& typedText)
{
    const std::vector<std::string> finds = valuesOf(reading, OptionRole::Find);
    if (finds.size() > 1)
        return "--find can be given once: give every word in one TEXT, \"Petrov 910\"";
    if (!finds.empty())
        request.find = typedText ? typedText(finds.front()) : finds.front();
    return std::nullopt;
}

// sites --csv, --import FILE and --template NAME: what goes with what.
Problem takeTable(const ArgumentReading& reading, Request& request, const TypedText& typedText)
{
    if (reading.command->command != Command::Sites)
        return std::nullopt;
    request.csv = !valuesOf(reading, OptionRole::Csv).empty();
    const std::vector<std::string> imports = valuesOf(reading, OptionRole::Import);
    const std::vector<std::string> templates = valuesOf(reading, OptionRole::Template);
    const bool json = !valuesOf(reading, OptionRole::Json).empty();
    if (imports.size() > 1)
        return "--import can be given once: the sites come from one table";
    if (templates.size() > 1)
        return "--template can be given once: the sites start from one template";
    if (request.csv && json)
        return "--csv and --json cannot be given together: give one, the table or the JSON object";
    if (request.output != "-" && !request.csv)
        return "-o/--output goes with --csv: it names the file the table is written to";
    if (!templates.empty() && imports.empty())
        return "--template goes with --import: the sites a table makes start from the template";
    if (!imports.empty()) {
        if (imports.front().empty())
            return "--import: the file name is empty; give the table (.csv) to make the sites from";
        if (request.csv || json || !request.find.empty())
            return "--import makes sites and lists none: leave out --csv, --json and --find";
        if (request.input.empty())
            return "sites --import needs the sites folder to make the sites in: velmora-eeprom sites ROOT --import "
                   "FILE";
        request.importFile = imports.front();
    }
    if (!templates.empty()) {
        if (templates.front().empty())
            return "--template: the name is empty; give a template of the sites folder";
        request.templateName = typedText ? typedText(templates.front()) : templates.front();
    }
    return std::nullopt;
}

// site prepare's firmware, once, named.
Problem takeFirmware(const ArgumentReading& reading, Request& request)
{
    const std::vector<std::string> files = valuesOf(reading, OptionRole::Firmware);
    if (files.empty())
        return std::nullopt;
    if (files.size() > 1)
        return "--firmware can be given once: the copy is made from one firmware";
    if (files.front().empty())
        return "--firmware: the file name is empty; give the delivered firmware HEX file, or leave --firmware out "
               "for the one the sites folder remembers";
    request.firmware = files.front();
    return std::nullopt;
}

// site edit changes what it is given: something must be.
Problem takeSomethingToChange(const Request& request)
{
    if (request.command != Command::SiteEdit || !request.siteTexts.empty() || request.variant || request.settingsFile ||
        !request.settings.empty())
        return std::nullopt;
    return "site edit needs something to change: a site's text (--name, --address, --channel-name ...), --variant, "
           "--from or a settings option; see 'velmora-eeprom site edit --help'";
}

// The --from file's name, once, wherever --from stands; the commands read it.
Problem takeSettingsFile(const ArgumentReading& reading, Request& request)
{
    const std::vector<std::string> files = valuesOf(reading, OptionRole::From);
    if (files.empty())
        return std::nullopt;
    if (files.size() > 1)
        return "--from can be given once: the settings start from one file";
    if (files.front().empty())
        return "--from: the file name is empty; give the HEX file or site whose settings to start from";
    request.settingsFile = files.front();
    return std::nullopt;
}

// The settings options in the order typed, each value checked.
Problem takeSettings(const ArgumentReading& reading, Request& request)
{
    for (const GivenOption& given : reading.options) {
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
    const ArgumentReading reading = readArguments(args);
    if (reading.version)
        return printed(versionText());
    if (reading.help)
        return printed(reading.command          ? commandHelp(*reading.command, helpWidth)
                       : !reading.group.empty() ? groupHelp(reading.group, helpWidth)
                                                : programHelp(helpWidth));
    if (reading.trouble)
        return failed(troubleText(*reading.trouble));
    if (!reading.command && !reading.group.empty())
        return failed(secondWordNeeded(reading.group));
    if (!reading.command)
        return failed(commandNeeded());

    Request request;
    request.command = reading.command->command;
    Problem trouble = takeFiles(reading, request);
    if (!trouble)
        trouble = takeOutput(reading, request);
    if (!trouble)
        trouble = takeRequired(reading);
    if (!trouble)
        trouble = takeSite(reading, request, typedText);
    if (!trouble)
        trouble = takeSiteTexts(reading, request, typedText);
    if (!trouble)
        trouble = takeFind(reading, request, typedText);
    if (!trouble)
        trouble = takeTable(reading, request, typedText);
    if (!trouble)
        trouble = takeVariant(reading, request);
    if (!trouble)
        trouble = takeFirmware(reading, request);
    if (!trouble)
        trouble = takeSettingsFile(reading, request);
    if (!trouble)
        trouble = takeSettings(reading, request);
    if (!trouble)
        trouble = takeSomethingToChange(request);
    if (trouble)
        return failed(*trouble);
    request.json = !valuesOf(reading, OptionRole::Json).empty();
    request.report = valuesOf(reading, OptionRole::NoReport).empty();

    ParseResult result;
    result.request = std::move(request);
    return result;
}

} // namespace velmora::tool
