#pragma once

// The command line of velmora-eeprom read into a request, with CLI11, and
// CLI11's errors turned into the tool's one-line messages. Only reading: no
// file is opened here; the commands read the --from file and apply the
// settings options on top.
//
// What CLI11 2.1.2 does that the code makes up for, each said where it is:
// App::parse(vector&) takes the arguments last first; an option takes the
// next argument as its value even when it is another option; the option
// lacking a value is named only in CLI11's English message; arguments
// nobody took come back as plain strings; what is required is checked
// before what is left over; after "--" a command's file is taken only while
// it is missing, the rest going back to be read as options again; and
// "--json=false", "-o=FILE" and "-output=FILE" are read otherwise than meant. The settings values are not checked with
// Option::check(): CLI11 runs checks option by option in the order they
// were added, not as typed, and before it looks at --help, what is required
// and what is left over, which would change which problem is reported.

#include <optional>
#include <string>
#include <vector>

#include "tool/messages.h"
#include "tool/request.h"

namespace velmora::tool {

// The outcome of reading the command line: either a request to carry out,
// or text to print and the status to exit with (help, version: `out`, status 0; bad
// input: `error`, one line that starts with "velmora-eeprom: ", status 2).
struct ParseResult {
    std::optional<Request> request;
    int exitStatus = kExitOk;
    std::string out;
    std::string error; // without a line end
};

// `args` are the arguments after the program name; those after the first
// "--" that is no option's value are file names. Of several problems the
// one reported is the first of: an option at the end without its value,
// --help or --version (not a problem: the text is printed), no command, an option in a
// form CLI11 misreads (a long option with one dash, a value given to
// --json, a short option joined to its value by '='), an option that took
// the next option as its value, an unknown option or stray argument (those
// after "--" last), a missing or empty file name (and patch's -o -), --from
// given twice or empty, and last the first bad settings value as typed.
ParseResult parseCommandLine(const std::vector<std::string>& args);

} // namespace velmora::tool
