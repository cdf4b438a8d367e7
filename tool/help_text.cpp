#include "tool/help_text.h"

#include <algorithm>
#include <optional>

#include "settings/utf8.h"
#include "sites/firmware_store.h"

#include "tool/messages.h"
#include "velmora_version.h"

namespace velmora::tool {

namespace {

constexpr std::string_view kDescription =
    "Velmora EEPROM configurator: turns the settings of a Velmora GSM alarm into the Intel HEX "
    "lines that carry them into the data EEPROM area of the alarm's PIC16 firmware file, writes "
    "them straight into a firmware file, shows the settings a HEX file holds, makes the settings "
    "sheet for the customer and compares the settings of two HEX files. It keeps a record of each "
    "site, its texts and labels with its settings, in a folder of its own, and finds a site again; "
    "wherever it reads settings from a HEX file it reads them from a site too.";

constexpr std::string_view kSettingsRules =
    "Settings start from the defaults, or from the file given with --from wherever it stands, and "
    "each option changes one value; an option may be given more than once, the last one wins. "
    "Numbers are plain decimal digits (007 is 7): no sign, no spaces, no hex.";

// The numbers repeat kExitOk, kExitIoError and kExitUsageError from messages.h as plain text, so a
// change there has to be made here as well.
constexpr std::string_view kExitRules =
    "Exit status: 0 done; 1 a file or standard output could not be written; 2 bad command line, "
    "settings or input file, nothing written.";

constexpr std::string_view kSheetExitRules =
    "Exit status: 0 done; 1 the PDF or standard output could not be written, or the sheet's fonts could not "
    "be read; 2 bad command line, settings, site line or input file, nothing written.";

constexpr std::string_view kSiteCreateExitRules =
    "Exit status: 0 done; 1 the folder or the record could not be made or written; 2 bad command line, "
    "settings, text or input file, or a folder that holds a site already: nothing written.";

constexpr std::string_view kSiteEditExitRules =
    "Exit status: 0 done; 1 the record could not be written, changed on disk while it was being changed, or "
    "stayed locked by another program; 2 bad command line, settings, text or input file, or a site that "
    "cannot be read: nothing written.";

constexpr std::string_view kSitePrepareExitRules =
    "Exit status: 0 done; 1 a file or the record could not be written, the record changed on disk meanwhile, "
    "or stayed locked by another program (files already written are named and kept); 2 bad command line, a "
    "site that cannot be read, no firmware, or one that went, changed or is another variant's: nothing "
    "written.";
constexpr std::string_view kSiteCheckExitRules =
    "Exit status: 0 the chip holds what the site expects; 1 something read differs, is blank or was not read; "
    "2 bad command line, a site that cannot be read, a read-back that is no HEX file or holds nothing to "
    "check, or a check that could not be kept (its report or the record not written).";
constexpr std::string_view kSiteShowExitRules =
    "Exit status: 0 done; 2 bad command line, or no site there or one whose record cannot be read.";

constexpr std::string_view kSitesExitRules =
    "Exit status: 0 done, a site whose record cannot be read listed with the reason; 2 bad command line, or "
    "a sites folder that cannot be read.";

// For diff, status 1 reports a difference, where the other two texts use 1 for a failed write or
// unreadable fonts.
constexpr std::string_view kDiffExitRules =
    "Exit status: 0 the settings are the same; 1 they differ; 2 bad command line, or a file that "
    "cannot be read or holds no settings.";

// The program's help says what --json does for show and diff at once.
constexpr std::string_view kJsonHelp = "Print one JSON object on one line instead of the lines";

constexpr std::string_view kExamples =
    "Examples:\n"
    "  velmora-eeprom export --delay 1=50 --contact 3=no --phone 1=79101234567 -o Config_EEPROM_Velmora.txt\n"
    "  velmora-eeprom image --purpose 1=tech --alarm-recipients 3\n"
    "  velmora-eeprom show Config_EEPROM_Velmora.txt\n"
    "  velmora-eeprom patch Velmora.hex --from Config_EEPROM_Velmora.txt --phone 2=79107654321 -o Velmora_new.hex\n"
    "  velmora-eeprom sheet --from Config_EEPROM_Velmora.txt --site \"12 Lenin St., Tver\" -o settings.pdf\n"
    "  velmora-eeprom diff Config_EEPROM_Velmora.txt eeprom_readback.hex\n"
    "  velmora-eeprom site create Ivanov --name \"Ivanov, dacha\" --from Config_EEPROM_Velmora.txt "
    "--channel-name 1=\"Front door\" --phone-owner 1=\"Ivanov, husband\"\n"
    "  velmora-eeprom sites --find \"910 123\"\n"
    "  velmora-eeprom site edit Ivanov --delay 5=5 --note \"Key with the neighbour\"\n"
    "  velmora-eeprom patch Velmora.hex --from Ivanov -o Velmora_Ivanov.hex\n"
    "  velmora-eeprom site prepare Ivanov --firmware Velmora_5ch_2ds_pwr_v1.hex\n"
    "  velmora-eeprom site show Ivanov\n"
    "  velmora-eeprom sites --csv > register.csv\n"
    "  velmora-eeprom sites Objects --import estate.csv --template \"Flat, 4 channels\"\n"
    "Run 'velmora-eeprom COMMAND --help' for the options of one command.";

// The columns `text` takes on a terminal: one for each character (UTF-8),
// and one for each byte that is not UTF-8 unless it could only continue a
// character.
std::size_t columnsOf(std::string_view text)
{
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(text, at);
        if (character || !isUtf8Continuation(text[at]))
            ++columns;
        at += character ? character->length : 1;
    }
    return columns;
}

// Where the word at `start` ends: at the next space, or with `quoted` at
// the next space outside double quotes, so that a quoted value ("+7 (910)
// 123-45-67", an example's --site "...") stays on one line and can be
// copied whole.
std::size_t wordEnd(std::string_view text, std::size_t start, bool quoted)
{
    bool inQuotes = false;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] == '"' && quoted)
            inQuotes = !inQuotes;
        else if (text[i] == ' ' && !inQuotes)
            return i;
    }
    return text.size();
}

