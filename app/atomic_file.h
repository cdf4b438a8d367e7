#pragma once

#include <cstdint>
#include <functional>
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
//
// `check`, when given, is shown the temporary file's contents as read back
// from the file system after the flush; a reason from it refuses the write
// (action "cannot verify") and the target stays as it was.
using WrittenCheck = std::function<std::optional<std::string>(std::string_view written)>;
std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes,
                                             const WrittenCheck& check = {});

// Reads a whole regular file of at most `maxBytes`; the reason on failure.
struct FileReading {
    std::string bytes;
    std::optional<FileError> error;
};
FileReading readWholeFile(const std::string& path, std::uintmax_t maxBytes);

} // namespace velmora
