#pragma once

// The times a record keeps: ISO 8601 with the offset from UTC, as the
// computer's clock gave them, so that a person reads the local time and a
// program can still order them.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// "2027-01-02T22:10:05+03:00": the local time of `when`, with its offset.
std::string recordTime(std::time_t when);

// The same for this computer's clock now.
std::string localTimeNow();

// Whether `text` is such a time ("Z" for UTC allowed too).
bool isRecordTime(std::string_view text);

// The moment `text` names; none when it is not such a time.
std::optional<std::time_t> momentOf(std::string_view text);

} // namespace velmora
