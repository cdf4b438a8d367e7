#include "tool/command_table.h"

#include <stdexcept>

#include "settings/firmware_variant.h"

#include "tool/commands.h"
#include "tool/help_text.h"
#include "tool/messages.h"
#include "tool/option_entries.h"
#include "tool/site_commands.h"
#include "tool/site_prepare.h"

namespace velmora::tool {

namespace {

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
                        "standard error. FILE may be a site too, its folder or its record file: its settings "
                        "come with its texts, channel names, phone owners and variant.",
         .files = {{.name = "FILE", .help = "The HEX file or site to read"}},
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
                        "that show prints for a file with the same settings. For a --from site it prints the "
                        "site's name, address, customer and notes, the channels' names and the numbers' owners "
                        "too, for the site's variant.",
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
                        "\"setting: value in A → value in B\", or with --json one JSON object on one line. A or B "
                        "may be a site too (its folder or its record file).",
         .files = {{.name = "A", .help = "The first HEX file or site, such as the saved settings"},
                   {.name = "B", .help = "The second HEX file or site, such as the chip's EEPROM read-back"}},
         .options = withHelp({{jsonOption(
             "Print one JSON object on one line: {\"equal\":false, \"differences\":[{\"setting\":\"phones\", "
             "\"phone\":3, \"description\":\"phone 3\", \"a\":\"79101234567\", \"b\":\"79160000000\"}]} "
             "(without the spaces); \"setting\" is the key show --json gives the value under (with \"channel\" "
             "or \"phone\", its place), \"description\" the setting in words; delays and counts as the numbers "
             "stored")}}),
         .footer = std::string(diffExitRules()),
         .missingFile = "diff needs two HEX files to compare",
         .run = WithFiles{compareFiles}},
        {.name = "site create",
         .command = Command::SiteCreate,
         .summary = "make a site's folder and record",
         .description = "Make the folder DIR of a new site and its record, velmora-site.json: the site's name, "
                        "address, customer and notes, what is wired to each channel, whose each number is, the "
                        "firmware variant and the settings (the defaults, or --from's, with the settings options "
                        "on top). The record is written whole or not at all; a folder that holds a site already "
                        "is refused.",
         .files = {{.name = "DIR", .help = "The site's folder, made with the folders it is in when missing"}},
         .options = withHelp({siteOptions(true)}),
         .footer = siteRules(Command::SiteCreate),
         .missingFile = "site create needs the site's folder",
         .run = WithSettings{createSiteFolder}},
        {.name = "site edit",
         .command = Command::SiteEdit,
         .summary = "change a site's record",
         .description = "Change what the options give in the record of the site in DIR and nothing else: a text "
                        "or label, the variant, a setting, or with --from all the settings. The site is locked "
                        "while its record is read, changed and written, so that two programs changing it at once "
                        "both take effect, one after the other.",
         .files = {{.name = "DIR", .help = "The site's folder, or its record file"}},
         .options = withHelp({siteOptions(false)}),
         .footer = siteRules(Command::SiteEdit),
         .missingFile = "site edit needs the site's folder",
         .run = WithFiles{editSiteRecord}},
        {.name = "site prepare",
         .command = Command::SitePrepare,
         .summary = "write a site's firmware copy and sheet",
         .description = "Write into the folder of the site DIR the firmware copy with the site's settings (read "
                        "back and checked, as patch does) and its settings sheet, as sheet makes it, both named "
                        "from the firmware, the site and the time, with _2, _3... where a file has that name: nothing "
                        "in the folder is ever "
                        "replaced. The record learns the delivered firmware, and its history the copy and the "
                        "sheet. The firmware given is remembered for the site's variant in the sites folder (DIR's "
                        "parent); without --firmware the one remembered is used, unless it went or changed. A "
                        "firmware whose name or bytes are another variant's is refused.",
         .files = {{.name = "DIR", .help = "The site's folder, or its record file"}},
         .options = withHelp({{firmwareOption()}}),
         .footer = siteRules(Command::SitePrepare),
         .missingFile = "site prepare needs the site's folder",
         .run = WithFiles{prepareSiteFolder}},
        {.name = "site check",
         .command = Command::SiteCheck,
         .summary = "check a programmer's read-back against a site",
         .description = "Compare the programmer's read-back READBACK with the site in DIR: the EEPROM setting by "
                        "setting, with the site's channel names and owners; and when READBACK holds the program "
                        "too (a whole-chip read), its program words and configuration word with the firmware copy "
                        "prepared for the site, else with the firmware the sites folder remembers for its "
                        "variant, naming another variant's firmware when the chip holds that. Blank and unread "
                        "words are told apart from values. The check goes into the site's history, and its "
                        "printed report, a PDF named after the site, the date and the time (a new file each "
                        "time, never over another), into its folder.",
         .files = {{.name = "DIR", .help = "The site's folder, or its record file"},
                   {.name = "READBACK", .help = "The programmer's HEX file: a whole-chip read or the EEPROM alone"}},
         .options = withHelp({{noReportOption()}}),
         .footer = siteRules(Command::SiteCheck),
         .missingFile = "site check needs the site's folder and the programmer's read-back",
         .run = WithFiles{checkSiteChip}},
        {.name = "site show",
         .command = Command::SiteShow,
         .summary = "print a site and its history",
         .description = "Print the site in DIR as show prints a site (its texts, variant and settings with the "
                        "channels' names and the numbers' owners), then its history: one line for each "
                        "preparation, sheet and check, oldest first, with the time, the file, the settings' "
                        "fingerprint, the firmware and a check's result. With --json one JSON object on one line, "
                        "the history under \"history\" as the record holds it.",
         .files = {{.name = "DIR", .help = "The site's folder, or its record file"}},
         .options = withHelp({{jsonOption("Print one JSON object on one line instead of the lines")}}),
         .footer = siteRules(Command::SiteShow),
         .missingFile = "site show needs the site's folder",
         .run = WithFiles{showSiteRecord}},
        {.name = "sites",
         .command = Command::Sites,
         .summary = "list the sites and find one",
         .description = "List the sites of the sites folder ROOT, one line each: the name, address, firmware "
                        "variant, last change and folder, by name; a site whose record cannot be read is listed "
                        "with the reason. With --find only the sites that match, as the window's register finds "
                        "them.",
         .files = {{.name = "ROOT",
                    .help = "The sites folder; without it, the window's: the one chosen there, else Velmora/Объекты "
                            "in the documents folder",
                    .optional = true}},
         .options = withHelp({{searchOption(), jsonOption("Print one JSON object on one line instead of the lines")},
                              tableOptions(),
                              {outputOption("With --csv: write the table to FILE, replacing it as a whole (on any "
                                            "error it stays as it was; a firmware is never replaced); '-' or no "
                                            "-o: standard output",
                                            "or - for standard output")}}),
         .footer = siteRules(Command::Sites),
         .emptyOutput = "-o/--output: the file name is empty; give the table's file (.csv), or - for standard output",
         .run = WithFiles{listSiteFolders}},
    };
}

} // namespace

