#include "hex/hex_reader.h"

#include <algorithm>

#include "hex/hex_text.h"
#include "settings/number_text.h"

namespace velmora {

std::string HexError::message() const
{
    if (line == 0)
        return reason;
    return "line " + std::to_string(line) + ": " + reason;
}

namespace {

// A character as a message can show it: printable ASCII in quotes, else its code.
std::string shownCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F)
        return std::string("'") + c + "'";
    return "byte " + hexByteText(byte);
}

// Control characters other than tab mark a file that is not text.
std::optional<std::size_t> firstBinaryByte(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return i;
    }
    return std::nullopt;
}

// What stands in front of a record's ':', as a message names it: `prefix`,
// or the first characters of a longer one of `length` characters.
std::string shownPrefix(std::string_view prefix, std::size_t length)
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
    std::string codes;
    for (std::size_t i = 0; i < prefix.size() && i < 12; ++i)
        codes += (i > 0 ? " " : "") + hexByteText(static_cast<unsigned char>(prefix[i]));
    if (length > 12)
        codes += " ...";
    for (const Known& known : kInvisible)
        if (prefix == known.bytes && length == prefix.size())
            return std::string(known.name) + " (" + codes + ")";
    const bool printable = std::all_of(prefix.begin(), prefix.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F;
    });
    if (printable && length <= 20)
        return "'" + std::string(prefix) + "'";
    return "bytes " + codes;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

std::string crOnlyHint()
{
    return "the line ends are CR only (old Mac); they should be CR LF or LF";
}

constexpr char kEndOfFileMark = '\x1A'; // Ctrl-Z, as DOS editors leave it

// Why the first line is UTF-16 text, saved so by an editor (Notepad's
// "Unicode"): its byte order mark, or ASCII with a NUL after (or before)
// each character. None when it is not.
std::optional<std::string> utf16Sign(std::string_view line)
{
    if (line.size() >= 2 && ((line[0] == '\xFF' && line[1] == '\xFE') || (line[0] == '\xFE' && line[1] == '\xFF')))
        return "it starts with " + hexByteText(static_cast<unsigned char>(line[0])) + " " +
               hexByteText(static_cast<unsigned char>(line[1])) + ", UTF-16's byte order mark";
    if (line.size() < 4)
        return std::nullopt;
    const bool nulAfter = line[0] != '\0' && line[1] == '\0' && line[2] != '\0' && line[3] == '\0';
    const bool nulBefore = line[0] == '\0' && line[1] != '\0' && line[2] == '\0' && line[3] != '\0';
    if (nulAfter || nulBefore)
        return std::string("every other byte is 00h");
    return std::nullopt;
}

enum RecordType : unsigned {
    Data = 0,
    End = 1,
    SegmentAddress = 2,
    StartSegment = 3,
    LinearAddress = 4,
    StartLinear = 5
};

} // namespace

constexpr std::size_t kKeptLineStart = 20; // characters of a long line kept for a message

HexReader::HexReader() : firstValues_(kCheckedAddresses), given_(kCheckedAddresses) {}

HexReader::Step HexReader::refuse(Problem problem, std::string reason, std::vector<std::int64_t> values)
{
    error_ = HexError{lineNumber_, std::move(reason), problem, std::move(values)};
    return Step::Refused;
}

std::optional<HexError> HexReader::finish()
{
    if (error_)
        return error_;
    auto whole = [](Problem problem, std::string reason, std::vector<std::int64_t> values = {}) {
        return HexError{0, std::move(reason), problem, std::move(values)};
    };
    if (lineNumber_ == 0)
        return whole(Problem::EmptyFile, "the file is empty");
    if (!seenRecord_)
        return whole(Problem::NoRecords, "no HEX records in the file (a record line starts with ':')");
    if (!ended_)
        return whole(Problem::MissingEndRecord,
                     "no end record (:00000001FF) after line " + std::to_string(lineNumber_) +
                         "; the file may be cut short",
                     {static_cast<std::int64_t>(lineNumber_)});
    return std::nullopt;
}

