#pragma once

// The commands of velmora-eeprom and their options, in one table: what the
// command line reads, what --help lists, what the bash completion offers and
// which function carries a command out all come from here.

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tool/request.h"
#include "tool/setting_options.h"

namespace velmora::tool {

// What an option does, which decides where its value goes in the request.
enum class OptionRole {
    Help,    // -h, --help: print the help of the program or of the command
    Version, // --version: the program's only other option
    From,    // --from FILE: the settings start from a file
    Setting, // --delay CH=V and the other settings options
    Output,  // -o, --output FILE: the file a command writes
    Site,    // --site TEXT: the sheet's site line
    Variant, // --variant VARIANT: the sheet's firmware variant
    Json,    // --json: show and diff print one JSON object
};

struct OptionEntry {
    OptionRole role = OptionRole::Help;
    std::string shortName{}; // "-o", or empty
    std::string longName{};  // "--output"
    std::string valueName{}; // "FILE", "CH=V"; empty for an option that takes no value
    std::string help{};
    std::string missingValue{};             // the message for the option given without its value
    const SettingOption* setting = nullptr; // Setting: how the value is read and applied
    // The value is the user's own text (--site): taken as it is, even where
    // it looks like an option.
    bool freeText = false;
    // The words the value is one of, for the completion ("8 6+1 5+2 4+3"); empty: any.
    std::string choices{};

    bool takesValue() const { return !valueName.empty(); }
    // "-o, --output" or "--from", as the help lists it.
    std::string helpName() const;
};

// A file a command reads, named on the command line without an option.
struct FileArgument {
    std::string name{}; // "FILE", "FIRMWARE", "A"
    std::string help{};
};

// What a command needs, by the function that carries it out: export,
// image, patch and sheet the settings the request asks for (the --from file
// or the defaults, with the settings options on top); show and diff only
// the request, whose files they read themselves.
struct WithSettings {
    int (*run)(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err);
};
struct WithFiles {
    int (*run)(const Request& request, std::FILE* out, std::FILE* err);
};
using CommandRunner = std::variant<WithSettings, WithFiles>;

struct CommandEntry {
    std::string name{};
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
    // "velmora-eeprom patch FIRMWARE -o FILE [OPTIONS]": the files and a required -o.
    std::string usageLine() const;
};

// Every command, in the order the help lists them.
const std::vector<CommandEntry>& commandTable();
const CommandEntry* findCommand(std::string_view name);
// The row of a command: every command has one (throws std::logic_error otherwise).
const CommandEntry& commandEntry(Command command);

// The options typed before the command: -h, --help and --version.
const std::vector<OptionEntry>& programOptions();

// The option of `options` named exactly `name` ("--output" or "-o"), or null.
const OptionEntry* findOption(const std::vector<OptionEntry>& options, std::string_view name);

// "export, image, show, patch, sheet and diff"
std::string commandNames();

// "8, 6+1, 5+2 or 4+3": the firmware variants --variant takes.
std::string variantNames();

} // namespace velmora::tool
