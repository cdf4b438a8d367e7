#pragma once

// The SHA-256 of a file's bytes, by which a delivered firmware is
// recognised again however it is named. The system's own implementation
// does the work: nettle on Linux, CNG (bcrypt) on Windows.

#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace velmora {

struct FileSha256 {
    std::string digest; // 64 lower-case hexadecimal digits; empty with `error`
    std::optional<FileError> error;
};

// Of the regular file at `path`, read in pieces.
FileSha256 fileSha256(const std::string& path);

// Of `bytes` in memory.
std::string sha256Of(std::string_view bytes);

} // namespace velmora