HexReader::Step HexReader::read(const HexLine& hexLine)
{
    lineNumber_ = hexLine.number;
    std::string_view line = hexLine.text;
    if (hexLine.column > 0) // a later piece of a long line before the records
        return readBeforeRecords(line, hexLine.column - skippedMark_, hexLine.more);
    // Editors may put a UTF-8 byte order mark in front of the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    skippedMark_ = 0;
    if (lineNumber_ == 1)
        if (const std::optional<std::string> sign = utf16Sign(line)) {
            std::vector<std::int64_t> mark;
            if (static_cast<unsigned char>(line[0]) >= 0xFE)
                mark = {static_cast<unsigned char>(line[0]), static_cast<unsigned char>(line[1])};
            return refuse(Problem::Utf16Text,
                          "the file is UTF-16 text (" + *sign +
                              "); HEX files are ASCII text: save it as ASCII or UTF-8 and try again",
                          std::move(mark));
        }
    if (lineNumber_ == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        line.remove_prefix(kByteOrderMark.size());
        skippedMark_ = kByteOrderMark.size();
    }

    // A record or anything after one is refused as soon as it is longer than
    // any record, without reading the rest; a long header or comment line
    // before the records is read on, piece by piece.
    const bool recordLine = seenRecord_ || ended_ || (!line.empty() && line.front() == ':');
    if (recordLine && (hexLine.more || line.size() > kMaxRecordLength)) {
        const std::string reason =
            "the line is longer than any HEX record (at most " + std::to_string(kMaxRecordLength) + " characters)";
        const std::vector<std::int64_t> most{static_cast<std::int64_t>(kMaxRecordLength)};
        // Only the start of the line is looked at, as only that much of it is read.
        if (hexLine.text.substr(0, kLongestWholeLine).find('\r') != std::string_view::npos)
            return refuse(Problem::CrOnlyLineEnds, reason + "; " + crOnlyHint(), most);
        return refuse(Problem::LineTooLong, reason, most);
    }
    if (hexLine.innerCr && recordLine)
        return refuse(Problem::CrOnlyLineEnds, crOnlyHint());

    if (ended_) {
        if (line.empty())
            return Step::Passed;
        if (line.size() == 1 && line.front() == kEndOfFileMark && !endMark_) {
            endMark_ = true;
            return Step::Passed;
        }
        return refuse(Problem::TextAfterEnd, "text after the end record");
    }
    if (line.empty() || line.front() != ':') {
        if (!seenRecord_) {
            lineStart_.assign(line.substr(0, kKeptLineStart));
            blankSoFar_ = true;
            hexDigitsSoFar_ = true;
            return readBeforeRecords(line, 0, hexLine.more);
        }
        if (trimmed(line).empty())
            return Step::Passed; // a blank line between records
        const std::size_t first = line.find_first_not_of(" \t");
        if (line[first] == ':')
            return refuse(Problem::RecordNotInColumnOne,
                          "the record starts at column " + std::to_string(first + 1) +
                              "; a record starts with ':' in column 1",
                          {static_cast<std::int64_t>(first + 1)});
        return refuse(Problem::NotARecord, "not a HEX record (a record starts with ':')");
    }
    if (!seenRecord_) {
        seenRecord_ = true;
        lineEnd_ = !hexLine.end.empty() && hexLine.end.front() == '\r' ? "\r\n" : "\n";
    }
    // Blanks after the checksum, as editors and pastes leave them, carry nothing.
    std::string_view digits = trimmed(line.substr(1));
    const bool endMark = !digits.empty() && digits.back() == kEndOfFileMark;
    if (endMark)
        digits = trimmed(digits.substr(0, digits.size() - 1));
    const Step step = readRecord(digits);
    if (endMark && step != Step::Refused) {
        if (record_.type != End)
            return refuse(Problem::EndMarkBeforeEnd,
                          "Ctrl-Z (1Ah), the end-of-file mark, ends a record before the end record");
        endMark_ = true;
    }
    return step;
}

