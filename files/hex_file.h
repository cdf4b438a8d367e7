#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/configuration.h"
#include "files/file_error.h"
#include "files/memory_image.h"

namespace velmora {

// HEX files of PIC firmware are tens of kilobytes; anything this large is not one.
constexpr std::uintmax_t kMaxHexFileBytes = 16 * 1024 * 1024;

struct HexFileReading {
    HexContents contents;
    std::optional<FileError> error; // "cannot read 'fw.hex': line 7: checksum is 3A, expected 3B"
};

// Reads and checks a whole Intel HEX file.
HexFileReading readHexFile(const std::string& path);

struct SettingsFileReading {
    Configuration configuration;
    std::optional<FileError> error;
};

// The settings held in the EEPROM area of a HEX file: a saved configuration,
// a firmware file or an EEPROM read-back.
SettingsFileReading readSettingsFile(const std::string& path);

} // namespace velmora
