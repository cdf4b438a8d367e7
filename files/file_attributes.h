#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "files/file_error.h"

namespace velmora {

// Gives the new file `file` (a descriptor) what the file it replaces
// carries: owner, group, extended attributes (among them the access control
// list) and mode, set-id bits included. `existingPath` names the old file,
// `existing` is its status. The reason, for `path`, when one of them cannot
// be kept; the new file must then not replace the old one.
//
// Call it once the contents are written: writing clears set-id bits and file
// capabilities.
std::optional<FileError> keepAttributes(int file, const std::string& existingPath, const struct stat& existing,
                                        const std::string& path);

} // namespace velmora