// `line` is a line before the first record, or a piece of one that starts
// at `column` (0-based) and is followed by more when `more` is set.
HexReader::Step HexReader::readBeforeRecords(std::string_view line, std::size_t column, bool more)
{
    // The first fault in the line is the one refused, however it is read.
    const std::optional<std::size_t> control = firstBinaryByte(line);
    const std::size_t colon = line.find(':');
    if (control && (colon == std::string_view::npos || *control < colon)) {
        // A CR followed by text ends a line of a text with CR-only line ends;
        // followed by anything else it is one byte of binary data.
        const std::size_t next = *control + 1;
        if (line[*control] == '\r' &&
            (next == line.size() || (static_cast<unsigned char>(line[next]) >= 0x20 && line[next] < 0x7F)))
            return refuse(Problem::CrOnlyLineEnds, crOnlyHint());
        return refuse(Problem::BinaryData,
                      shownCharacter(line[*control]) + " at column " + std::to_string(column + *control + 1) +
                          ": binary data, not a HEX text file",
                      {static_cast<unsigned char>(line[*control]), static_cast<std::int64_t>(column + *control + 1)});
    }
    // A line that may be a record is never passed over: that would lose its bytes.
    const std::string_view before = line.substr(0, colon);
    const bool blank = std::all_of(before.begin(), before.end(), isBlank);
    if (colon != std::string_view::npos) {
        const std::size_t at = column + colon; // characters in front of ':'
        const auto columnOfColon = static_cast<std::int64_t>(at + 1);
        if (blankSoFar_ && blank)
            return refuse(Problem::RecordNotInColumnOne,
                          "the record starts at column " + std::to_string(at + 1) +
                              "; a record starts with ':' in column 1",
                          {columnOfColon});
        // A message shows the first characters in front of ':', which a
        // line read in pieces keeps from its first piece.
        const std::string_view prefix = column == 0 ? before : std::string_view(lineStart_);
        std::vector<std::int64_t> values{columnOfColon};
        for (char c : prefix.substr(0, kKeptLineStart))
            values.push_back(static_cast<unsigned char>(c));
        return refuse(Problem::TextBeforeRecord,
                      shownPrefix(prefix, at) + " in front of the record's ':' at column " + std::to_string(at + 1) +
                          "; a record starts with ':' in column 1",
                      std::move(values));
    }
    blankSoFar_ = blankSoFar_ && blank;
    hexDigitsSoFar_ = hexDigitsSoFar_ &&
                      std::all_of(line.begin(), line.end(), [](char c) { return isBlank(c) || hexDigitValue(c) >= 0; });
    if (!more && !blankSoFar_ && hexDigitsSoFar_)
        return refuse(Problem::RecordWithoutColon,
                      "a record without its ':' (the line holds only hexadecimal digits); a record starts with ':' "
                      "in column 1");
    return Step::Passed; // a header or comment line before the records
}

HexReader::Step HexReader::readRecord(std::string_view digits)
{
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int value = hexDigitValue(digits[i]);
        if (value < 0)
            return refuse(Problem::NotHexDigit,
                          shownCharacter(digits[i]) + " at column " + std::to_string(i + 2) +
                              " is not a hexadecimal digit",
                          {static_cast<unsigned char>(digits[i]), static_cast<std::int64_t>(i + 2)});
        if (value > 9 && digits[i] >= 'a')
            lowerCase_ = true;
    }
    if (digits.size() % 2 != 0)
        return refuse(Problem::OddDigitCount,
                      "odd number of hexadecimal digits (" + std::to_string(digits.size()) + "); every byte takes two",
                      {static_cast<std::int64_t>(digits.size())});
    const std::size_t byteCount = digits.size() / 2;
    if (byteCount < 5)
        return refuse(Problem::RecordTooShort,
                      "the record is too short: " + std::to_string(byteCount) +
                          " bytes, where byte count, address, type and checksum take 5",
                      {static_cast<std::int64_t>(byteCount)});

    bytes_.resize(byteCount);
    unsigned sum = 0;
    for (std::size_t i = 0; i < byteCount; ++i) {
        bytes_[i] = static_cast<std::uint8_t>(hexDigitValue(digits[2 * i]) * 16 + hexDigitValue(digits[2 * i + 1]));
        sum += bytes_[i];
    }
    const unsigned count = bytes_[0];
    if (byteCount != count + 5)
        return refuse(Problem::BadRecordLength,
                      "the byte count says " + std::to_string(count) + " data bytes, the record holds " +
                          std::to_string(byteCount - 5),
                      {count, static_cast<std::int64_t>(byteCount - 5)});
    const unsigned checksum = bytes_[byteCount - 1];
    const unsigned expected = intelHexChecksum(sum - checksum);
    if (checksum != expected)
        return refuse(Problem::ChecksumMismatch, "checksum is " + hexText(checksum) + ", expected " + hexText(expected),
                      {checksum, expected});

    record_.offset = static_cast<std::uint16_t>(bytes_[1] * 0x100u + bytes_[2]);
    record_.type = bytes_[3];
    record_.data = bytes_.data() + 4;
    record_.count = count;
    record_.address = base_ + record_.offset;
    switch (record_.type) {
    case Data:
        return noteData();
    case End:
        if (count != 0)
            return refuse(Problem::EndRecordWithData,
                          "the end record carries " + std::to_string(count) + " data bytes, it must carry none",
                          {count});
        ended_ = true;
        return Step::Record;
    case SegmentAddress:
    case LinearAddress:
        if (count != 2)
            return refuse(Problem::BadAddressRecord,
                          "an extended address record carries 2 data bytes, this one " + std::to_string(count),
                          {count});
        base_ = (record_.data[0] * 0x100u + record_.data[1]) << (record_.type == SegmentAddress ? 4 : 16);
        segmentBase_ = record_.type == SegmentAddress;
        record_.address = base_;
        extendedAddressing_ = true;
        return Step::Record;
    case StartSegment:
    case StartLinear: // where a program starts: nothing a PIC16 reads, passed on as it is
        if (count != 4)
            return refuse(Problem::BadStartRecord,
                          "a start address record (type " + hexText(record_.type) +
                              ") carries 4 data bytes, this one " + std::to_string(count),
                          {record_.type, count});
        return Step::Record;
    default:
        return refuse(Problem::UnknownRecordType, "unknown record type " + hexText(record_.type), {record_.type});
    }
}

