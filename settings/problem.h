#pragma once

// The kinds of refusal, as data: what was wrong with a file, a HEX text or
// the settings in an EEPROM area, so that the tool can say it in English and
// the window in Russian, each in its own words.

namespace velmora {

// What exactly was wrong, so that the window can say it in its own words;
// the numbers it needs are in the refusal's line and values.
// `values` lists the numbers in the order the comment gives them. The window
// words each kind in Russian (window/file_problem_text.cpp); its test lists
// every kind and does not compile until a new one is listed there too.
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
    // NotWritten: the settings lines or a sheet would replace a firmware, or other HEX data
    // that is neither settings lines nor a read-back; values: {the first such address found
    // (in program memory when there is any), 1 when it is program memory, else 0}
    HoldsFirmware,

    // Opening the file (FileAction::Read).
    IsFolder,       // a folder
    NotRegularFile, // a named pipe, a device or a socket: reading it could block

    // The HEX text (FileAction::Read); `line` is the file's line, 0 for the whole text.
    EmptyFile,            // no bytes at all
    NoRecords,            // no line is a record
    MissingEndRecord,     // values: the last line
    LineTooLong,          // a record line longer than any record; values: the most a record can have
    CrOnlyLineEnds,       // a line holds CRs: the line ends are CR only; values as LineTooLong when it is too long
    BinaryData,           // values: the byte, its column
    RecordNotInColumnOne, // blanks in front of ':'; values: the column of ':'
    TextBeforeRecord,     // other characters in front of ':'; values: the column of ':', the first 20 bytes in front
    RecordWithoutColon,   // a line of hexadecimal digits alone
    NotHexDigit,          // values: the character's code, its column
    OddDigitCount,        // values: the number of digits
    RecordTooShort,       // values: the bytes the record holds
    BadRecordLength,      // values: the byte count, the data bytes the record holds
    ChecksumMismatch,     // values: the checksum found, the one expected
    EndRecordWithData,    // values: the data bytes it carries
    BadAddressRecord,     // an extended address record; values: the data bytes it carries
    BadStartRecord,       // a start address record (03h, 05h) not of 4 data bytes; values: its type, its data bytes
    UnknownRecordType,    // values: the record type
    DataPastSegmentEnd,   // a record's data runs past the 64 KiB segment an extended segment address set
    DataPastAddressSpace, // a record's data runs past 4 GiB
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
    EepromReadBack,         // NotWritten: the firmware is an EEPROM read-back; values: its bytes (128 or 256)
    NoConfigurationWord,    // a warning: nothing at byte addresses 400Eh to 400Fh
    PhoneNotWritable,       // NotWritten: a phone number is not 11 digits; values: the phone (1 to 10)
    SettingsDoNotFill,      // NotWritten: the settings have no EEPROM bytes
    WrittenDoesNotReadBack, // Verify: the written copy is not a HEX text; line and values as the reader's
    WrittenDiffers,         // Verify: values: the first address that differs (none outside the EEPROM area)
};

} // namespace velmora
