#pragma once

// A site's history in its record (docs/site-record.md): an array of
// entries, oldest first, every field of an entry and of a check's findings
// kept, the settings' differences under the keys `diff --json` gives them.

#include <optional>

#include "sites/record_problem.h"
#include "sites/site_history.h"
#include "sites/site_json.h"

namespace velmora {

Json historyJson(const SiteHistory& history);

// The "history" of a record's `object`, refused whole on any fault.
std::optional<RecordError> readHistory(const Json& object, SiteHistory& history);

} // namespace velmora
