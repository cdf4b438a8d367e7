#include "tool/command_table.h"

#include <stdexcept>

#include "settings/firmware_variant.h"

#include "tool/commands.h"
#include "tool/help_text.h"
#include "tool/messages.h"

namespace velmora::tool {

namespace {

OptionEntry helpOption()
{
    return {.role = OptionRole::Help, .shortName = "-h", .longName = "--help", .help = "Print this help and exit"};
}

OptionEntry fromOption()
{
    return {.role = OptionRole::From,
            .longName = "--from",
            .valueName = "FILE",
            .help =
                "Start from the settings held in the HEX file FILE (written by export, a firmware file or an "
                "EEPROM read-back) instead of the defaults; the settings options apply on top",
            .missingValue = "--from needs a value: FILE, the HEX file whose settings to start from"};
}

// --from and every settings option, as export, image, patch and sheet list them.
std::vector<OptionEntry> settingsOptions()
{
    std::vector<OptionEntry> options{fromOption()};
    for (const SettingOption& setting : settingOptions())
        options.push_back({.role = OptionRole::Setting,
                           .longName = setting.name,
                           .valueName = setting.valueForm,
                           .help = setting.help,
                           .missingValue = setting.name + " needs a value, " + setting.valueForm + ": " + setting.help,
                           .setting = &setting});
    return options;
}

// -o FILE; `what` says what the file is in the message for -o without a file.
OptionEntry outputOption(std::string help, const std::string& what)
{
    return {.role = OptionRole::Output,
            .shortName = "-o",
            .longName = "--output",
            .valueName = "FILE",
            .help = std::move(help),
            .missingValue = "-o/--output needs a value: FILE, " + what};
}

OptionEntry jsonOption(std::string help)
{
    return {.role = OptionRole::Json, .longName = "--json", .help = std::move(help)};
}

// "8 6+1 5+2 4+3"
std::string variantChoices()
{
    std::string words;
    for (const FirmwareVariantInfo& info : firmwareVariants())
        words += (words.empty() ? "" : " ") + std::string(info.name);
    return words;
}

OptionEntry siteOption()
{
    return {.role = OptionRole::Site,
            .longName = "--site",
            .valueName = "TEXT",
            .help =
                "The site's name or address, printed at the top of the sheet (it is not stored in the "
                "EEPROM); one line of at most 120 characters",
            .missingValue = "--site needs a value: TEXT, the site's name or address for the top of the sheet",
            .freeText = true};
}

OptionEntry variantOption()
{
    return {.role = OptionRole::Variant,
            .longName = "--variant",
            .valueName = "VARIANT",
            .help =
                "The firmware variant, printed on the sheet: 8 (eight discrete channels), 6+1, 5+2 or 4+3 "
                "(discrete channels + thermometers); the channels it does not use are marked so. Without it, "
                "the variant the --from file's name names as the maker names them (5ch_2ds: 5+2), else 8. "
                "The EEPROM bytes are the same for every variant",
            .missingValue = "--variant needs a value: " + variantNames(),
            .choices = variantChoices()};
}

// -h, --help, then the groups of options in the order given.
std::vector<OptionEntry> withHelp(std::initializer_list<std::vector<OptionEntry>> groups)
{
    std::vector<OptionEntry> options{helpOption()};
    for (const std::vector<OptionEntry>& group : groups)
        options.insert(options.end(), group.begin(), group.end());
    return options;
}

std::vector<CommandEntry> rows()
{
    return {
        {.name = "export",
         .command = Command::Export,
         .summary = "write the HEX lines",
         .description = "Write the HEX lines: a header line, the 16 EEPROM data records (addresses 4200h to 42F0h) "
                        "and the end record :00000001FF, each line ending in CR LF, text in Windows-1251 (a "
                        "terminal shows the header line in its own encoding). Paste them over the last lines of "
                        "the firmware's HEX file.",
         .options = withHelp({settingsOptions(),
                              {outputOption("Write the HEX lines to FILE, replacing it as a whole (on any error it "
                                            "stays as it was; a firmware is never replaced: patch puts the "
                                            "settings into one); '-' or no -o: standard output",
                                            "or - for standard output")}}),
         .footer = settingsRules(Command::Export),
         .emptyOutput = "-o/--output: the file name is empty; give FILE, or - for standard output",
         .run = WithSettings{exportLines}},
        {.name = "image",
         .command = Command::Image,
         .summary = "print the EEPROM image",
         .description = "Print the EEPROM image as hexadecimal groups, each followed by a space: the 13 channel "
                        "bytes, the two recipient counts and the ten phone numbers as ASCII digit codes.",
         .options = withHelp({settingsOptions()}),
         .footer = settingsRules(Command::Image),
         .run = WithSettings{printImage}},
        {.name = "show",
         .command = Command::Show,
         .summary = "print the settings a HEX file holds",
         .description = "Print the settings held in the EEPROM area (4200h to 42FFh) of the HEX file FILE: a file "
                        "written by export, a firmware file or an EEPROM read-back. A table for people, or with "
                        "--json one JSON object on one line; the warnings export gives for the settings go to "
                        "standard error.",
         .files = {{.name = "FILE", .help = "The HEX file to read"}},
         .options = withHelp({{jsonOption("Print one JSON object on one line instead of the table")}}),
         .footer = std::string(exitRules()),
         .missingFile = "show needs the HEX file to read",
         .run = WithFiles{showSettings}},
        {.name = "patch",
         .command = Command::Patch,
         .summary = "write the settings into a firmware file",
         .description = "Write a copy of the firmware HEX file FIRMWARE whose EEPROM area (4200h to 42FFh) holds "
                        "the settings; only the records that cover the area change, every other line stays exactly "
                        "as it is. FIRMWARE must hold the program (0000h to 3FFFh): a settings file or an EEPROM "
                        "read-back is refused; without the configuration word (400Eh to 400Fh) it is patched with "
                        "a warning. The copy is read back and checked before it takes the place of the output "
                        "file, which may be FIRMWARE itself.",
         .files = {{.name = "FIRMWARE", .help = "The firmware HEX file to take the program from"}},
         .options = withHelp(
             {settingsOptions(),
              {outputOption("Write the patched firmware to FILE (required, and not '-': the file is read back and "
                            "checked), replacing it as a whole only once the check passes",
                            "the file to write the patched firmware to, which may be FIRMWARE itself")}}),
         .footer = settingsRules(Command::Patch),
         .missingFile = "patch needs the firmware HEX file",
         .missingOutput = "patch needs -o FILE, the file to write the patched firmware to (it may be FIRMWARE "
                          "itself)",
         .emptyOutput = "-o/--output: the file name is empty; give the file to write the patched firmware to",
         .standardOutputRefused = patchToStandardOutput(),
         .run = WithSettings{patchFirmware}},
        {.name = "sheet",
         .command = Command::Sheet,
         .summary = "make the settings sheet, a PDF",
         .description = "Write the settings sheet: one A4 page in Russian, as a PDF, for the customer. It gives "
                        "each channel's trigger delay, contact and purpose in words, the three timings in seconds, "
                        "the ten numbers with the SMS each receives, the warnings, the date, and the fingerprint "
                        "that show prints for a file with the same settings.",
         .options = withHelp({settingsOptions(),
                              {outputOption("Write the PDF to FILE (required), replacing it as a whole (on any "
                                            "error it stays as it was; a firmware is never replaced); '-': "
                                            "standard output",
                                            "the PDF file to write, or - for standard output"),
                               siteOption(), variantOption()}}),
         .footer = settingsRules(Command::Sheet),
         .missingOutput = "sheet needs -o FILE, the PDF file to write (- for standard output)",
         .emptyOutput = "-o/--output: the file name is empty; give the PDF file to write, or - for standard output",
         .run = WithSettings{writeSheet}},
        {.name = "diff",
         .command = Command::Diff,
         .summary = "compare the settings of two HEX files",
         .description = "Compare the settings held in the EEPROM areas of the HEX files A and B (files written by "
                        "export, firmware files, EEPROM read-backs): one line for each setting that differs, "
                        "\"setting: value in A → value in B\", or with --json one JSON object on one line.",
         .files = {{.name = "A", .help = "The first HEX file, such as the saved settings"},
                   {.name = "B", .help = "The second HEX file, such as the chip's EEPROM read-back"}},
         .options = withHelp({{jsonOption(
             "Print one JSON object on one line: {\"equal\":false, \"differences\":[{\"setting\":\"phones\", "
             "\"phone\":3, \"description\":\"phone 3\", \"a\":\"79101234567\", \"b\":\"79160000000\"}]} "
             "(without the spaces); \"setting\" is the key show --json gives the value under (with \"channel\" "
             "or \"phone\", its place), \"description\" the setting in words; delays and counts as the numbers "
             "stored")}}),
         .footer = std::string(diffExitRules()),
         .missingFile = "diff needs two HEX files to compare",
         .run = WithFiles{compareFiles}},
    };
}

} // namespace

std::string OptionEntry::helpName() const
{
    return shortName.empty() ? longName : shortName + ", " + longName;
}

const OptionEntry* CommandEntry::optionWithRole(OptionRole role) const
{
    for (const OptionEntry& option : options)
        if (option.role == role)
            return &option;
    return nullptr;
}

std::string CommandEntry::usageLine() const
{
    std::string line = std::string(kProgramName) + " " + name;
    for (const FileArgument& file : files)
        line += " " + file.name;
    if (!missingOutput.empty())
        line += " -o FILE";
    return line + " [OPTIONS]";
}

const std::vector<CommandEntry>& commandTable()
{
    static const std::vector<CommandEntry> table = rows();
    return table;
}

const CommandEntry* findCommand(std::string_view name)
{
    for (const CommandEntry& command : commandTable())
        if (command.name == name)
            return &command;
    return nullptr;
}

const CommandEntry& commandEntry(Command command)
{
    for (const CommandEntry& entry : commandTable())
        if (entry.command == command)
            return entry;
    // A command without a row is this program's fault: no other command's row stands in for it.
    throw std::logic_error("velmora-eeprom: a command without a row in the command table");
}

const std::vector<OptionEntry>& programOptions()
{
    static const std::vector<OptionEntry> options{
        helpOption(), {.role = OptionRole::Version, .longName = "--version", .help = "Print the version and exit"}};
    return options;
}

const OptionEntry* findOption(const std::vector<OptionEntry>& options, std::string_view name)
{
    for (const OptionEntry& option : options)
        if (name == option.longName || (!option.shortName.empty() && name == option.shortName))
            return &option;
    return nullptr;
}

std::string commandNames()
{
    const std::vector<CommandEntry>& table = commandTable();
    std::string names;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0)
            names += i + 1 == table.size() ? " and " : ", ";
        names += table[i].name;
    }
    return names;
}

std::string variantNames()
{
    const std::span<const FirmwareVariantInfo> variants = firmwareVariants();
    std::string names;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (i > 0)
            names += i + 1 == variants.size() ? " or " : ", ";
        names += variants[i].name;
    }
    return names;
}

} // namespace velmora::tool