// `lead`, kept as it is, then the words of `text` (one line) broken at
// spaces into lines of at most `width` columns, each after the first
// starting with `indent` spaces. A quoted phrase is kept on one line where
// a line can hold it; a word longer than a line stands alone.
std::string laidOut(std::string lead, std::string_view text, std::size_t width, std::size_t indent)
{
    std::string out = std::move(lead);
    const std::size_t lineStart = out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1;
    std::size_t column = columnsOf(std::string_view(out).substr(lineStart));
    bool lineHasWord = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = wordEnd(text, start, true);
        if (indent + columnsOf(text.substr(start, end - start)) > width)
            end = wordEnd(text, start, false);
        const std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        const std::size_t columns = columnsOf(word);
        if (lineHasWord && column + 1 + columns > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineHasWord = false;
        }
        if (lineHasWord) {
            out += ' ';
            ++column;
        }
        out += word;
        column += columns;
        lineHasWord = true;
    }
    return out;
}

// Lines of prose and examples wrapped to `width`: a paragraph's lines start
// at the margin, an indented line's (an example) go on four columns deeper.
std::string wrapped(std::string_view text, std::size_t width)
{
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::size_t lead = std::min(line.find_first_not_of(' '), line.size());
        out += laidOut(std::string(lead, ' '), line.substr(lead), width, lead == 0 ? 0 : lead + 4);
        if (end < text.size())
            out += '\n';
        start = end + 1;
    }
    return out;
}

