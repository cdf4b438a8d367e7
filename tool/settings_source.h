#pragma once

// Where a command's settings come from: a HEX file (a saved configuration,
// a firmware file, an EEPROM read-back) or a site (its folder, or its
// record file), wherever a command takes a file to read settings from.

#include <optional>
#include <string>
#include <vector>

#include "settings/configuration.h"
#include "sites/site_record.h"
#include "tool/request.h"

namespace velmora::tool {

// The settings a HEX file or a site holds.
struct SourceReading {
    Configuration configuration;
    std::optional<SiteRecord> site;     // read from a site: its whole record
    std::optional<std::string> problem; // why it cannot be used, one line
    std::optional<std::string> note;    // how a HEX file was read, when not from a firmware's EEPROM area
};

// A site's folder or record file is read as the site; any other path as a
// HEX file.
SourceReading readSettingsSource(const std::string& path);

// The settings a request asks for: those held in its --from file or site,
// or the defaults, with its settings options applied on top in the order
// typed.
struct SettingsReading {
    Configuration configuration;
    std::optional<SiteRecord> fromSite; // the --from site's record, when --from named a site
    std::optional<std::string> problem; // the --from file cannot be read or holds no settings, or a value does not fit
    std::optional<std::string> note;    // how the --from file was read, when not from a firmware's EEPROM area
    std::vector<std::string> takenAs;   // the values taken otherwise than typed (settingTakenAs), in order
};
SettingsReading settingsOf(const Request& request);

// The settings options of `request` applied to `configuration` in the order
// typed: the first value that does not fit, if any (the rest are then not
// applied). The values taken otherwise than typed are added to `takenAs`.
std::optional<std::string> applySettingsOptions(const Request& request, Configuration& configuration,
                                                std::vector<std::string>& takenAs);

} // namespace velmora::tool
