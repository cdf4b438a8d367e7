#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/problem.h"

namespace velmora {

// What could not be done with a file. The tool says it in English
// (fileActionText), the window in Russian (its own table, one entry per kind).
enum class FileAction {
    Open,       // "cannot open": the file could not be opened for reading
    Read,       // "cannot read": not a usable HEX text, or not a regular file
    NoSettings, // "no settings in": a HEX text whose EEPROM area holds no settings
    Create,     // "cannot create": the temporary file next to the target
    Write,      // "cannot write"
    Replace,    // "cannot replace": the rename over the target
    Verify,     // "cannot verify": the written file did not read back as intended
    NotWritten, // "not written": refused before anything was written
};

std::string_view fileActionText(FileAction action);

// A file problem: what failed, on which file, and why. `reason` says where in
// the file (line, EEPROM offset) or gives the system's words in English;
// `systemError` is the errno behind it, 0 when the system was not asked.
// On Windows `nativeError` is the system's own code (GetLastError()) when
// one was behind it, and `systemError` its errno equivalent where there is
// one; elsewhere `nativeError` stays 0.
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
    unsigned long nativeError = 0;      // Windows: GetLastError()'s code

    // "cannot read 'fw.hex': line 7: checksum is 3A, expected 3B"
    std::string message() const;
};

// Something a file lets through but the user should know: "warning: 'fw.hex': ...".
struct FileWarning {
    std::string path;
    std::string reason;
    Problem problem = Problem::Unspecified;
    std::vector<std::int64_t> values{};

    std::string message() const;
};

// A problem the system reported with `error` (an errno value), in its words.
FileError systemFileError(FileAction action, const std::string& path, int error);

// A path the system's limits refuse (ENAMETOOLONG): the reason says so,
// with the path's length or the name in it that is too long.
FileError pathTooLongRefusal(FileAction action, const std::string& path);

// A new file not made because another program created a file of that name
// after the check and before the new one got it: `cause` (the system's
// refusal, kept with its codes) said so.
FileError createdMeanwhileRefusal(FileError cause);

// Why an existing file is not replaced when no new file can be made in its
// folder `folder`: `cause` (the system's refusal, kept with its codes) said
// of that folder.
FileError folderNotWritableRefusal(FileError cause, const std::string& folder);

// Why a file with `names` names (hard links) is not replaced: a new file
// under one name would leave the old contents under the others.
FileError hardLinksRefusal(const std::string& path, std::uint64_t names);

// `text` with each control character written as an escape (\n, \r, \t, else
// \x1b and the like), so that a message naming a file stays one line and
// cannot drive the terminal; every other byte is kept.
std::string escapeControlCharacters(std::string_view text);

} // namespace velmora
