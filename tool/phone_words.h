#pragma once

// The tool's English words for a phone number that cannot be written and for
// the phone settings that are most likely a mistake.

#include <optional>
#include <string>
#include <vector>

#include "settings/phone_check.h"
#include "settings/phone_warnings.h"

namespace velmora::tool {

// "phone 3 is empty; it needs exactly 11 digits, e.g. 79101234567"
std::string englishText(const PhoneProblem& problem);

// A warning without the leading "warning: ".
std::string englishText(const PhoneWarning& warning);

// Why settings cannot be written, in one line: the first of `problems`
// described, and how many more there are ("... (2 more phone numbers have
// problems)"); nothing when there is none.
std::optional<std::string> phoneRefusalText(const std::vector<PhoneProblem>& problems);
std::optional<std::string> phoneRefusalText(const PhoneSettings& phones);

} // namespace velmora::tool
