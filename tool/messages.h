#pragma once

// How velmora-eeprom speaks: its name, its exit statuses, and its messages,
// each one line on standard error that starts with the program's name.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace velmora::tool {

inline constexpr std::string_view kProgramName = "velmora-eeprom";

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitIoError = 1;    // a file or standard output could not be written
inline constexpr int kExitUsageError = 2; // bad command line or unusable settings; nothing written

// A value or file name as it can be shown inside a one-line message: control
// characters written as escapes (\n, \t, \x1b), and an empty value or one
// with a space quoted.
std::string shown(std::string_view value);

// "velmora-eeprom: " and the text.
std::string messageLine(std::string_view text);

// patch -o -: refused by the command line and by the patch command alike.
std::string_view patchToStandardOutput();

// export or sheet refused onto a firmware (Problem::HoldsFirmware) that
// `what` would replace: the file, what it holds, and patch as the way to put
// the settings into a firmware.
std::string firmwareRefusal(const FileError& refusal, std::string_view command, std::string_view what);

// Writes `bytes` to `stream` exactly and flushes it; the system's reason on failure.
std::optional<std::string> writeAll(std::FILE* stream, std::string_view bytes);

// Writes the message line for `text`, and a line end, to `err` (on a
// terminal in its encoding, as writeText does).
void report(std::FILE* err, std::string_view text);

} // namespace velmora::tool