// "  --name VALUE" and its help, the help starting at the help column and
// wrapped to `width` under it; a head that reaches the column puts the help
// on a line of its own.
std::string helpRow(std::string_view head, std::string_view help, std::size_t width)
{
    std::string row = "  ";
    row += head;
    row += row.size() < kHelpColumn ? std::string(kHelpColumn - row.size(), ' ') : "\n" + std::string(kHelpColumn, ' ');
    return laidOut(std::move(row), help, width, kHelpColumn) + '\n';
}

// "-o, --output FILE", "--json"
std::string optionHead(const OptionEntry& option)
{
    return option.takesValue() ? option.helpName() + " " + option.valueName : option.helpName();
}

std::string optionRows(const std::vector<OptionEntry>& options, std::size_t width)
{
    std::string rows;
    for (const OptionEntry& option : options)
        rows += helpRow(optionHead(option), option.help, width);
    return rows;
}

// A titled block of rows, after a blank line.
std::string section(std::string_view title, const std::string& rows)
{
    // The leading line end gives a blank line only if the text before has ended its own line, as
    // rows from helpRow do.
    return "\n" + std::string(title) + ":\n" + rows;
}

// "export, image, patch and sheet": the commands that have an option of `role`.
std::string commandsWith(OptionRole role)
{
    // The names are collected first because the word before the last one depends on how many there
    // are.
    std::vector<std::string> names;
    for (const CommandEntry& command : commandTable())
        if (command.optionWithRole(role))
            names.push_back(command.name);
    std::string text;
    // Four names give "a, b, c and d", two give "a and b", one stands alone, and none gives an
    // empty text.
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// The rows of the options of `role` of `command`, each row once.
std::string rowsWith(const CommandEntry& command, std::initializer_list<OptionRole> roles, std::size_t width)
{
    std::string rows;
    for (const OptionEntry& option : command.options)
        if (std::find(roles.begin(), roles.end(), option.role) != roles.end())
            rows += helpRow(optionHead(option), option.help, width);
    return rows;
}

// Every option of a command once: the settings options, each command's
// -o, the sheet's, the site's, --find, --json; then the rules and the
// examples.
std::string programFooter(std::size_t width)
{
    std::string outputs;
    for (const CommandEntry& command : commandTable())
        if (const OptionEntry* output = command.optionWithRole(OptionRole::Output))
            outputs += helpRow(optionHead(*output) + " (" + command.name + ")", output->help, width);
    // The heading names many commands: wrapped like the prose.
    std::string text = wrapped("Settings (" + commandsWith(OptionRole::Setting) + "):", width) + "\n" +
                       rowsWith(commandEntry(Command::Export), {OptionRole::From, OptionRole::Setting}, width);
    text += section("Output", outputs);
    text += section("Options of " + commandsWith(OptionRole::Site),
                    rowsWith(commandEntry(Command::Sheet), {OptionRole::Site, OptionRole::Variant}, width));
    text += section("Options of " + commandsWith(OptionRole::SiteText),
                    rowsWith(commandEntry(Command::SiteEdit), {OptionRole::SiteText, OptionRole::Variant}, width));
    text += section("Options of " + commandsWith(OptionRole::Find),
                    rowsWith(commandEntry(Command::Sites), {OptionRole::Find}, width));
    text += section("Options of " + commandsWith(OptionRole::Firmware),
                    rowsWith(commandEntry(Command::SitePrepare), {OptionRole::Firmware}, width));
    text += section("Options of " + commandsWith(OptionRole::NoReport),
                    rowsWith(commandEntry(Command::SiteCheck), {OptionRole::NoReport}, width));
    text += section("Options of " + commandsWith(OptionRole::Json), helpRow("--json", kJsonHelp, width));
    text += '\n';
    std::string rules = settingsRules(Command::Export);
    rules += "\nsheet: ";
    rules += kSheetExitRules;
    rules += "\ndiff: ";
    rules += kDiffExitRules;
    rules += "\nsite create: ";
    rules += kSiteCreateExitRules;
    rules += "\nsite edit: ";
    rules += kSiteEditExitRules;
    rules += "\nsite prepare: ";
    rules += kSitePrepareExitRules;
    rules += "\nsite check: ";
    rules += kSiteCheckExitRules;
    rules += "\nsite show: ";
    rules += kSiteShowExitRules;
    rules += "\nsites: ";
    rules += kSitesExitRules;
    rules += "\n\n";
    rules += kExamples;
    return text + wrapped(rules, width);
}

} // namespace

