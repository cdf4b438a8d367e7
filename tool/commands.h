#pragma once

// The commands of velmora-eeprom carried out: export writes the HEX lines,
// image prints the EEPROM image, show prints the settings a HEX file holds,
// patch writes the settings into a copy of a firmware file, sheet writes the
// settings sheet (a PDF), diff compares the settings of two HEX files.
// Problems go to `err` as one line; each returns the exit status: an input
// file or settings that cannot be used give kExitUsageError with nothing
// written, a failure to write the output (or to make the sheet) gives
// kExitIoError. A patched firmware that looks incomplete (no configuration
// word) is written, with a warning line. diff returns 0 when the settings
// are the same, 1 when they differ and 2 on any trouble, as diff and cmp do.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "settings/configuration.h"
#include "tool/messages.h"
#include "tool/request.h"

namespace velmora::tool {

// The settings a request asks for: those held in its --from file, or the
// defaults, with its settings options applied on top in the order typed.
struct SettingsReading {
    Configuration configuration;
    std::optional<std::string> problem; // the --from file cannot be read or holds no settings, or a value does not fit
    std::optional<std::string> note;    // how the --from file was read, when not from a firmware's EEPROM area
    std::vector<std::string> takenAs;   // the values taken otherwise than typed (settingTakenAs), in order
};
SettingsReading settingsOf(const Request& request);

// Carries out a request with the command table's function for its command:
// export, image, patch and sheet get the settings it asks for (settingsOf),
// read first; show and diff read their own files.
int execute(const Request& request, std::FILE* out, std::FILE* err);

// Carries out a command that takes settings (export, image, patch, sheet)
// with `configuration` as them: the command table's function for it. show
// and diff take none (std::bad_variant_access).
int runCommand(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err);

// The commands, as the command table names them. export writes the HEX
// lines to the output file, or to `out` when it is "-"; image prints the
// EEPROM image to `out`; show prints the table or the JSON object to `out`,
// and the phone warnings export would give for those settings to `err`;
// patch writes the firmware with the settings in its EEPROM area to the
// output file, which may be the firmware itself, never to standard output;
// sheet writes the PDF; diff prints the differences. export, patch and
// sheet refuse phone numbers that are not exactly 11 digits, patch before
// it reads the firmware.
int exportLines(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err);
int printImage(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err);
int showSettings(const Request& request, std::FILE* out, std::FILE* err);
int patchFirmware(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err);
int writeSheet(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err);
int compareFiles(const Request& request, std::FILE* out, std::FILE* err);

} // namespace velmora::tool
