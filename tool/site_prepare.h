#pragma once

// site prepare carried out: the site's firmware copy and settings sheet
// written into its folder under new names, the record told, the delivered
// firmware remembered for the variant. The paths made go to `out`, one line
// each; a refusal goes to `err` as one line.

#include <cstdio>

#include "tool/request.h"

namespace velmora::tool {

int prepareSiteFolder(const Request& request, std::FILE* out, std::FILE* err);

} // namespace velmora::tool
