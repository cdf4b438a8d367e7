#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hex/eeprom_read_back.h"
#include "settings/problem.h"

namespace velmora {

// What could not be done with a file. The tool says it in English, the
// window in Russian, each from its own table.
enum class FileAction {
    Open,       // the file could not be opened for reading
    Read,       // not a usable HEX text, or not a regular file
    NoSettings, // a HEX text whose EEPROM area holds no settings
    Create,     // the temporary file next to the target
    Write,      // the target, or writing to it
    Replace,    // the rename over the target
    Verify,     // the written file did not read back as intended
    NotWritten, // refused before anything was written
};

// A file problem: what failed, on which file, and why, as data: the kind
// and the facts it names. `systemError` is the errno behind it, 0 when the
// system was not asked, and `systemText` the system's own words for it.
// On Windows `nativeError` is the system's own code (GetLastError()) when
// one was behind it, and `systemError` its errno equivalent where there is
// one; elsewhere `nativeError` stays 0.
struct FileError {
    FileAction action = FileAction::Open;
    std::string path;
    Problem problem = Problem::Unspecified;
    int systemError = 0;
    std::string systemText{};
    std::size_t line = 0;          // the file's line, 1-based; 0 when none
    ProblemDetails details{};      // what the kind names
    std::string otherPath{};       // another file the problem names: a link, a folder, the firmware
    unsigned long nativeError = 0; // Windows: GetLastError()'s code
    // The settings kinds, and EepromReadBack: the form the EEPROM was read
    // in, when the file is a programmer's read-back.
    EepromForm readAs = EepromForm::FirmwareArea;

    bool operator==(const FileError&) const = default;
};

// Something a file lets through but the user should know.
struct FileWarning {
    std::string path;
    Problem problem = Problem::Unspecified;
    ProblemDetails details{};
};

// A problem the system reported with `error` (an errno value), in its words.
FileError systemFileError(FileAction action, const std::string& path, int error);

// A path the system's limits refuse (ENAMETOOLONG), with the path's length
// and that of the longest name in it.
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
// \x1b and the like), so that a line naming a file stays one line and
// cannot drive the terminal; every other byte is kept.
std::string escapeControlCharacters(std::string_view text);

} // namespace velmora
