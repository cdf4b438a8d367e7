#pragma once

#include <optional>
#include <string>

#include "files/file_error.h"
#include "files/input_file.h"
#include "hex/eeprom_read_back.h"
#include "hex/hex_reader.h"
#include "hex/memory_image.h"
#include "settings/configuration.h"

namespace velmora {

// The lines of `file` from its start, read in pieces.
HexLineSplitter fileLines(InputFile& file);

struct HexFileReading {
    HexContents contents;
    std::optional<FileError> error; // "cannot read 'fw.hex': line 7: checksum is 3A, expected 3B"
};

// Reads and checks a whole Intel HEX file into memory, every byte it sets.
// The program itself only keeps what it needs (readSettingsFile,
// patchFirmwareFile); this reads back what the tests and the benchmarks
// wrote. Only a regular file is read (see InputFile).
HexFileReading readHexFile(const std::string& path);

// A refusal of the reader as a problem with the file at `path`.
FileError hexFileError(FileAction action, const std::string& path, const HexError& error);

struct SettingsFileReading {
    Configuration configuration;
    std::optional<FileError> error;
    EepromForm form = EepromForm::FirmwareArea; // where the file held them
};

// The settings held in the EEPROM area of a HEX file: a saved configuration,
// a firmware file or an EEPROM read-back, either in the area or, saved by a
// programmer on its own, at address 0 (see EepromForm). The file is read in
// pieces and only the bytes that can hold settings are kept, so a file of
// any length can be read.
SettingsFileReading readSettingsFile(const std::string& path);

} // namespace velmora
