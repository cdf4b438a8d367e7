#pragma once

// A site as velmora-eeprom show prints it: its texts and variant above the
// settings table, whose channels carry their names and numbers their owners;
// or one JSON object, the settings under show --json's keys with the site's
// own beside them.

#include <string>

#include "sites/site_record.h"

namespace velmora::tool {

// For example:
//
//   Site name:          Dacha, 7 Sadovaya St.
//   Address:            Tver
//   ...
//   Notes:              Key under the mat
//                       Dog in the yard
//   Firmware variant:   5+2
//   Created:            2027-01-02T22:10:05+03:00
//   Changed:            2027-01-03T09:00:00+03:00
//
// and the settings table (settingsTable with the site's labels), then, when
// the site has a history, "History:" and historyLines. Texts not given are
// left out.
std::string siteTable(const SiteRecord& record);

// The site's history, oldest first, one line each ending in "\n": the time,
// what was done ("prepared", "sheet", "checked"), the file, the settings'
// fingerprint, the firmware's name, and for a check its summary:
//   2027-01-10T09:05:00+03:00  checked  read-back.hex  fingerprint 3A5F09C2  firmware
//   Дача 5+2.hex  differs: 2 settings
std::string historyLines(const SiteRecord& record);

// One line, ending in "\n": the object settingsJson gives for the settings,
// then "site" (name, address, customer, contact, notes), "variant",
// "channelNames", "phoneOwners", "firmware" (fileName and sha256, or null),
// "created", "changed" and "history", under the keys of the site's record.
std::string siteJson(const SiteRecord& record);

} // namespace velmora::tool
