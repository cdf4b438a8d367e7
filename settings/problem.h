#pragma once

// The kinds of refusal, as data: what was wrong with a file, a HEX text or
// the settings in an EEPROM area, and the facts each kind names, so that the
// tool can say it in English (tool/problem_words.cpp) and the window in
// Russian (window/file_problem_text.cpp), each in its own words. Nothing here
// or below says a problem in words: a new kind is worded in both places,
// each a switch without a default that -Wswitch holds to every kind.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/phone_check.h"

namespace velmora {

// What exactly was wrong. The comment of each kind names the fields of
// ProblemDetails it fills; the others stay as they are made.
enum class Problem {
    Unspecified, // the system's refusal (`systemError`, its words) is all there is
    // Writing a file: the target is refused before anything is written.
    OpenStream,        // /dev/stdout, /dev/fd/N, /proc/<pid>/fd/N: a stream, not a file
    ForeignLink,       // another user's symbolic link in a sticky folder anyone may write to; otherPath: the link
    DanglingLink,      // a symbolic link to nothing; otherPath: the link; linkTarget, readError (0: it does not exist)
    LinkLoop,          // symbolic links that lead round in a loop; otherPath: the link where it was seen
    ReadOnlyFile,      // no write permission bit set, for anyone
    HardLinks,         // the file has other names; count: the number of names
    FolderNotWritable, // no new file can be made beside the existing one; otherPath: the folder; cause
    OwnerNotKept,      // the new file cannot get the old one's owner or group; owner (when it changes), group
    AttributesNotKept, // an extended attribute or the ACL cannot be copied; attribute, inherited
    ModeNotKept,       // the mode (set-id bits included); mode, newMode when it changed silently
    TargetChanged,     // another file took the target's name while the new one was written
    CreatedMeanwhile,  // a new file: another program created one of that name while this one was written
    PathTooLong,       // the system's limit on a path or a name in it; count: the path's bytes, longestName
    NameNotUtf8,       // Windows: the name given is not UTF-8 text, so it names no file
    // NotWritten: the settings lines or a sheet would replace a firmware, or other HEX data
    // that is neither settings lines nor a read-back; address: the first such address found
    // (in program memory when there is any), programMemory
    HoldsFirmware,
    // NotWritten: the lines or a sheet would replace HEX records that cannot be
    // read whole (a damaged firmware, perhaps); line: the fault's
    DamagedHexText,

    // Opening the file to read it, or the target to write.
    IsFolder,       // a folder
    NotRegularFile, // a named pipe, a device or a socket: reading it could block; special (reading)
    FileTooLarge,   // a small file (a site's record) larger than it can be; count: the most bytes it may have

    // The HEX text (FileAction::Read); `line` is the file's line, 0 for the whole text.
    EmptyFile,            // no bytes at all
    Utf16Text,            // UTF-16 text; bytes: the byte order mark's two bytes, none when it has none
    NoRecords,            // no line is a record
    MissingEndRecord,     // lastLine
    LineTooLong,          // a record line longer than any record; limit: the most a record can have
    CrOnlyLineEnds,       // a line holds CRs: the line ends are CR only; limit as LineTooLong when it is too long
    BinaryData,           // byte, column
    RecordNotInColumnOne, // blanks in front of ':'; column: the column of ':'
    TextBeforeRecord,     // other characters in front of ':'; column: that of ':'; bytes: the first 20 in front
    RecordWithoutColon,   // a line of hexadecimal digits alone
    NotHexDigit,          // byte: the character's code; column
    OddDigitCount,        // count: the number of digits
    RecordTooShort,       // count: the bytes the record holds
    BadRecordLength,      // expected: the byte count; given: the data bytes the record holds
    ChecksumMismatch,     // given: the checksum found; expected: the one the bytes need
    EndRecordWithData,    // count: the data bytes it carries
    BadAddressRecord,     // an extended address record; count: the data bytes it carries
    BadStartRecord,       // a start address record (03h, 05h) not of 4 data bytes; recordType, count
    UnknownRecordType,    // recordType
    DataPastSegmentEnd,   // a record's data runs past the 64 KiB segment an extended segment address set
    DataPastAddressSpace, // a record's data runs past 4 GiB
    ConflictingByte,      // address; given: the byte given now; expected: the byte given earlier
    NotARecord,           // a line between the records that is not one
    TextAfterEnd,         // a line after the end record that is not empty
    EndMarkBeforeEnd,     // Ctrl-Z (1Ah) on a record other than the end record

