#pragma once

// What velmora-eeprom --help and COMMAND --help print, laid out from the
// command table: the description, the usage line, the files and options
// with their help in a column, the commands, and the footer with the rules
// and the examples, wrapped to a width. --version's line too.

#include <string>
#include <string_view>

#include "tool/command_table.h"

namespace velmora::tool {

// The column where the help of a row starts.
inline constexpr std::size_t kHelpColumn = 30;

// The width the help is wrapped to where no terminal says otherwise, and
// the narrowest it is wrapped to: the help column and twenty more.
inline constexpr std::size_t kDefaultHelpWidth = 80;
inline constexpr std::size_t kMinHelpWidth = kHelpColumn + 20;

// Wrapped at spaces to lines of at most `width` columns (kMinHelpWidth if
// `width` is less), an option's help under its help column; a word longer
// than a line is not broken.
std::string programHelp(std::size_t width = kDefaultHelpWidth);
std::string commandHelp(const CommandEntry& command, std::size_t width = kDefaultHelpWidth);
// "velmora-eeprom site --help": the commands of the group and what each does.
std::string groupHelp(const std::string& group, std::size_t width = kDefaultHelpWidth);
// "velmora-eeprom 1.0.0" and a line end.
std::string versionText();

// export, image, patch, sheet: how the settings options combine, and the exit statuses.
std::string settingsRules(Command command);
// site create, site edit, sites: how their options combine, and the exit statuses.
std::string siteRules(Command command);
// The exit statuses; diff has its own, as diff and cmp do.
std::string_view exitRules();
std::string_view diffExitRules();

} // namespace velmora::tool