std::string OptionEntry::helpName() const
{
    return shortName.empty() ? longName : shortName + ", " + longName;
}

// Returns the first match, which is enough for roles a command has once, such as Output. Setting
// is shared by many options, so asking for it would give just the first of them. Null tells that
// the command lacks such an option, as image does for Output.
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
        line += file.optional ? " [" + file.name + "]" : " " + file.name;
    if (!missingOutput.empty())
        line += " -o FILE";
    for (const OptionEntry& option : options)
        if (!option.required.empty())
            line += " " + option.longName + " " + option.valueName;
    return line + " [OPTIONS]";
}

std::vector<std::string> CommandEntry::words() const
{
    const std::size_t space = name.find(' ');
    if (space == std::string::npos)
        return {name};
    return {name.substr(0, space), name.substr(space + 1)};
}

const std::vector<CommandEntry>& commandTable()
{
    static const std::vector<CommandEntry> table = rows();
    return table;
}

// The whole name has to match, case included: "exp" and "Export" both give null.
const CommandEntry* findCommand(std::string_view name)
{
    for (const CommandEntry& command : commandTable())
        if (command.name == name)
            return &command;
    return nullptr;
}

bool isCommandGroup(std::string_view word)
{
    return !commandsOfGroup(word).empty();
}

std::vector<const CommandEntry*> commandsOfGroup(std::string_view group)
{
    std::vector<const CommandEntry*> commands;
    for (const CommandEntry& command : commandTable())
        if (command.name.size() > group.size() && command.name.starts_with(group) && command.name[group.size()] == ' ')
            commands.push_back(&command);
    return commands;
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

// The check for an empty short name matters when `name` is empty: without it, "" would equal the
// short name of the first option that has none, such as --from. A value joined by '=' must be cut
// off before the call, since "--output=x" matches nothing.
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
        // The separator goes before each name but the first. With six entries, i = 1 to 4 add a
        // comma and i = 5 adds " and ", because 5 + 1 equals the size.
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
