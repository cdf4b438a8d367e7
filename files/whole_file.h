#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/file_error.h"

namespace velmora {

// Reads a whole regular file of at most `maxBytes`; the reason on failure.
struct FileReading {
    std::string bytes;
    std::optional<FileError> error;
};
FileReading readWholeFile(const std::string& path, std::uintmax_t maxBytes);

} // namespace velmora
