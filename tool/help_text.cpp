#include "tool/help_text.h"

#include "tool/setting_options.h"

namespace velmora::tool {

namespace {

constexpr std::string_view kDescription =
    "Velmora EEPROM configurator: turns the settings of a Velmora GSM alarm into the Intel HEX "
    "lines that carry them into the data EEPROM area of the alarm's PIC16 firmware file, writes "
    "them straight into a firmware file, shows the settings a HEX file holds, makes the settings "
    "sheet for the customer and compares the settings of two HEX files.";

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
    "settings; only the records that cover the area change, every other line stays exactly as "
    "it is. FIRMWARE must hold the program (0000h to 3FFFh): a settings file or an EEPROM "
    "read-back is refused; without the configuration word (400Eh to 400Fh) it is patched with a "
    "warning. The copy is read back and checked before it takes the place of the output file, "
    "which may be FIRMWARE itself.";

constexpr std::string_view kSheetDescription =
    "Write the settings sheet: one A4 page in Russian, as a PDF, for the customer. It gives each "
    "channel's trigger delay, contact and purpose in words, the three timings in seconds, the ten "
    "numbers with the SMS each receives, the warnings, the date, and the fingerprint that show "
    "prints for a file with the same settings.";

constexpr std::string_view kDiffDescription =
    "Compare the settings held in the EEPROM areas of the HEX files A and B (files written by "
    "export, firmware files, EEPROM read-backs): one line for each setting that differs, "
    "\"setting: value in A → value in B\", or with --json one JSON object on one line.";

constexpr std::string_view kOutputHelp =
    "Write the HEX lines to FILE, replacing it as a whole (on any error it stays as it was); "
    "'-' or no -o: standard output";

constexpr std::string_view kPatchOutputHelp =
    "Write the patched firmware to FILE (required, and not '-': the file is read back and "
    "checked), replacing it as a whole only once the check passes";

constexpr std::string_view kSheetOutputHelp =
    "Write the PDF to FILE (required), replacing it as a whole (on any error it stays as it was); "
    "'-': standard output";

constexpr std::string_view kFromHelp =
    "Start from the settings held in the HEX file FILE (written by export, a firmware file or an "
    "EEPROM read-back) instead of the defaults; the settings options apply on top";

constexpr std::string_view kInputHelp = "The HEX file to read";
constexpr std::string_view kFirmwareHelp = "The firmware HEX file to take the program from";
constexpr std::string_view kFirstFileHelp = "The first HEX file, such as the saved settings";
constexpr std::string_view kSecondFileHelp = "The second HEX file, such as the chip's EEPROM read-back";
constexpr std::string_view kJsonHelp = "Print one JSON object on one line instead of the table";
constexpr std::string_view kDiffJsonHelp =
    "Print one JSON object on one line: {\"equal\":false,\"differences\":[{\"setting\":\"phone 3\","
    "\"a\":\"79101234567\",\"b\":\"79160000000\"}]}; delays and counts as the numbers stored";
constexpr std::string_view kSiteHelp =
    "The site's name or address, printed at the top of the sheet (it is not stored in the EEPROM); "
    "one line of at most 120 characters";

constexpr std::string_view kShowUsage = "velmora-eeprom show FILE [--json]";
constexpr std::string_view kPatchUsage = "velmora-eeprom patch FIRMWARE -o FILE [--from FILE] [settings options]";
constexpr std::string_view kSheetUsage = "velmora-eeprom sheet -o FILE [--site TEXT] [--from FILE] [settings options]";
constexpr std::string_view kDiffUsage = "velmora-eeprom diff A B [--json]";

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

constexpr std::string_view kExamples =
    "Examples:\n"
    "  velmora-eeprom export --delay 1=50 --contact 3=no --phone 1=79101234567 -o Config_EEPROM_Velmora.txt\n"
    "  velmora-eeprom image --purpose 1=tech --alarm-recipients 3\n"
    "  velmora-eeprom show Config_EEPROM_Velmora.txt\n"
    "  velmora-eeprom patch Velmora.hex --from Config_EEPROM_Velmora.txt --phone 2=79107654321 -o Velmora_new.hex\n"
    "  velmora-eeprom sheet --from Config_EEPROM_Velmora.txt --site \"12 Lenin St., Tver\" -o settings.pdf\n"
    "  velmora-eeprom diff Config_EEPROM_Velmora.txt eeprom_readback.hex\n"
    "Run 'velmora-eeprom COMMAND --help' for the options of one command.";

// "  --name VALUE" and its help, the help starting at the help column.
std::string helpRow(std::string_view head, std::string_view help)
{
    std::string row = "  ";
    row += head;
    row += row.size() < kHelpColumn ? std::string(kHelpColumn - row.size(), ' ') : "\n" + std::string(kHelpColumn, ' ');
    row += help;
    row += '\n';
    return row;
}

} // namespace

std::string_view programDescription()
{
    return kDescription;
}

std::string_view commandDescription(Command command)
{
    switch (command) {
    case Command::Image:
        return kImageDescription;
    case Command::Show:
        return kShowDescription;
    case Command::Patch:
        return kPatchDescription;
    case Command::Sheet:
        return kSheetDescription;
    case Command::Diff:
        return kDiffDescription;
    case Command::Export:
    default:
        return kExportDescription;
    }
}

std::string_view outputHelp(Command command)
{
    if (command == Command::Sheet)
        return kSheetOutputHelp;
    return command == Command::Patch ? kPatchOutputHelp : kOutputHelp;
}

std::string_view fromHelp()
{
    return kFromHelp;
}

std::string_view inputHelp(Command command)
{
    if (command == Command::Diff)
        return kFirstFileHelp;
    return command == Command::Patch ? kFirmwareHelp : kInputHelp;
}

std::string_view secondInputHelp()
{
    return kSecondFileHelp;
}

std::string_view jsonHelp(Command command)
{
    return command == Command::Diff ? kDiffJsonHelp : kJsonHelp;
}

std::string_view siteHelp()
{
    return kSiteHelp;
}

std::string_view usageLine(Command command)
{
    switch (command) {
    case Command::Patch:
        return kPatchUsage;
    case Command::Sheet:
        return kSheetUsage;
    case Command::Diff:
        return kDiffUsage;
    default:
        return kShowUsage;
    }
}

std::string programFooter()
{
    std::string text = "Settings (export, image, patch and sheet):\n";
    text += helpRow("--from FILE", kFromHelp);
    for (const SettingOption& option : settingOptions())
        text += helpRow(option.name + " " + option.valueForm, option.help);
    text += "\nOutput:\n";
    text += helpRow("-o,--output FILE (export)", kOutputHelp);
    text += helpRow("-o,--output FILE (patch)", kPatchOutputHelp);
    text += helpRow("-o,--output FILE (sheet)", kSheetOutputHelp);
    text += "\nOptions of sheet:\n";
    text += helpRow("--site TEXT", kSiteHelp);
    text += "\nOptions of show and diff:\n";
    text += helpRow("--json", "Print one JSON object on one line instead of the lines");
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
