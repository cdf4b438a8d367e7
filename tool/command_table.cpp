#include "tool/command_table.h"

#include "settings/firmware_variant.h"

#include "tool/commands.h"
#include "tool/help_text.h"

namespace velmora::tool {

namespace {

OptionEntry helpOption()
{
    return {OptionRole::Help, "-h", "--help", "", "Print this help and exit", "", nullptr, false, ""};
}

OptionEntry fromOption()
{
    return {OptionRole::From,
            "",
            "--from",
            "FILE",
            "Start from the settings held in the HEX file FILE (written by export, a firmware file or an "
            "EEPROM read-back) instead of the defaults; the settings options apply on top",
            "--from needs a value: FILE, the HEX file whose settings to start from",
            nullptr,
            false,
            ""};
}

// --from and every settings option, as export, image, patch and sheet list them.
std::vector<OptionEntry> settingsOptions()
{
    std::vector<OptionEntry> options{fromOption()};
    for (const SettingOption& setting : settingOptions())
        options.push_back({OptionRole::Setting, "", setting.name, setting.valueForm, setting.help,
                           setting.name + " needs a value, " + setting.valueForm + ": " + setting.help, &setting, false,
                           ""});
    return options;
}

// -o FILE; `what` says what the file is in the message for -o without a file.
OptionEntry outputOption(std::string help, const std::string& what)
{
    return {OptionRole::Output,
            "-o",
            "--output",
            "FILE",
            std::move(help),
            "-o/--output needs a value: FILE, " + what,
            nullptr,
            false,
            ""};
}

OptionEntry jsonOption(std::string help)
{
    return {OptionRole::Json, "", "--json", "", std::move(help), "", nullptr, false, ""};
}

// -h,--help, then `more`.
std::vector<OptionEntry> withHelp(std::vector<OptionEntry> more)
{
    more.insert(more.begin(), helpOption());
    return more;
}

std::vector<OptionEntry> plus(std::vector<OptionEntry> options, OptionEntry option)
{
    options.push_back(std::move(option));
    return options;
}

CommandEntry exportCommand()
{
    CommandEntry command;
    command.name = "export";
    command.command = Command::Export;
    command.summary = "write the HEX lines";
    command.description =
        "Write the HEX lines: a header line, the 16 EEPROM data records (addresses 4200h to 42F0h) and the end "
        "record :00000001FF, each line ending in CR LF, text in Windows-1251 (a terminal shows the header line in its "
        "own encoding). Paste them over the last lines of the firmware's HEX file.";
    command.options =
        withHelp(plus(settingsOptions(),
                      outputOption("Write the HEX lines to FILE, replacing it as a whole (on any error it stays as it "
                                   "was); '-' or no -o: standard output",
                                   "or - for standard output")));
    command.footer = settingsRules(Command::Export);
    command.emptyOutput = "-o/--output: the file name is empty; give FILE, or - for standard output";
    command.run = exportLines;
    return command;
}

CommandEntry imageCommand()
{
    CommandEntry command;
    command.name = "image";
    command.command = Command::Image;
    command.summary = "print the EEPROM image";
    command.description =
        "Print the EEPROM image as hexadecimal groups, each followed by a space: the 13 channel bytes, the two "
        "recipient counts and the ten phone numbers as ASCII digit codes.";
    command.options = withHelp(settingsOptions());
    command.footer = settingsRules(Command::Image);
    command.run = printImage;
    return command;
}

CommandEntry showCommand()
{
    CommandEntry command;
    command.name = "show";
    command.command = Command::Show;
    command.summary = "print the settings a HEX file holds";
    command.description =
        "Print the settings held in the EEPROM area (4200h to 42FFh) of the HEX file FILE: a file written by "
        "export, a firmware file or an EEPROM read-back. A table for people, or with --json one JSON object on "
        "one line; the warnings export gives for the settings go to standard error.";
    command.usage = "velmora-eeprom show FILE [--json]";
    command.files = {{"FILE", "The HEX file to read"}};
    command.options = withHelp({jsonOption("Print one JSON object on one line instead of the table")});
    command.footer = std::string(exitRules());
    command.missingFile = "show needs the HEX file to read: " + command.usage;
    command.run = showSettings;
    return command;
}

CommandEntry patchCommand()
{
    CommandEntry command;
    command.name = "patch";
    command.command = Command::Patch;
    command.summary = "write the settings into a firmware file";
    command.description =
        "Write a copy of the firmware HEX file FIRMWARE whose EEPROM area (4200h to 42FFh) holds the settings; "
        "only the records that cover the area change, every other line stays exactly as it is. FIRMWARE must "
        "hold the program (0000h to 3FFFh): a settings file or an EEPROM read-back is refused; without the "
        "configuration word (400Eh to 400Fh) it is patched with a warning. The copy is read back and checked "
        "before it takes the place of the output file, which may be FIRMWARE itself.";
    command.usage = "velmora-eeprom patch FIRMWARE -o FILE [--from FILE] [settings options]";
    command.files = {{"FIRMWARE", "The firmware HEX file to take the program from"}};
    command.options = withHelp(plus(
        settingsOptions(), outputOption("Write the patched firmware to FILE (required, and not '-': the file is read "
                                        "back and checked), replacing it as a whole only once the check passes",
                                        "the file to write the patched firmware to, which may be FIRMWARE itself")));
    command.footer = settingsRules(Command::Patch);
    // Shorter than the usage line: the options that matter here.
    command.missingFile = "patch needs the firmware HEX file: velmora-eeprom patch FIRMWARE -o FILE [settings options]";
    command.missingOutput =
        "patch needs -o FILE, the file to write the patched firmware to (it may be FIRMWARE itself)";
    command.emptyOutput = "-o/--output: the file name is empty; give the file to write the patched firmware to";
    command.run = patchFirmware;
    return command;
}

// "8 6+1 5+2 4+3"
std::string variantChoices()
{
    std::string words;
    for (const FirmwareVariantInfo& info : firmwareVariants())
        words += (words.empty() ? "" : " ") + std::string(info.name);
    return words;
}

CommandEntry sheetCommand()
{
    CommandEntry command;
    command.name = "sheet";
    command.command = Command::Sheet;
    command.summary = "make the settings sheet, a PDF";
    command.description =
        "Write the settings sheet: one A4 page in Russian, as a PDF, for the customer. It gives each channel's "
        "trigger delay, contact and purpose in words, the three timings in seconds, the ten numbers with the SMS "
        "each receives, the warnings, the date, and the fingerprint that show prints for a file with the same "
        "settings.";
    command.usage = "velmora-eeprom sheet -o FILE [--site TEXT] [--variant VARIANT] [--from FILE] [settings options]";
    command.options = withHelp(
        plus(plus(settingsOptions(),
                  outputOption("Write the PDF to FILE (required), replacing it as a whole (on any error it stays as "
                               "it was); '-': standard output",
                               "the PDF file to write, or - for standard output")),
             {OptionRole::Site, "", "--site", "TEXT",
              "The site's name or address, printed at the top of the sheet (it is not stored in the "
              "EEPROM); one line of at most 120 characters",
              "--site needs a value: TEXT, the site's name or address for the top of the sheet", nullptr, true, ""}));
    command.options.push_back({OptionRole::Variant, "", "--variant", "VARIANT",
                               "The firmware variant, printed on the sheet: 8 (eight discrete channels), 6+1, 5+2 or "
                               "4+3 (discrete channels + thermometers); the channels it does not use are marked so. "
                               "Without it, the variant the --from file's name names as the maker names them "
                               "(5ch_2ds: 5+2), else 8. The EEPROM bytes are the same for every variant",
                               "--variant needs a value: " + variantNameList(), nullptr, false, variantChoices()});
    command.footer = settingsRules(Command::Sheet);
    command.missingOutput = "sheet needs -o FILE, the PDF file to write (- for standard output)";
    command.emptyOutput = "-o/--output: the file name is empty; give the PDF file to write, or - for standard output";
    command.run = writeSheet;
    return command;
}

CommandEntry diffCommand()
{
    CommandEntry command;
    command.name = "diff";
    command.command = Command::Diff;
    command.summary = "compare the settings of two HEX files";
    command.description =
        "Compare the settings held in the EEPROM areas of the HEX files A and B (files written by export, "
        "firmware files, EEPROM read-backs): one line for each setting that differs, \"setting: value in A → "
        "value in B\", or with --json one JSON object on one line.";
    command.usage = "velmora-eeprom diff A B [--json]";
    command.files = {{"A", "The first HEX file, such as the saved settings"},
                     {"B", "The second HEX file, such as the chip's EEPROM read-back"}};
    command.options = withHelp({jsonOption(
        "Print one JSON object on one line: {\"equal\":false, \"differences\":[{\"setting\":\"phones\", "
        "\"phone\":3, \"description\":\"phone 3\", \"a\":\"79101234567\", \"b\":\"79160000000\"}]} "
        "(without the spaces); \"setting\" is the key show --json gives the value under (with \"channel\" or "
        "\"phone\", its place), \"description\" the setting in words; delays and counts as the numbers "
        "stored")});
    command.footer = std::string(diffExitRules());
    command.missingFile = "diff needs two HEX files to compare: " + command.usage;
    command.run = compareFiles;
    return command;
}

} // namespace

std::string OptionEntry::helpName() const
{
    return shortName.empty() ? longName : shortName + "," + longName;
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
    return usage.empty() ? "velmora-eeprom " + name + " [OPTIONS]" : usage;
}

const std::vector<CommandEntry>& commandTable()
{
    static const std::vector<CommandEntry> table{exportCommand(), imageCommand(), showCommand(),
                                                 patchCommand(),  sheetCommand(), diffCommand()};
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
    return commandTable().front();
}

const std::vector<OptionEntry>& programOptions()
{
    static const std::vector<OptionEntry> options{
        helpOption(), {OptionRole::Version, "", "--version", "", "Print the version and exit", "", nullptr, false, ""}};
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

} // namespace velmora::tool
