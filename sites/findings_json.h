#pragma once

// A check's findings in a site's history (sites/history_json.h): the
// settings that differ under the keys `diff --json` gives them, the program
// and the configuration word as compared, and the files named.

#include <optional>
#include <string>

#include "sites/record_problem.h"
#include "sites/site_history.h"
#include "sites/site_json.h"

namespace velmora {

Json findingsJson(const CheckFindings& findings);

// The findings `object` at `place` holds, refused on any fault.
std::optional<RecordError> readFindings(const Json& object, const std::string& place, CheckFindings& findings);

} // namespace velmora
