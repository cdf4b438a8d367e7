#pragma once

// The command line of velmora-eeprom read into a request, or into the text
// to print and the status to exit with. Only reading: no file is opened
// here; the commands read the --from file and apply the settings options
// on top. The words are read by the command table (argument_reader.h, which
// gives the grammar); what follows is how the tool judges them, in this
// order (the first problem found is the one reported):
//
//  1. --version before the command: the version, whatever else follows.
//  2. -h or --help anywhere: the help of the command named (of "site": its
//     commands), else the program's, whatever else the line holds.
//  3. The first word, as typed, that does not fit: an unknown command or
//     option (with the nearest name, if one is near: "did you mean
//     'patch'?"); a form a user means otherwise than it reads, refused with
//     the form to write instead ("-output=x" for --output, "--json=false",
//     "-o=FILE"); an option without its value, or with another option for
//     its value ("--delay --sms-delay 5"; "-o -x" for a file name; a value
//     after '=' and the text of --site are taken as they are); a word none
//     of the command's files takes.
//  4. No command ("site" alone: what it is to do).
//  5. A file not named or named empty; -o missing where it is required,
//     given twice, empty, or "-" where the command writes only to a file;
//     another option the command needs (site create --name) missing.
//  6. --site twice, or text the sheet cannot print on its one line; a
//     site's text or label given twice, or one its record cannot hold;
//     --find twice; --variant twice, or not one of the four.
//  7. --from twice or empty.
//  8. The first bad settings value as typed; the last value of an option
//     wins, but an earlier bad one is still refused.
//  9. site edit with nothing to change.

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
