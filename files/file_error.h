#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What could not be done with a file. The tool says it in English
// (fileActionText), the window in Russian (its own table, one entry per kind).
enum class FileAction {
    Open,       // "cannot open": the file could not be opened for reading
    Read,       // "cannot read": read, but not a usable HEX text
    NoSettings, // "no settings in": a HEX text whose EEPROM area holds no settings
    Create,     // "cannot create": the temporary file next to the target
    Write,      // "cannot write"
    Replace,    // "cannot replace": the rename over the target
    Verify,     // "cannot verify": the written file did not read back as intended
    NotWritten, // "not written": refused before anything was written
};

std::string_view fileActionText(FileAction action);

// What exactly was wrong, so that the window can say it in its own words;
// the numbers it needs are in FileError::line and FileError::values.
enum class Problem {
    Unspecified, // `reason` (or `systemError`) is all there is
    // Writing a file: the target is refused before anything is written.
    OpenStream,        // /dev/stdout, /dev/fd/N, /proc/<pid>/fd/N: a stream, not a file
    ForeignLink,       // another user's symbolic link in a sticky folder anyone may write to
    DanglingLink,      // a symbolic link to nothing
    LinkLoop,          // symbolic links that lead round in a loop
    ReadOnlyFile,      // no write permission bit set, for anyone
    HardLinks,         // the file has other names; values: {the number of names}
    FolderNotWritable, // no new file can be made beside the existing one
    OwnerNotKept,      // the new file cannot get the old one's owner or group
    AttributesNotKept, // an extended attribute or the ACL cannot be copied
    ModeNotKept,       // the mode (set-id bits included); values: {wanted, got} when it changed silently
    TargetChanged,     // another file took the target's name while the new one was written
};

// A file problem: what failed, on which file, and why. `reason` says where in
// the file (line, EEPROM offset) or gives the system's words in English;
// `systemError` is the errno behind it, 0 when the system was not asked.
// `problem`, `line` and `values` say the same as `reason`, as data.
struct FileError {
    FileAction action = FileAction::Open;
    std::string path;
    std::string reason;
    int systemError = 0;
    Problem problem = Problem::Unspecified;
    std::size_t line = 0;               // the file's line, 1-based; 0 when none
    std::vector<std::int64_t> values{}; // the numbers `reason` names, in its order
    std::string otherPath{};            // another file the problem names: a link, a folder

    // "cannot read 'fw.hex': line 7: checksum is 3A, expected 3B"
    std::string message() const;
};

// A problem the system reported with `error` (an errno value), in its words.
FileError systemFileError(FileAction action, const std::string& path, int error);

// `text` with each control character written as an escape (\n, \r, \t, else
// \x1b and the like), so that a message naming a file stays one line and
// cannot drive the terminal; every other byte is kept.
std::string escapeControlCharacters(std::string_view text);

} // namespace velmora
