#pragma once

// What velmora-eeprom --help and COMMAND --help say besides the rows CLI11
// lays out: the descriptions, the help lines of the options that are not
// settings options, the usage lines written out, and the footers with the
// rules and the examples.

#include <string>
#include <string_view>

#include "tool/request.h"

namespace velmora::tool {

// The column where the help of an option's row starts, in CLI11's rows and ours.
inline constexpr std::size_t kHelpColumn = 30;

std::string_view programDescription();
std::string_view commandDescription(Command command);

// The help line of -o/--output: export and sheet may write to standard output, patch may not.
std::string_view outputHelp(Command command);
std::string_view fromHelp();
// The help line of the file show reads (FILE), patch takes the program from
// (FIRMWARE) or diff compares (A); and of diff's second file (B).
std::string_view inputHelp(Command command);
std::string_view secondInputHelp();
// --json of show and of diff.
std::string_view jsonHelp(Command command);
std::string_view siteHelp();

// show, patch, sheet and diff: the usage line as people type it, "velmora-eeprom show FILE [--json]".
std::string_view usageLine(Command command);

// The program's footer: every settings option, the outputs, the option of
// show, the rules and the examples.
std::string programFooter();
// export, image, patch, sheet: how the settings options combine, and the exit statuses.
std::string settingsRules(Command command);
// The exit statuses; diff has its own, as diff and cmp do.
std::string_view exitRules();
std::string_view diffExitRules();

} // namespace velmora::tool