    // The settings in the EEPROM area (FileAction::NoSettings); offset: the EEPROM offset.
    NoEepromData,      // nothing at 4200h to 42F9h
    BlankEeprom,       // every settings byte is FFh: an erased chip
    MissingEepromByte, // address
    MissingHighByte,   // address: that of the high byte
    HighByteNotZero,   // address: that of the high byte; byte: its value
    TooManyRecipients, // a count above 10; byte: the count
    NotDigitCode,      // a phone byte; byte

    // Patching a firmware.
    NoProgramMemory,        // NotWritten: nothing at byte addresses 0000h to 3FFFh; otherPath: the firmware
    EepromReadBack,         // NotWritten: the firmware is an EEPROM read-back; otherPath; count: its bytes (128, 256)
    NoConfigurationWord,    // a warning: nothing at byte addresses 400Eh to 400Fh
    PhoneNotWritable,       // NotWritten: phones: every number that is not 11 digits, in field order
    SettingsDoNotFill,      // NotWritten: the settings have no EEPROM bytes
    WrittenNotReadable,     // Verify: the written copy cannot be read from the disk
    WrittenDoesNotReadBack, // Verify: the copy is not a HEX text; cause: the reader's kind, line and details as
                            // the reader's; readError when the text could not be read
    WrittenDiffers,         // Verify: address: the first that differs (none outside the EEPROM area); given:
                            // what it holds (none when it is missing); expected: the intended byte
};

// What a special file is (NotRegularFile).
enum class SpecialFile { None, NamedPipe, Socket, Device, Other };

// A user or a group as the system names it: its number, and its name (empty
// where it has none).
struct Account {
    unsigned id = 0;
    std::string name{};

    bool operator==(const Account&) const = default;
};

// The facts a problem names, each in a field of its own (see Problem for
// which kind fills which).
struct ProblemDetails {
    int offset = 0;                         // the EEPROM offset of a settings byte
    std::optional<std::uint32_t> address{}; // a byte address
    unsigned byte = 0;                      // a byte or character of the file, a value found
    std::size_t column = 0;                 // 1-based
    std::int64_t count = 0;                 // digits, bytes, data bytes, names
    std::optional<std::int64_t> given{};    // a value the file gives
    std::optional<std::int64_t> expected{}; // the value it should give, or gave before
    unsigned recordType = 0;
    std::size_t limit = 0;             // the most characters a record line can have
    std::size_t lastLine = 0;          // the text's last line
    std::vector<std::uint8_t> bytes{}; // bytes of the file, in their order
    std::size_t longestName = 0;       // the longest name in a path, in bytes
    SpecialFile special = SpecialFile::None;
    std::optional<Account> owner{};       // the old file's owner, when the new file's differs
    std::optional<Account> group{};       // the old file's group
    std::string attribute{};              // an extended attribute's name; empty: all of them
    bool inherited = false;               // the new file got `attribute` from its folder
    unsigned mode = 0;                    // the mode wanted, set-id bits included
    std::optional<unsigned> newMode{};    // the mode the new file got instead
    std::string linkTarget{};             // what a symbolic link points to
    int readError = 0;                    // errno of a read or a lookup that failed
    Problem cause = Problem::Unspecified; // the problem behind this one
    std::vector<PhoneProblem> phones{};
    bool programMemory = false; // HoldsFirmware: `address` is in program memory

    bool operator==(const ProblemDetails&) const = default;
};

} // namespace velmora
