#pragma once

// What the user asked velmora-eeprom for, as the command line hands it to
// the commands: the command, its files, and the settings as typed. Nothing
// in it has been read from a file yet.

#include <optional>
#include <string>
#include <vector>

#include "settings/firmware_variant.h"

namespace velmora::tool {

enum class Command { Export, Image, Show, Patch, Sheet, Diff };

// One settings option as typed, such as ("--delay", "3=25").
struct SettingValue {
    std::string option;
    std::string value;

    bool operator==(const SettingValue&) const = default;
};

struct Request {
    Command command = Command::Export;
    std::optional<std::string> settingsFile; // export, image, patch, sheet: the --from file the settings
                                             // start from; none: the defaults
    std::vector<SettingValue> settings;      // export, image, patch, sheet: the settings options in the
                                             // order typed, applied on top
    std::string output = "-";                // export, sheet: the file to write, "-" for standard output;
                                             // patch: the file to write, never "-"
    std::string input;                       // show: the HEX file to read; patch: the firmware file;
                                             // diff: the first file (A)
    std::string secondInput;                 // diff: the second file (B)
    std::string site;                        // sheet: the site's name or address, UTF-8; may be empty
    std::optional<FirmwareVariant> variant;  // sheet: which channels the firmware uses; none: the one
                                             // the --from file's name names, else 8
    bool json = false;                       // show, diff: one JSON object instead of lines
};

} // namespace velmora::tool
