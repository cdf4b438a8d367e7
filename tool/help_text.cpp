#include "tool/help_text.h"

#include "tool/messages.h"
#include "velmora_version.h"

namespace velmora::tool {

namespace {

constexpr std::string_view kDescription =
    "Velmora EEPROM configurator: turns the settings of a Velmora GSM alarm into the Intel HEX "
    "lines that carry them into the data EEPROM area of the alarm's PIC16 firmware file, writes "
    "them straight into a firmware file, shows the settings a HEX file holds, makes the settings "
    "sheet for the customer and compares the settings of two HEX files.";

constexpr std::string_view kSettingsRules =
    "Settings start from the defaults, or from the file given with --from wherever it stands, and "
    "each option changes one value; an option may be given more than once, the last one wins. "
    "Numbers are plain decimal digits (007 is 7): no sign, no spaces, no hex.";

constexpr std::string_view kExitRules =
    "Exit status: 0 done; 1 a file or standard output could not be written; 2 bad command line, "
    "settings or input file, nothing written.";

constexpr std::string_view kSheetExitRules =
    "Exit status: 0 done; 1 the PDF or standard output could not be written, or the sheet's fonts could not "
    "be read; 2 bad command line, settings, site line or input file, nothing written.";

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
    "Run 'velmora-eeprom COMMAND --help' for the options of one command.";

// "  --name VALUE" and its help, the help starting at the help column; a
// head that reaches the column puts the help on a line of its own.
std::string helpRow(std::string_view head, std::string_view help)
{
    std::string row = "  ";
    row += head;
    row += row.size() < kHelpColumn ? std::string(kHelpColumn - row.size(), ' ') : "\n" + std::string(kHelpColumn, ' ');
    row += help;
    row += '\n';
    return row;
}

// "-o,--output FILE", "--json"
std::string optionHead(const OptionEntry& option)
{
    return option.takesValue() ? option.helpName() + " " + option.valueName : option.helpName();
}

std::string optionRows(const std::vector<OptionEntry>& options)
{
    std::string rows;
    for (const OptionEntry& option : options)
        rows += helpRow(optionHead(option), option.help);
    return rows;
}

// A titled block of rows, after a blank line.
std::string section(std::string_view title, const std::string& rows)
{
    return "\n" + std::string(title) + ":\n" + rows;
}

// "export, image, patch and sheet": the commands that have an option of `role`.
std::string commandsWith(OptionRole role)
{
    std::vector<std::string> names;
    for (const CommandEntry& command : commandTable())
        if (command.optionWithRole(role))
            names.push_back(command.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// Every option of a command once: the settings options, each command's
// -o, --site, --json; then the rules and the examples.
std::string programFooter()
{
    const CommandEntry& exporter = commandEntry(Command::Export);
    std::string settings;
    for (const OptionEntry& option : exporter.options)
        if (option.role == OptionRole::From || option.role == OptionRole::Setting)
            settings += helpRow(optionHead(option), option.help);
    std::string outputs;
    std::string sites;
    for (const CommandEntry& command : commandTable()) {
        if (const OptionEntry* output = command.optionWithRole(OptionRole::Output))
            outputs += helpRow(optionHead(*output) + " (" + command.name + ")", output->help);
        for (const OptionRole role : {OptionRole::Site, OptionRole::Variant})
            if (const OptionEntry* option = command.optionWithRole(role))
                sites += helpRow(optionHead(*option), option->help);
    }
    std::string text = "Settings (" + commandsWith(OptionRole::Setting) + "):\n" + settings;
    text += section("Output", outputs);
    text += section("Options of " + commandsWith(OptionRole::Site), sites);
    text += section("Options of " + commandsWith(OptionRole::Json), helpRow("--json", kJsonHelp));
    text += '\n';
    text += settingsRules(Command::Export);
    text += "\nsheet: ";
    text += kSheetExitRules;
    text += "\ndiff: ";
    text += kDiffExitRules;
    text += "\n\n";
    text += kExamples;
    return text;
}

} // namespace

std::string programHelp()
{
    std::string commands;
    for (const CommandEntry& command : commandTable())
        commands += helpRow(command.name, command.description);
    return std::string(kDescription) + "\nUsage: " + std::string(kProgramName) + " [OPTIONS] SUBCOMMAND\n" +
           section("Options", optionRows(programOptions())) + section("Subcommands", commands) + "\n" +
           programFooter() + "\n";
}

std::string commandHelp(const CommandEntry& command)
{
    std::string help = command.description + "\nUsage: " + command.usageLine() + "\n";
    if (!command.files.empty()) {
        std::string rows;
        for (const FileArgument& file : command.files)
            rows += helpRow(file.name, file.help);
        help += section("Positionals", rows);
    }
    help += section("Options", optionRows(command.options));
    return help + "\n" + command.footer + "\n";
}

std::string versionText()
{
    return std::string(kProgramName) + " " + kProjectVersion + "\n";
}

std::string settingsRules(Command command)
{
    return std::string(kSettingsRules) + "\n" + std::string(command == Command::Sheet ? kSheetExitRules : kExitRules);
}

std::string_view exitRules()
{
    return kExitRules;
}

std::string_view diffExitRules()
{
    return kDiffExitRules;
}

} // namespace velmora::tool
