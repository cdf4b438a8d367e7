#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "files/file_error.h"
#include "files/unique_fd.h"

namespace velmora {

// Where a file named by the user will really be written: symbolic links
// followed as far as it is safe, and what is there now.
struct WriteTarget {
    UniqueFd folder;                     // the folder that gets the file (O_PATH)
    std::string folderPath;              // that folder, as messages name it
    std::string name;                    // the file's name in it
    std::optional<struct stat> existing; // the file there now, when there is one
};

struct WriteTargetInspection {
    std::optional<WriteTarget> target;
    std::optional<FileError> error; // set when the path must not be written
};

// Follows `path` to the file it names. Refused: this program's own streams
// (/dev/stdout, /dev/fd/N, /proc/<pid>/fd/N), a link that another user
// placed in a shared sticky folder (the kernel's protected-symlinks rule),
// a link that leads nowhere or round in a loop.
WriteTargetInspection inspectWriteTarget(const std::string& path);

// Why the existing file in `target` must not be replaced by a new file:
// it is a folder or not a regular file, it is read-only, the caller may not
// write to it, or it has other names (hard links) that would keep the old copy.
std::optional<FileError> refusalToReplace(const std::string& path, const WriteTarget& target);

} // namespace velmora
