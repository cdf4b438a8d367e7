#pragma once

// A small file read whole into memory (a site's record, a template), through
// InputFile: only a regular file, refused at once when it is larger than a
// limit, so that a wrong file named by mistake cannot fill the memory.

#include <cstddef>
#include <string>
#include <variant>

#include "files/file_error.h"

namespace velmora {

// The file's bytes, or why they could not be read; larger than `limit`
// bytes: FileAction::Read with Problem::FileTooLarge (limit in details.count).
std::variant<std::string, FileError> readWholeFile(const std::string& path, std::size_t limit);

} // namespace velmora
