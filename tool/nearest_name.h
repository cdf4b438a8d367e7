#pragma once

// The name a mistyped command or option most likely meant, for a "did you
// mean" in the message that refuses it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::tool {

// The number of single-letter edits (a letter added, left out, changed, or
// two neighbours swapped) that turn `a` into `b`.
std::size_t editDistance(std::string_view a, std::string_view b);

// Of `names`, the one fewest edits from `typed`, the first of a tie; none
// unless it is near: one edit for a name of up to five letters, two for a
// longer one, leading dashes not counted. "pach" is near "patch", "-x" near
// nothing.
std::optional<std::string> nearestName(std::string_view typed, const std::vector<std::string>& names);

} // namespace velmora::tool
