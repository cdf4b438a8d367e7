#pragma once

// The options of velmora-eeprom's commands as entries of the command table
// (command_table.h): each built once here, its help and its messages with it,
// and taken by every command that has it.

#include <initializer_list>
#include <string>
#include <vector>

#include "tool/command_table.h"

namespace velmora::tool {

OptionEntry helpOption();
OptionEntry fromOption();
// The settings options, one for each of settingOptions(); with --from first.
std::vector<OptionEntry> settingOptionEntries();
std::vector<OptionEntry> settingsOptions();
// -o FILE; `what` says what the file is in the message for -o without a file.
OptionEntry outputOption(std::string help, const std::string& what);
// "8 6+1 5+2 4+3": the words --variant takes, for the completion.
std::string variantChoices();
OptionEntry jsonOption(std::string help);
// The sheet's --site and --variant.
OptionEntry siteOption();
OptionEntry variantOption();
// site create's (with --name required) and site edit's: the site's texts,
// one for each row of the engine's kSiteTextTable, --variant, --from and the
// settings options.
std::vector<OptionEntry> siteTextOptions(bool create);
OptionEntry siteVariantOption();
std::vector<OptionEntry> siteOptions(bool create);
// sites --find, --csv, --import and --template.
OptionEntry searchOption();
// site prepare's --firmware FW.
OptionEntry firmwareOption();
// site check --no-report.
OptionEntry noReportOption();
std::vector<OptionEntry> tableOptions();
// -h, --help, then the groups of options in the order given.
std::vector<OptionEntry> withHelp(std::initializer_list<std::vector<OptionEntry>> groups);

} // namespace velmora::tool
