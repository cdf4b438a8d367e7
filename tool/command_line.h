#pragma once

// The command line of velmora-eeprom read into a request, with CLI11, and
// CLI11's errors turned into the tool's one-line messages. Only reading: no
// file is opened here; the commands read the --from file and apply the
// settings options on top.

#include <optional>
#include <string>
#include <vector>

#include "tool/messages.h"
#include "tool/request.h"

namespace velmora::tool {

// The outcome of reading the command line: either a request to carry out,
// or text to print and the status to exit with (help: `out`, status 0; bad
// input: `error`, one line that starts with "velmora-eeprom: ", status 2).
struct ParseResult {
    std::optional<Request> request;
    int exitStatus = kExitOk;
    std::string out;
    std::string error; // without a line end
};

// `args` are the arguments after the program name. Of several problems the
// one reported is the first of: CLI11's own (an option at the end without
// its value, --help, no command), an option that took the next option as
// its value, an unknown option or stray argument, a missing or empty file
// name, --from given twice, and last the first bad settings value as typed.
ParseResult parseCommandLine(const std::vector<std::string>& args);

} // namespace velmora::tool