std::string programHelp(std::size_t width)
{
    width = std::max(width, kMinHelpWidth);
    std::string commands;
    for (const CommandEntry& command : commandTable())
        commands += helpRow(command.name, command.description, width);
    return wrapped(std::string(kDescription) + "\nUsage: " + std::string(kProgramName) + " COMMAND [OPTIONS]", width) +
           "\n" + section("Commands", commands) + section("Options", optionRows(programOptions(), width)) + "\n" +
           programFooter(width) + "\n";
}

std::string commandHelp(const CommandEntry& command, std::size_t width)
{
    width = std::max(width, kMinHelpWidth);
    std::string help = wrapped(command.description + "\nUsage: " + command.usageLine(), width) + "\n";
    if (!command.files.empty()) {
        std::string rows;
        for (const FileArgument& file : command.files)
            rows += helpRow(file.name, file.help, width);
        help += section("Files", rows);
    }
    help += section("Options", optionRows(command.options, width));
    return help + "\n" + wrapped(command.footer, width) + "\n";
}

std::string groupHelp(const std::string& group, std::size_t width)
{
    width = std::max(width, kMinHelpWidth);
    std::string commands;
    for (const CommandEntry* command : commandsOfGroup(group))
        commands += helpRow(command->name, command->description, width);
    return wrapped("Usage: " + std::string(kProgramName) + " " + group + " COMMAND [OPTIONS]", width) + "\n" +
           section("Commands", commands) + "\n" +
           wrapped("Run '" + std::string(kProgramName) + " " + group + " COMMAND --help' for the options of one.",
                   width) +
           "\n";
}

std::string versionText()
{
    return std::string(kProgramName) + " " + kProjectVersion + "\n";
}

std::string settingsRules(Command command)
{
    // Only Sheet is singled out. Any other command, Diff included, gets the general statuses, so
    // diff's text has to come from diffExitRules.
    return std::string(kSettingsRules) + "\n" + std::string(command == Command::Sheet ? kSheetExitRules : kExitRules);
}

std::string siteRules(Command command)
{
    switch (command) {
    case Command::SiteCreate:
        return std::string(kSettingsRules) + " A text not given is left empty.\n" + std::string(kSiteCreateExitRules);
    case Command::SiteCheck:
        return std::string(kSiteCheckExitRules);
    case Command::SiteEdit:
        return "Settings start from the site's own, or from the file given with --from wherever it stands, and "
               "each option changes one value; an option may be given more than once, the last one wins. What is "
               "not given stays as it was: --from takes the settings alone, the site's texts and labels stay.\n" +
               std::string(kSiteEditExitRules);
    case Command::SitePrepare:
        return "The files of a 5+2 site \"Дача\" prepared at 14:05 on 3 January 2027: "
               "Velmora_5ch_2ds_pwr_v1_Дача_2027-01-03_14-05.hex and .pdf. The sites folder keeps the "
               "firmware it remembers in " +
               std::string(kFirmwareStoreFileName) + ".\n" + std::string(kSitePrepareExitRules);
    case Command::SiteShow:
        return std::string(kSiteShowExitRules);
    default:
        return std::string(kSitesExitRules);
    }
}

// The view points at a constant that lives as long as the program, so a caller may keep it.
std::string_view exitRules()
{
    return kExitRules;
}

std::string_view diffExitRules()
{
    return kDiffExitRules;
}

} // namespace velmora::tool
