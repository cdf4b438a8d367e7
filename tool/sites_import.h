#pragma once

// velmora-eeprom sites ROOT --import FILE [--template NAME]: a site made of
// each row of a spreadsheet's table, all of them or none. Each site's folder
// is printed to `out`; every problem of the table goes to `err`, one line
// each with its line and column, and nothing is made (kExitUsageError); a
// site that could not be written takes back those made before it
// (kExitIoError).

#include <cstdio>

#include "tool/request.h"

namespace velmora::tool {

int importSiteTable(const Request& request, std::FILE* out, std::FILE* err);

} // namespace velmora::tool
