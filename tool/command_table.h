#pragma once

// The commands of velmora-eeprom and their options, in one table: what the
// command line reads, what --help lists, what the bash completion offers and
// which function carries a command out all come from here.

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sites/site_record.h"
#include "tool/request.h"
#include "tool/setting_options.h"
#include "tool/settings_source.h"

namespace velmora::tool {

// What an option does, which decides where its value goes in the request.
enum class OptionRole {
    Help,     // -h, --help: print the help of the program or of the command
    Version,  // --version: the program's only other option
    From,     // --from FILE: the settings start from a file
    Setting,  // --delay CH=V and the other settings options
    Output,   // -o, --output FILE: the file a command writes
    Site,     // --site TEXT: the sheet's site line
    Variant,  // --variant VARIANT: the sheet's firmware variant
    Json,     // --json: show, diff and sites print one JSON object
    SiteText, // --name TEXT, --channel-name N=TEXT and the other texts of a site
    Find,     // --find TEXT: the words sites searches for
    Firmware, // --firmware FW: the delivered firmware site prepare makes the copy from
    NoReport, // --no-report: site check makes no printed report
    Csv,      // --csv: sites prints the register as a spreadsheet's table
    Import,   // --import FILE: sites makes a site of each row of a table
    Template, // --template NAME: the template an import's sites start from
};

struct OptionEntry {
    OptionRole role = OptionRole::Help;
    std::string shortName{}; // "-o", or empty
    std::string longName{};  // "--output"
    std::string valueName{}; // "FILE", "CH=V"; empty for an option that takes no value
    std::string help{};
    std::string missingValue{};             // the message for the option given without its value
    const SettingOption* setting = nullptr; // Setting: how the value is read and applied
    const SiteTextRow* siteText = nullptr;  // SiteText: the text, its limits and its words
    // The value is the user's own text (--site): taken as it is, even where
    // it looks like an option.
    bool freeText = false;
    // The words the value is one of, for the completion ("8 6+1 5+2 4+3"); empty: any.
    std::string choices{};
    // The message for the option not given, where the command needs it (site create --name).
    std::string required{};

    bool takesValue() const { return !valueName.empty(); }
    // "-o, --output" or "--from", as the help lists it.
    std::string helpName() const;
};

// A file a command reads, named on the command line without an option.
struct FileArgument {
    std::string name{}; // "FILE", "FIRMWARE", "A"
    std::string help{};
    bool optional = false; // the last of a command's files only: sites [ROOT]
};

// What a command needs, by the function that carries it out: export,
// image, patch, sheet and site create the settings the request asks for
// (the --from file or site, or the defaults, with the settings options on
// top); show, diff, site edit and sites only the request, whose files they
// read themselves.
struct WithSettings {
    int (*run)(const Request& request, const SettingsReading& settings, std::FILE* out, std::FILE* err);
};
struct WithFiles {
    int (*run)(const Request& request, std::FILE* out, std::FILE* err);
};
using CommandRunner = std::variant<WithSettings, WithFiles>;

struct CommandEntry {
    std::string name{}; // one word, or two: "site create"
    Command command = Command::Export;
    std::string summary{};     // a few words for the message that asks for a command
    std::string description{}; // the first paragraph of the command's help
    std::vector<FileArgument> files{};
    std::vector<OptionEntry> options{}; // in the order the help lists them, -h, --help first
    std::string footer{};               // the rules and exit statuses under the options
    // show, patch, diff: the message when a file is not named, before the usage line.
    std::string missingFile{};
    // Where -o is required (patch, sheet): the message when it is not given.
    std::string missingOutput{};
    std::string emptyOutput{}; // the message for -o ""
    // Where "-o -" is refused (patch): why; empty: "-" is standard output.
    std::string_view standardOutputRefused{};
    CommandRunner run{};

    const OptionEntry* optionWithRole(OptionRole role) const;
    // "velmora-eeprom patch FIRMWARE -o FILE [OPTIONS]": the files and the options required.
    std::string usageLine() const;
    // The words typed to name it: {"site", "create"}.
    std::vector<std::string> words() const;
};

// Every command, in the order the help lists them.
const std::vector<CommandEntry>& commandTable();
const CommandEntry* findCommand(std::string_view name);
// Whether `word` is the first of the two words of some commands ("site").
bool isCommandGroup(std::string_view word);
// The commands whose first word is `group`, in the table's order.
std::vector<const CommandEntry*> commandsOfGroup(std::string_view group);
// The row of a command: every command has one (throws std::logic_error otherwise).
const CommandEntry& commandEntry(Command command);

// The options typed before the command: -h, --help and --version.
const std::vector<OptionEntry>& programOptions();

// The option of `options` named exactly `name` ("--output" or "-o"), or null.
const OptionEntry* findOption(const std::vector<OptionEntry>& options, std::string_view name);

// "export, image, show, patch, sheet, diff, site create, site edit and sites"
std::string commandNames();

// "8, 6+1, 5+2 or 4+3": the firmware variants --variant takes.
std::string variantNames();

} // namespace velmora::tool
