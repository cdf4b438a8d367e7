#pragma once

// The command line of velmora-eeprom read into a request, or into the text
// to print and the status to exit with. Only reading: no file is opened
// here; the commands read the --from file and apply the settings options
// on top. The words are read by the command table (argument_reader.h); what
// follows are the rules by which the tool judges them, each a function of
// command_line.cpp, and checked in this order (the first problem found is
// the one reported):
//
//  1. An option at the end without its value: "--delay needs a value, CH=V: ...".
//  2. --version (a value after '=' says whether: "--version=0" is no; one
//     that is neither yes nor no is refused), then -h/--help anywhere, even
//     after other problems: the help of the command if one was named.
//  3. No command, or an unknown word in its place (with the nearest command,
//     if one is near).
//  4. A form a user means otherwise than it reads, found in the words as
//     typed up to "--": a long option with one dash ("-output=x"), a value
//     given to an option that takes none ("--json=false"), a short option
//     joined to its value by '=' ("-o=FILE"). Each is refused with the form
//     to write instead.
//  5. An option that took another option as its value ("--delay --sms-delay 5",
//     "-o -x" for a file name): a missing value, not a strange one. A value
//     after '=' ("--site=--x--", "--output=--x.pdf") and the text of --site
//     are taken as they are.
//  6. An unknown option or a word nothing takes, the command's before the
//     program's, options before plain words. An unknown command or option
//     names the nearest one, if one is near: "did you mean 'patch'?".
//  7. A word after "--" when the command's files are all named: after the
//     first "--" that is no option's value every word is a file name.
//  8. A file not named or named empty; -o missing where it is required,
//     given twice, empty, or "-" for patch.
//  9. --site twice, or text the sheet cannot print on its one line; --variant
//     twice, or not one of the four.
// 10. --from twice or empty.
// 11. The first bad settings value as typed; the last value of an option
//     wins, but an earlier bad one is still refused.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tool/help_text.h"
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

// Free text as typed (the site line), in UTF-8: the program hands
// textFromTerminal, so that a terminal in another encoding is understood.
// File names are not free text: they stay the bytes the system knows.
using TypedText = std::function<std::string(std::string_view typed)>;

// `args` are the arguments after the program name; the help is wrapped to
// `helpWidth` columns (help_text.h). Without `typedText` text is taken as
// UTF-8.
ParseResult parseCommandLine(const std::vector<std::string>& args, std::size_t helpWidth = kDefaultHelpWidth,
                             const TypedText& typedText = {});

} // namespace velmora::tool
