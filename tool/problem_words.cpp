#include "tool/problem_words.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "settings/eeprom_layout.h"
#include "settings/number_text.h"
#include "tool/phone_words.h"

namespace velmora::tool {

namespace {

// A character as a line can show it: printable ASCII in quotes, else its code.
std::string shownCharacter(unsigned byte)
{
    if (byte >= 0x20 && byte < 0x7F)
        return std::string("'") + static_cast<char>(byte) + "'";
    return "byte " + hexByteText(byte);
}

// What stands in front of a record's ':' (`prefix`, its first bytes, of a
// run `length` bytes long): a known invisible character by its name, short
// printable text in quotes, else the first bytes' codes.
std::string shownPrefix(const std::vector<std::uint8_t>& prefix, std::size_t length)
{
    struct Known {
        std::string_view bytes;
        std::string_view name;
    };
    static constexpr Known kInvisible[] = {
        {"\xEF\xBB\xBF", "a byte order mark"},       {"\xE2\x80\x8B", "a zero-width space"},
        {"\xE2\x80\x8C", "a zero-width non-joiner"}, {"\xE2\x80\x8D", "a zero-width joiner"},
        {"\xE2\x81\xA0", "a word joiner"},           {"\xC2\xA0", "a no-break space"},
    };
    const std::string text(prefix.begin(), prefix.end());
    std::string codes;
    for (std::size_t i = 0; i < prefix.size() && i < 12; ++i)
        codes += (i > 0 ? " " : "") + hexByteText(prefix[i]);
    if (length > 12)
        codes += " ...";
    for (const Known& known : kInvisible)
        if (text == known.bytes && length == prefix.size())
            return std::string(known.name) + " (" + codes + ")";
    const bool printable =
        std::all_of(prefix.begin(), prefix.end(), [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
    if (printable && length <= 20)
        return "'" + text + "'";
    return "bytes " + codes;
}

std::string quotedPath(const std::string& path)
{
    return "'" + escapeControlCharacters(path) + "'";
}

std::string accountText(std::string_view what, const Account& account)
{
    const std::string id = std::to_string(account.id);
    return std::string(what) + (!account.name.empty() ? " '" + account.name + "' (" + id + ")" : " " + id);
}

std::string attributeText(const std::string& name)
{
    return name == "system.posix_acl_access" ? "access control list (ACL)" : "extended attribute '" + name + "'";
}

std::string modeText(unsigned mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", mode & 07777);
    return text;
}

std::string systemWords(const FileError& error)
{
    return error.systemText.empty() ? "unknown error" : error.systemText;
}

std::string count(std::int64_t value)
{
    return std::to_string(value);
}

// Where in the file a problem is: the HEX text's by its line, the settings'
// by their EEPROM offset (and the byte's name, and the read-back's form).
enum class Place { None, Line, Offset, OffsetAndByte };

struct Words {
    std::string text;
    Place place = Place::None;
};

std::string reasonText(const FileError& error);

// The problem's own words; the place is added by reasonText.
Words problemWords(const FileError& error)
{
    const ProblemDetails& d = error.details;
    const std::string crOnly = "the line ends are CR only (old Mac); they should be CR LF or LF";
    const std::string longLine =
        "the line is longer than any HEX record (at most " + std::to_string(d.limit) + " characters)";
    const std::string columnOne = "; a record starts with ':' in column 1";
    const std::string address = d.address ? hexAddressText(*d.address) : std::string();
    switch (error.problem) {
    case Problem::Unspecified:
        return {systemWords(error)};
    case Problem::OpenStream:
        return {
            "it names one of this program's open streams (standard output, standard error or another "
            "descriptor), not a file to replace"};
    case Problem::ForeignLink:
        return {"the symbolic link " + quotedPath(error.otherPath) +
                " belongs to another user in a folder anyone may write to; it is not followed"};
    case Problem::DanglingLink:
        if (d.linkTarget.empty())
            return {"the symbolic link " + quotedPath(error.otherPath) + " points nowhere"};
        return {"the symbolic link " + quotedPath(error.otherPath) + " points to " + quotedPath(d.linkTarget) + ", " +
                (error.systemError == ENOENT ? "which does not exist" : "which cannot be used: " + systemWords(error))};
    case Problem::LinkLoop:
        return {"the symbolic links from it go round in a loop (at " + quotedPath(error.otherPath) + ")"};
    case Problem::ReadOnlyFile:
        return {"the file is read-only"};
    case Problem::HardLinks:
        return {"the file has " + count(d.count) +
                " names (hard links); a new file under this name would part it from the others, which would keep "
                "the old contents"};
    case Problem::FolderNotWritable: {
        FileError cause = error;
        cause.problem = d.cause;
        cause.details.cause = Problem::Unspecified;
        return {"cannot create a file in its folder " + quotedPath(error.otherPath) + ": " + reasonText(cause)};
    }
    case Problem::OwnerNotKept:
        return {"its " + (d.owner ? "owner, " + accountText("user", *d.owner) + " with " : std::string()) +
                accountText("group", d.group.value_or(Account{})) + " cannot be kept: " + systemWords(error)};
    case Problem::AttributesNotKept:
        if (d.inherited)
            return {
                "the new file gets the " + attributeText(d.attribute) +
                " from its folder, which the old file does not have, and it cannot be removed: " + systemWords(error)};
        return {"its " + (d.attribute.empty() ? std::string("extended attributes") : attributeText(d.attribute)) +
                " cannot be kept: " + systemWords(error)};
    case Problem::ModeNotKept:
        return {"its mode " + modeText(d.mode) + " cannot be kept: " +
                (d.newMode ? "the new file would get " + modeText(*d.newMode) : systemWords(error))};
    case Problem::TargetChanged:
        return {"the file was replaced by another one while this was written"};
    case Problem::CreatedMeanwhile:
        return {"another program created a file of this name while this one was being written; nothing was written"};
    case Problem::HoldsFirmware:
    case Problem::DamagedHexText:
        return {"it " + replacedFileText(error)};
    case Problem::PathTooLong: {
        constexpr std::size_t kLongestName = 255; // NAME_MAX: what a file system takes
        return {"the path is too long for the system: " +
                (d.longestName > kLongestName
                     ? "a name in it has " + std::to_string(d.longestName) + " bytes, more than the " +
                           std::to_string(kLongestName) + " a name may have"
                     : "it has " + count(d.count) + " bytes")};
    }
    case Problem::NameNotUtf8:
        return {"the name is not valid UTF-8 text"};
    case Problem::IsFolder:
        return {"it is a folder"};
    case Problem::FileTooLarge:
        return {"it is larger than the " + count(d.count) + " bytes such a file can have"};
    case Problem::NotRegularFile:
        switch (d.special) {
        case SpecialFile::None:
            return {"not a regular file"};
#ifdef _WIN32
        case SpecialFile::NamedPipe:
            return {"it is a named pipe, not a regular file"};
#else
        case SpecialFile::NamedPipe:
            return {"it is a named pipe (FIFO), not a regular file"};
#endif
        case SpecialFile::Socket:
            return {"it is a socket, not a regular file"};
        case SpecialFile::Device:
            return {"it is a device, not a regular file"};
        case SpecialFile::Other:
            return {"it is a special file, not a regular file"};
        }
        return {"not a regular file"};
    case Problem::EmptyFile:
        return {"the file is empty", Place::Line};
    case Problem::Utf16Text:
        return {"the file is UTF-16 text (" +
                    (d.bytes.size() >= 2 ? "it starts with " + hexByteText(d.bytes[0]) + " " + hexByteText(d.bytes[1]) +
                                               ", UTF-16's byte order mark"
                                         : std::string("every other byte is 00h")) +
                    "); HEX files are ASCII text: save it as ASCII or UTF-8 and try again",
                Place::Line};
    case Problem::NoRecords:
        return {"no HEX records in the file (a record line starts with ':')", Place::Line};
    case Problem::MissingEndRecord:
        return {"no end record (:00000001FF) after line " + std::to_string(d.lastLine) + "; the file may be cut short",
                Place::Line};
    case Problem::LineTooLong:
        return {longLine, Place::Line};
    case Problem::CrOnlyLineEnds:
        return {d.limit > 0 ? longLine + "; " + crOnly : crOnly, Place::Line};
    case Problem::BinaryData:
        return {shownCharacter(d.byte) + " at column " + std::to_string(d.column) +
                    ": binary data, not a HEX text file",
                Place::Line};
    case Problem::RecordNotInColumnOne:
        return {"the record starts at column " + std::to_string(d.column) + columnOne, Place::Line};
    case Problem::TextBeforeRecord:
        return {shownPrefix(d.bytes, d.column - 1) + " in front of the record's ':' at column " +
                    std::to_string(d.column) + columnOne,
                Place::Line};
    case Problem::RecordWithoutColon:
        return {"a record without its ':' (the line holds only hexadecimal digits)" + columnOne, Place::Line};
    case Problem::NotHexDigit:
        return {shownCharacter(d.byte) + " at column " + std::to_string(d.column) + " is not a hexadecimal digit",
                Place::Line};
    case Problem::OddDigitCount:
        return {"odd number of hexadecimal digits (" + count(d.count) + "); every byte takes two", Place::Line};
    case Problem::RecordTooShort:
        return {"the record is too short: " + count(d.count) +
                    " bytes, where byte count, address, type and checksum take 5",
                Place::Line};
    case Problem::BadRecordLength:
        return {"the byte count says " + count(d.expected.value_or(0)) + " data bytes, the record holds " +
                    count(d.given.value_or(0)),
                Place::Line};
    case Problem::ChecksumMismatch:
        return {"checksum is " + hexText(static_cast<unsigned>(d.given.value_or(0))) + ", expected " +
                    hexText(static_cast<unsigned>(d.expected.value_or(0))),
                Place::Line};
    case Problem::EndRecordWithData:
        return {"the end record carries " + count(d.count) + " data bytes, it must carry none", Place::Line};
    case Problem::BadAddressRecord:
        return {"an extended address record carries 2 data bytes, this one " + count(d.count), Place::Line};
    case Problem::BadStartRecord:
        return {"a start address record (type " + hexText(d.recordType) + ") carries 4 data bytes, this one " +
                    count(d.count),
                Place::Line};
    case Problem::UnknownRecordType:
        return {"unknown record type " + hexText(d.recordType), Place::Line};
    case Problem::DataPastSegmentEnd:
        return {
            "the data runs past the end of the 64 KiB segment its extended segment address (type 02) sets; "
            "readers differ on where such data goes",
            Place::Line};
    case Problem::DataPastAddressSpace:
        return {"the data runs past the end of the 4 GiB address space", Place::Line};
    case Problem::ConflictingByte:
        return {"address " + address + " is given " + hexByteText(static_cast<unsigned>(d.given.value_or(0))) +
                    ", an earlier record gave it " + hexByteText(static_cast<unsigned>(d.expected.value_or(0))),
                Place::Line};
    case Problem::NotARecord:
        return {"not a HEX record (a record starts with ':')", Place::Line};
    case Problem::TextAfterEnd:
        return {"text after the end record", Place::Line};
    case Problem::EndMarkBeforeEnd:
        return {"Ctrl-Z (1Ah), the end-of-file mark, ends a record before the end record", Place::Line};
    case Problem::NoEepromData:
        return {"the file has no EEPROM data (nothing at byte addresses 4200h to 42F9h)", Place::Offset};
    case Problem::BlankEeprom:
        return {"the EEPROM area is blank (every byte FFh): the chip is erased or its EEPROM was never written",
                Place::Offset};
    case Problem::MissingEepromByte:
        return {"no byte at address " + address, Place::OffsetAndByte};
    case Problem::MissingHighByte:
        return {"no high byte at address " + address, Place::OffsetAndByte};
    case Problem::HighByteNotZero:
        return {"the high byte at address " + address + " is " + hexByteText(d.byte) + ", it must be 00h",
                Place::OffsetAndByte};
    case Problem::TooManyRecipients:
        return {hexByteText(d.byte) + " is " + std::to_string(d.byte) + ", more than 10 numbers", Place::OffsetAndByte};
    case Problem::NotDigitCode:
        return {hexByteText(d.byte) + " is not the code of a digit (30h to 39h)", Place::OffsetAndByte};
    case Problem::NoProgramMemory:
        return {"the firmware " + quotedPath(error.otherPath) +
                " has no program memory (nothing at byte addresses 0000h to 3FFFh); it looks like a settings file "
                "or an EEPROM read-back, not the firmware"};
    case Problem::EepromReadBack:
        return {"the firmware " + quotedPath(error.otherPath) + " is " + eepromFormText(error.readAs) +
                ", not the firmware: it holds no program"};
    case Problem::NoConfigurationWord:
        return {
            "no configuration word (byte addresses 400Eh to 400Fh); check that this is the complete firmware "
            "file"};
    case Problem::PhoneNotWritable:
        return {phoneRefusalText(d.phones).value_or("a phone number is not 11 digits")};
    case Problem::SettingsDoNotFill:
        return {"the settings do not fill the EEPROM"};
    case Problem::WrittenNotReadable:
        return {"the written file cannot be read back"};
    case Problem::WrittenDoesNotReadBack: {
        if (d.readError != 0)
            return {"the written file does not read back: " + std::string(std::strerror(d.readError))};
        FileError reading = error;
        reading.problem = d.cause;
        reading.details.cause = Problem::Unspecified;
        return {"the written file does not read back: " + reasonText(reading)};
    }
    case Problem::WrittenDiffers: {
        const std::string differs = "the written file differs from the intended one: ";
        if (!d.address)
            return {differs + "its bytes outside the EEPROM area are not the firmware's"};
        if (!d.given)
            return {differs + "address " + address + " is missing"};
        return {differs + "address " + address + " holds " + hexByteText(static_cast<unsigned>(*d.given)) +
                ", expected " + hexByteText(static_cast<unsigned>(d.expected.value_or(0)))};
    }
    }
    return {systemWords(error)};
}

// The problem's words with its place in the file in front.
std::string reasonText(const FileError& error)
{
    const Words words = problemWords(error);
    switch (words.place) {
    case Place::None:
        break;
    case Place::Line:
        if (error.line != 0)
            return "line " + std::to_string(error.line) + ": " + words.text;
        break;
    case Place::Offset:
    case Place::OffsetAndByte: {
        std::string text = "EEPROM offset " + std::to_string(error.details.offset) + ": " + words.text;
        if (words.place == Place::OffsetAndByte)
            text += " (" + byteName(error.details.offset) + ")";
        if (error.readAs != EepromForm::FirmwareArea)
            text = "read as " + eepromFormText(error.readAs) + ": " + text;
        return text;
    }
    }
    return words.text;
}

} // namespace

std::string_view fileActionText(FileAction action)
{
    switch (action) {
    case FileAction::Open:
        return "cannot open";
    case FileAction::Read:
        return "cannot read";
    case FileAction::NoSettings:
        return "no settings in";
    case FileAction::Create:
        return "cannot create";
    case FileAction::Write:
        return "cannot write";
    case FileAction::Replace:
        return "cannot replace";
    case FileAction::Verify:
        return "cannot verify";
    case FileAction::NotWritten:
        return "not written";
    }
    return "cannot use";
}

std::string replacedFileText(const FileError& refusal)
{
    if (refusal.problem == Problem::DamagedHexText)
        return "holds HEX records that cannot be read whole" +
               (refusal.line != 0 ? " (a fault at line " + std::to_string(refusal.line) + ")" : std::string()) +
               ", so it may be a damaged firmware";
    const std::string at = hexAddressText(refusal.details.address.value_or(0));
    if (refusal.details.programMemory)
        return "holds a firmware (program memory at " + at + ")";
    return "holds HEX data outside the EEPROM area (at " + at +
           ") that is neither settings lines nor an EEPROM read-back";
}

std::string eepromFormText(EepromForm form)
{
    switch (form) {
    case EepromForm::ReadBackBytes:
        return "an EEPROM read-back (" + std::to_string(kEepromAreaBytes) + " bytes at 0000h to 007Fh)";
    case EepromForm::ReadBackWords:
        return "an EEPROM read-back (" + std::to_string(kEepromAreaBytes) +
               " bytes at 0000h to 00FFh, each followed by a high byte)";
    case EepromForm::FirmwareArea:
        break;
    }
    return "";
}

std::string byteName(int offset)
{
    const SettingRow* row = eeprom::fieldAt(offset);
    if (!row)
        return "offset " + std::to_string(offset);
    const int index = offset - row->offset;
    std::string name(row->englishByteName);
    if (row->entries > 1 && row->place == SettingPlace::Channel)
        return name + " of channel " + std::to_string(index + 1);
    if (row->place == SettingPlace::Phone)
        return name + " " + std::to_string(index / row->entryBytes + 1) + ", digit " +
               std::to_string(index % row->entryBytes + 1);
    return name;
}

std::string englishText(const HexError& error)
{
    return reasonText(FileError{FileAction::Read, {}, error.problem, 0, {}, error.line, error.details});
}

std::string englishText(const EepromError& error)
{
    FileError said{FileAction::NoSettings, {}, error.problem, 0, {}, 0, error.details};
    said.details.offset = error.offset;
    return reasonText(said);
}

std::string englishText(const FileError& error)
{
    return std::string(fileActionText(error.action)) + " " + quotedPath(error.path) + ": " + reasonText(error);
}

std::string englishText(const FileWarning& warning)
{
    return "warning: " + quotedPath(warning.path) + ": " +
           reasonText(FileError{FileAction::Read, warning.path, warning.problem, 0, {}, 0, warning.details});
}

} // namespace velmora::tool
