#pragma once

// What the commands share about what they print: text to standard output,
// the phone warnings after it, and the refusal of numbers that cannot be
// written.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "settings/configuration.h"

namespace velmora::tool {

// Text to standard output (on a terminal in its encoding): kExitOk, or
// kExitIoError with the reason on `err`.
int printed(std::string_view text, std::FILE* out, std::FILE* err);

// Settings that were written all the same but are likely a mistake: one
// "warning: ..." line each, after the output, so that a failure stays one
// line; they change no exit status, and none is given after a failure.
int withWarnings(int status, const PhoneSettings& phones, std::FILE* err);

// Only numbers of exactly eleven digits keep every setting at its place:
// "export refused, nothing written: phone 3 is empty; ...".
std::optional<std::string> phoneRefusal(const PhoneSettings& phones, std::string_view command);

} // namespace velmora::tool
