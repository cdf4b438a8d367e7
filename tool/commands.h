#pragma once

// The commands of velmora-eeprom carried out: export writes the HEX lines,
// image prints the EEPROM image, show prints the settings a HEX file or a
// site holds, patch writes the settings into a copy of a firmware file,
// sheet writes the settings sheet (a PDF), diff compares the settings of two
// HEX files or sites. The site commands are in site_commands.h.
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
#include "tool/settings_source.h"

namespace velmora::tool {

// Carries out a request with the command table's function for its command:
// export, image, patch, sheet and site create get the settings it asks for
// (settingsOf, settings_source.h), read first; show, diff, site edit and
// sites read their own files.
int execute(const Request& request, std::FILE* out, std::FILE* err);

// Carries out a command that takes settings (export, image, patch, sheet,
// site create) with those settings: the command table's function for it.
// The others take none (std::bad_variant_access). With a configuration
// alone, as though it came from no --from file.
int runCommand(const Request& request, const SettingsReading& settings, std::FILE* out, std::FILE* err);
int runCommand(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err);

// The commands, as the command table names them. export writes the HEX
// lines to the output file, or to `out` when it is "-"; image prints the
// EEPROM image to `out`; show prints the table or the JSON object to `out`
// (a site's with its texts, labels and variant), and the phone warnings
// export would give for those settings to `err`;
// patch writes the firmware with the settings in its EEPROM area to the
// output file, which may be the firmware itself, never to standard output;
// sheet writes the PDF (for a --from site, its name on the site line and
// its variant, unless --site or --variant say otherwise); diff prints the
// differences. Each file read may be a HEX file or a site. export, patch and
// sheet refuse phone numbers that are not exactly 11 digits, patch before
// it reads the firmware.
int exportLines(const Request& request, const SettingsReading& settings, std::FILE* out, std::FILE* err);
int printImage(const Request& request, const SettingsReading& settings, std::FILE* out, std::FILE* err);
int showSettings(const Request& request, std::FILE* out, std::FILE* err);
int patchFirmware(const Request& request, const SettingsReading& settings, std::FILE* out, std::FILE* err);
int writeSheet(const Request& request, const SettingsReading& settings, std::FILE* out, std::FILE* err);
int compareFiles(const Request& request, std::FILE* out, std::FILE* err);

} // namespace velmora::tool
