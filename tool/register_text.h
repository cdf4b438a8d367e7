#pragma once

// The register as velmora-eeprom sites prints it: a line for each site, its
// name, address, firmware variant, last change and folder in columns; a
// site whose record cannot be read on a line of its own, with the reason.
// Or one JSON object for scripts.

#include <string>
#include <vector>

#include "sites/site_register.h"

namespace velmora::tool {

// For example:
//
//   Name            Address          Variant  Changed           Folder
//   Dacha Ivanova   Tver, Sadovaya 7 5+2      2027-01-02 22:10  /home/u/Documents/Velmora/Объекты/Dacha Ivanova
//   cannot be read: /home/u/Documents/Velmora/Объекты/Petrov: velmora-site.json: line 3, column 1: ...
//
// Nothing at all for no entries.
std::string registerTable(const std::vector<const RegisterEntry*>& entries);

// One line: {"root":"...","sites":[{"folder":"...","site":{"name":...},"variant":"5+2","created":"...",
// "changed":"..."},{"folder":"...","error":"..."}]}; the site's texts under the keys of its record.
std::string registerJson(const std::string& root, const std::vector<const RegisterEntry*>& entries);

// "2027-01-02 22:10": a record's time to the minute, in the clock's own time.
std::string changeText(const std::string& time);

} // namespace velmora::tool
