#pragma once

// The command line of velmora-eeprom: reading it into a request, and
// carrying the request out. Kept apart from main() so that every rule can be
// exercised without starting the program.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/configuration.h"

namespace velmora::tool {

inline constexpr std::string_view kProgramName = "velmora-eeprom";

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitIoError = 1;    // a file or standard output could not be written
inline constexpr int kExitUsageError = 2; // bad command line or unusable settings; nothing written

// A whole number as typed on the command line: decimal digits "0"-"9" only,
// at least one; leading zeros are fine ("007" is 7). No sign, no spaces, no
// other base. A value of any length above `max` is OutOfRange, never wrapped.
struct NumberReading {
    enum class Status { Ok, NotANumber, OutOfRange };
    Status status = Status::NotANumber;
    unsigned value = 0; // only meaningful when Ok
};
NumberReading readNumber(std::string_view text, unsigned min, unsigned max);

// Applies one settings option, such as ("--delay", "3=25"), to `configuration`.
// On bad input the configuration is left as it was and the problem comes
// back as one line naming the option and what it accepts, for example
// "--delay 9=10: channel must be 1 to 8".
std::optional<std::string> applySetting(Configuration& configuration, std::string_view option,
                                        std::string_view value);

enum class Command { Export, Image, Show, Patch };

// What the user asked for once the command line has been read.
struct Request {
    Command command = Command::Export;
    Configuration configuration; // export, image, patch: the settings to write or print
    std::string output = "-";    // export: the file to write, "-" for standard output;
                                 // patch: the file to write, never "-"
    std::string input;           // show: the HEX file to read; patch: the firmware file
    bool json = false;           // show: one JSON object instead of the table
};

// The outcome of reading the command line: either a request to carry out,
// or text to print and the status to exit with (help: `out`, status 0; bad
// input: `error`, one line that starts with "velmora-eeprom: ", status 2).
struct ParseResult {
    std::optional<Request> request;
    int exitStatus = kExitOk;
    std::string out;
    std::string error; // without a line end
};

// `args` are the arguments after the program name. The settings start from
// the defaults, or from the HEX file given with --from, which is read here,
// once; a file that cannot be read or holds no settings is bad input.
ParseResult parseCommandLine(const std::vector<std::string>& args);

// Carries out a request: prints the image, writes the HEX text file (to
// `out` when the output is "-"), prints the settings a HEX file holds, or
// writes the patched firmware. Problems go to `err` as one line. Returns
// the exit status: an input file that cannot be read or used and settings
// that cannot be written give kExitUsageError, with nothing written; a
// failure to write the output gives kExitIoError.
int execute(const Request& request, std::FILE* out, std::FILE* err);

// Writes `bytes` to `stream` exactly and flushes it; the system's reason on failure.
std::optional<std::string> writeAll(std::FILE* stream, std::string_view bytes);

} // namespace velmora::tool
