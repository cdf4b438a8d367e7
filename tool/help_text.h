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

// The help line of -o/--output: export may write to standard output, patch may not.
std::string_view outputHelp(Command command);
std::string_view fromHelp();
// The help line of the file show reads (FILE) or patch takes the program from (FIRMWARE).
std::string_view inputHelp(Command command);
std::string_view jsonHelp();

// show and patch: the usage line as people type it, "velmora-eeprom show FILE [--json]".
std::string_view usageLine(Command command);

// The program's footer: every settings option, the outputs, the option of
// show, the rules and the examples.
std::string programFooter();
// export, image, patch: how the settings options combine, and the exit statuses.
std::string settingsRules();
// The exit statuses.
std::string_view exitRules();

} // namespace velmora::tool
