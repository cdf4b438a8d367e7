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
    Read,       // "cannot read": not a usable HEX text, or not a regular file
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
// `values` lists the numbers in the order the comment gives them. The window
// words each kind in Russian (app/widgets/file_problem_text.cpp); a new kind
// goes before WrittenDiffers, the last, which its test counts up to.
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

    // Opening the file (FileAction::Read).
    IsFolder,       // a folder
    NotRegularFile, // a named pipe, a device or a socket: reading it could block

    // The HEX text (FileAction::Read); `line` is the file's line, 0 for the whole text.
    EmptyFile,            // no bytes at all
    NoRecords,            // no line is a record
    MissingEndRecord,     // values: the last line
    LineTooLong,          // values: the line's characters, the most a record can have
    CrOnlyLineEnds,       // as LineTooLong, and the line holds CRs: the line ends are CR only
    BinaryData,           // values: the byte, its column
    RecordNotInColumnOne, // blanks in front of ':'; values: the column of ':'
    TextBeforeRecord,     // other characters in front of ':'; values: the column of ':', the bytes in front
    RecordWithoutColon,   // a line of hexadecimal digits alone
    NotHexDigit,          // values: the character's code, its column
    OddDigitCount,        // values: the number of digits
    RecordTooShort,       // values: the bytes the record holds
    BadRecordLength,      // values: the byte count, the data bytes the record holds
    ChecksumMismatch,     // values: the checksum found, the one expected
    EndRecordWithData,    // values: the data bytes it carries
    BadAddressRecord,     // an extended address record; values: the data bytes it carries
    StartAddressRecord,   // values: the record type (03h or 05h)
    UnknownRecordType,    // values: the record type
    DataPastSegmentEnd,   // a record's data runs past its 64 KiB segment
    ConflictingByte,      // values: the address, the byte given now, the byte given earlier
    NotARecord,           // a line between the records that is not one
    TextAfterEnd,         // a line after the end record that is not empty
    EndMarkBeforeEnd,     // Ctrl-Z (1Ah) on a record other than the end record

    // The settings in the EEPROM area (FileAction::NoSettings); values start with the EEPROM offset.
    NoEepromData,      // nothing at 4200h to 42F9h
    BlankEeprom,       // every settings byte is FFh: an erased chip
    MissingEepromByte, // values: the offset, the address
    MissingHighByte,   // values: the offset, the address of the high byte
    HighByteNotZero,   // values: the offset, the address of the high byte, its value
    TooManyRecipients, // a count above 10; values: the offset, the count
    NotDigitCode,      // a phone byte; values: the offset, the byte

    // Patching a firmware.
    NoProgramMemory,        // NotWritten: nothing at byte addresses 0000h to 3FFFh
    NoConfigurationWord,    // a warning: nothing at byte addresses 400Eh to 400Fh
    PhoneNotWritable,       // NotWritten: a phone number is not 11 digits; values: the phone (1 to 10)
    SettingsDoNotFill,      // NotWritten: the settings have no EEPROM bytes
    WrittenDoesNotReadBack, // Verify: the written copy is not a HEX text; line and values as the reader's
    WrittenDiffers,         // Verify: values: the first address that differs (none outside the EEPROM area)
};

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