HexReader::Step HexReader::noteData()
{
    const unsigned count = record_.count;
    if (record_.offset + count > 0x10000u && segmentBase_)
        return refuse(Problem::DataPastSegmentEnd,
                      "the data runs past the end of the 64 KiB segment its extended segment address (type 02) "
                      "sets; readers differ on where such data goes");
    if (std::uint64_t{record_.address} + count > std::uint64_t{1} << 32)
        return refuse(Problem::DataPastAddressSpace, "the data runs past the end of the 4 GiB address space");
    for (unsigned i = 0; i < count; ++i) {
        const std::uint32_t address = record_.address + i;
        if (address >= kCheckedAddresses)
            break;
        const std::uint8_t value = record_.data[i];
        if (!given_[address]) {
            given_[address] = true;
            firstValues_[address] = value;
        } else if (firstValues_[address] != value) {
            return refuse(Problem::ConflictingByte,
                          "address " + hexAddressText(address) + " is given " + hexByteText(value) +
                              ", an earlier record gave it " + hexByteText(firstValues_[address]),
                          {address, value, firstValues_[address]});
        }
    }
    return Step::Record;
}

HexLinesReading readHexLines(const LinesOpener& open,
                             const std::function<bool(const HexLine&, const HexReader&, HexReader::Step)>& each)
{
    HexLinesReading reading;
    HexReader reader;
    HexLineSplitter lines = open();
    HexLine line;
    while (lines.next(line)) {
        const HexReader::Step step = reader.read(line);
        if (each && !each(line, reader, step)) {
            reading.stopped = true;
            return reading;
        }
        if (step == HexReader::Step::Refused)
            break;
    }
    reading.readError = lines.readError();
    if (reading.readError == 0)
        reading.error = reader.finish();
    return reading;
}

HexReading readIntelHex(std::string_view text)
{
    HexReading reading;
    HexContents contents;
    const HexLinesReading lines =
        readHexLines([text] { return HexLineSplitter(text); },
                     [&contents](const HexLine&, const HexReader& reader, HexReader::Step step) {
                         if (step != HexReader::Step::Record)
                             return true;
                         const HexRecord& record = reader.record();
                         for (unsigned i = 0; i < record.count && record.type == 0; ++i)
                             contents.image.emplace(record.address + i, record.data[i]);
                         contents.lineEnd = std::string(reader.lineEnd());
                         contents.extendedAddressing = reader.extendedAddressing();
                         return true;
                     });
    if (lines.error)
        reading.error = lines.error;
    else
        reading.contents = std::move(contents);
    return reading;
}

} // namespace velmora
