#pragma once

#include <string>
#include <string_view>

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

// A file problem: what failed, on which file, and why. `reason` says where in
// the file (line, EEPROM offset) or gives the system's words; `systemError`
// is the errno behind it, 0 when the system was not asked.
struct FileError {
    FileAction action = FileAction::Open;
    std::string path;
    std::string reason;
    int systemError = 0;

    // "cannot read 'fw.hex': line 7: checksum is 3A, expected 3B"
    std::string message() const;
};

// A problem the system reported with `error` (an errno value), in its words.
FileError systemFileError(FileAction action, const std::string& path, int error);

} // namespace velmora
