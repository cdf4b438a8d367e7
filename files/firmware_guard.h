#pragma once

#include <optional>
#include <string>

#include "files/file_error.h"

namespace velmora {

// Why the file at `path` must not be replaced by the settings lines or a
// sheet: the file there now (through symbolic links, as the writer follows
// them) holds a firmware, or other HEX data that is neither this program's
// settings lines nor an EEPROM read-back (see classifyHexText), and the
// program in it would be lost. FileAction::NotWritten, Problem::HoldsFirmware.
// None when there is no such file, or one that is not HEX, or one the
// writer refuses for its own reasons (a stream, a link to nothing), or that
// cannot be read: the write then goes by its usual rules.
std::optional<FileError> firmwareReplacementRefusal(const std::string& path);

} // namespace velmora
