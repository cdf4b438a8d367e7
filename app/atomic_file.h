#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// What went wrong with a file, for a message that names the file and gives
// the system's reason.
struct FileError {
    std::string path;
    std::string action; // "cannot create", "cannot write", "cannot replace", ...
    std::string reason; // the system's words, e.g. "No space left on device"

    std::string message() const { return action + " '" + path + "': " + reason; }
};

// Writes `bytes` to `path` so that readers see either the old file or the
// complete new one: the bytes go to a temporary file in the same folder,
// which is flushed to disk and then renamed over the target. On any failure
// the temporary file is removed and an existing target is left as it was.
// An existing target that cannot be written to (read-only) is not replaced.
std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace velmora
