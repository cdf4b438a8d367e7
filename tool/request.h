#pragma once

// What the user asked velmora-eeprom for, as the command line hands it to
// the commands: the command, its files, and the settings as typed. Nothing
// in it has been read from a file yet.

#include <optional>
#include <string>
#include <vector>

namespace velmora::tool {

enum class Command { Export, Image, Show, Patch };

// One settings option as typed, such as ("--delay", "3=25").
struct SettingValue {
    std::string option;
    std::string value;

    bool operator==(const SettingValue&) const = default;
};

struct Request {
    Command command = Command::Export;
    std::optional<std::string> settingsFile; // export, image, patch: the --from file the settings start
                                             // from; none: the defaults
    std::vector<SettingValue> settings;      // export, image, patch: the settings options in the order
                                             // typed, applied on top
    std::string output = "-";                // export: the file to write, "-" for standard output;
                                             // patch: the file to write, never "-"
    std::string input;                       // show: the HEX file to read; patch: the firmware file
    bool json = false;                       // show: one JSON object instead of the table
};

} // namespace velmora::tool
