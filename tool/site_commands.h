#pragma once

// The site commands of velmora-eeprom carried out. site create makes a
// site's folder and record from the settings asked for and the texts
// given; site edit changes what it is given in a site's record, under the
// site's lock; site show prints a site and its history; sites lists the register of a sites folder, or the sites
// that match --find. Problems go to `err` as one line; the exit status is
// kExitUsageError for bad input (a setting, a text, a --from file, a site
// that is there already or cannot be read), with nothing written, and
// kExitIoError when the record could not be written, changed on disk since
// it was read, or stayed locked by another program.

#include <cstdio>

#include "tool/request.h"
#include "tool/settings_source.h"

namespace velmora::tool {

int createSiteFolder(const Request& request, const SettingsReading& settings, std::FILE* out, std::FILE* err);
int editSiteRecord(const Request& request, std::FILE* out, std::FILE* err);
int showSiteRecord(const Request& request, std::FILE* out, std::FILE* err);
int listSiteFolders(const Request& request, std::FILE* out, std::FILE* err);
// site check (site_check_command.cpp): prints the result line, every
// finding and the report's path; 0 when the chip matches the site, 1 when
// it differs, 2 for bad input or a check that could not be kept.
int checkSiteChip(const Request& request, std::FILE* out, std::FILE* err);

} // namespace velmora::tool
