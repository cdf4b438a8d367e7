#include "hex/hex_reader.h"

#include <algorithm>
#include <utility>

#include "hex/hex_text.h"
#include "settings/number_text.h"

namespace velmora {

namespace {

// Control characters other than tab mark a file that is not text.
std::optional<std::size_t> firstBinaryByte(std::string_view line)
{
    // Bytes from 80h up pass, so header lines may be in Windows-1251 or UTF-8.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return i;
    }
    return std::nullopt;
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

constexpr char kEndOfFileMark = '\x1A'; // Ctrl-Z, as DOS editors leave it

// Whether the first line is UTF-16 text, saved so by an editor (Notepad's
// "Unicode"): its byte order mark, or ASCII with a NUL after (or before)
// each character. The mark's bytes when it has one.
std::optional<std::vector<std::uint8_t>> utf16Sign(std::string_view line)
{
    if (line.size() >= 2 && ((line[0] == '\xFF' && line[1] == '\xFE') || (line[0] == '\xFE' && line[1] == '\xFF')))
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(line[0]), static_cast<std::uint8_t>(line[1])};
    if (line.size() < 4)
        return std::nullopt;
    const bool nulAfter = line[0] != '\0' && line[1] == '\0' && line[2] != '\0' && line[3] == '\0';
    const bool nulBefore = line[0] == '\0' && line[1] != '\0' && line[2] == '\0' && line[3] != '\0';
    if (nulAfter || nulBefore)
        return std::vector<std::uint8_t>{};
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

// A printable ASCII character.
bool isText(char c)
{
    return static_cast<unsigned char>(c) >= 0x20 && c < 0x7F;
}

} // namespace

constexpr std::size_t kKeptLineStart = 20; // characters of a long line kept for a refusal

// Two tables with one entry for each checked address: the first value given there, and whether
// there was one. The flag is needed because a data byte may have any value, so none is left to
// mean unset.
HexReader::HexReader() : firstValues_(kCheckedAddresses), given_(kCheckedAddresses) {}

HexReader::Step HexReader::refuse(Problem problem, ProblemDetails details)
{
    error_ = HexError{lineNumber_, problem, std::move(details)};
    return Step::Refused;
}

std::optional<HexError> HexReader::finish()
{
    if (error_)
        return error_;
    if (lineNumber_ == 0)
        return HexError{0, Problem::EmptyFile};
    if (!seenRecord_)
        return HexError{0, Problem::NoRecords};
    if (!ended_)
        return HexError{0, Problem::MissingEndRecord, {.lastLine = lineNumber_}};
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
        if (std::optional<std::vector<std::uint8_t>> mark = utf16Sign(line))
            return refuse(Problem::Utf16Text, {.bytes = std::move(*mark)});
    if (lineNumber_ == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        line.remove_prefix(kByteOrderMark.size());
        skippedMark_ = kByteOrderMark.size();
    }

    // A record or anything after one is refused as soon as it is longer than
    // any record, without reading the rest; a long header or comment line
    // before the records is read on, piece by piece.
    const bool recordLine = seenRecord_ || ended_ || (!line.empty() && line.front() == ':');
    if (recordLine && (hexLine.more || line.size() > kMaxRecordLength)) {
        const ProblemDetails most{.limit = kMaxRecordLength};
        // Only the start of the line is looked at, as only that much of it is read.
        if (hexLine.text.substr(0, kLongestWholeLine).find('\r') != std::string_view::npos)
            return refuse(Problem::CrOnlyLineEnds, most);
        return refuse(Problem::LineTooLong, most);
    }
    if (hexLine.innerCr && recordLine)
        return refuse(Problem::CrOnlyLineEnds);

    if (ended_) {
        if (line.empty())
            return Step::Passed;
        if (line.size() == 1 && line.front() == kEndOfFileMark && !endMark_) {
            endMark_ = true;
            return Step::Passed;
        }
        return refuse(Problem::TextAfterEnd);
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
            return refuse(Problem::RecordNotInColumnOne, {.column = first + 1});
        return refuse(Problem::NotARecord);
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
            return refuse(Problem::EndMarkBeforeEnd);
        endMark_ = true;
    }
    return step;
}

// `line` is a line before the first record, or a piece of one that starts
// at `column` (0-based) and is followed by more when `more` is set.
HexReader::Step HexReader::readBeforeRecords(std::string_view line, std::size_t column, bool more)
{
    if (const std::optional<std::size_t> cr = std::exchange(pendingCr_, std::nullopt)) {
        if (line.empty() && more) {
            pendingCr_ = cr;
            return Step::Passed;
        }
        if (line.empty() || isText(line.front()))
            return refuse(Problem::CrOnlyLineEnds);
        return refuse(Problem::BinaryData, {.byte = '\r', .column = *cr});
    }
    // The first fault in the line is the one refused, however it is read.
    const std::optional<std::size_t> control = firstBinaryByte(line);
    const std::size_t colon = line.find(':');
    if (control && (colon == std::string_view::npos || *control < colon)) {
        // A CR followed by text or by the line's end ends a line of a text
        // with CR-only line ends; followed by anything else it is one byte of
        // binary data. At the end of a piece, the next piece tells.
        const std::size_t next = *control + 1;
        if (line[*control] == '\r' && next == line.size() && more) {
            pendingCr_ = column + next;
            blankSoFar_ = hexDigitsSoFar_ = false;
            return Step::Passed;
        }
        if (line[*control] == '\r' && (next == line.size() || isText(line[next])))
            return refuse(Problem::CrOnlyLineEnds);
        return refuse(Problem::BinaryData,
                      {.byte = static_cast<unsigned char>(line[*control]), .column = column + *control + 1});
    }
    // A line that may be a record is never passed over: that would lose its bytes.
    const std::string_view before = line.substr(0, colon);
    const bool blank = std::all_of(before.begin(), before.end(), isBlank);
    if (colon != std::string_view::npos) {
        const std::size_t columnOfColon = column + colon + 1;
        if (blankSoFar_ && blank)
            return refuse(Problem::RecordNotInColumnOne, {.column = columnOfColon});
        // The refusal keeps the first characters in front of ':', which a
        // line read in pieces keeps from its first piece.
        const std::string_view prefix = (column == 0 ? before : std::string_view(lineStart_)).substr(0, kKeptLineStart);
        return refuse(Problem::TextBeforeRecord,
                      {.column = columnOfColon, .bytes = std::vector<std::uint8_t>(prefix.begin(), prefix.end())});
    }
    blankSoFar_ = blankSoFar_ && blank;
    hexDigitsSoFar_ = hexDigitsSoFar_ &&
                      std::all_of(line.begin(), line.end(), [](char c) { return isBlank(c) || hexDigitValue(c) >= 0; });
    if (!more && !blankSoFar_ && hexDigitsSoFar_)
        return refuse(Problem::RecordWithoutColon);
    return Step::Passed; // a header or comment line before the records
}

HexReader::Step HexReader::readRecord(std::string_view digits)
{
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int value = hexDigitValue(digits[i]);
        if (value < 0)
            return refuse(Problem::NotHexDigit, {.byte = static_cast<unsigned char>(digits[i]), .column = i + 2});
        if (value > 9 && digits[i] >= 'a')
            lowerCase_ = true;
    }
    if (digits.size() % 2 != 0)
        return refuse(Problem::OddDigitCount, {.count = static_cast<std::int64_t>(digits.size())});
    const std::size_t byteCount = digits.size() / 2;
    if (byteCount < 5)
        return refuse(Problem::RecordTooShort, {.count = static_cast<std::int64_t>(byteCount)});

    bytes_.resize(byteCount);
    unsigned sum = 0;
    for (std::size_t i = 0; i < byteCount; ++i) {
        bytes_[i] = static_cast<std::uint8_t>(hexDigitValue(digits[2 * i]) * 16 + hexDigitValue(digits[2 * i + 1]));
        sum += bytes_[i];
    }
    const unsigned count = bytes_[0];
    if (byteCount != count + 5)
        return refuse(Problem::BadRecordLength, {.given = static_cast<std::int64_t>(byteCount - 5), .expected = count});
    const unsigned checksum = bytes_[byteCount - 1];
    const unsigned expected = intelHexChecksum(sum - checksum);
    if (checksum != expected)
        return refuse(Problem::ChecksumMismatch, {.given = checksum, .expected = expected});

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
            return refuse(Problem::EndRecordWithData, {.count = count});
        ended_ = true;
        return Step::Record;
    case SegmentAddress:
    case LinearAddress:
        if (count != 2)
            return refuse(Problem::BadAddressRecord, {.count = count});
        base_ = (record_.data[0] * 0x100u + record_.data[1]) << (record_.type == SegmentAddress ? 4 : 16);
        segmentBase_ = record_.type == SegmentAddress;
        record_.address = base_;
        extendedAddressing_ = true;
        return Step::Record;
    case StartSegment:
    case StartLinear: // where a program starts: nothing a PIC16 reads, passed on as it is
        if (count != 4)
            return refuse(Problem::BadStartRecord, {.count = count, .recordType = record_.type});
        return Step::Record;
    default:
        return refuse(Problem::UnknownRecordType, {.recordType = record_.type});
    }
}

HexReader::Step HexReader::noteData()
{
    const unsigned count = record_.count;
    if (record_.offset + count > 0x10000u && segmentBase_)
        return refuse(Problem::DataPastSegmentEnd);
    if (std::uint64_t{record_.address} + count > std::uint64_t{1} << 32)
        return refuse(Problem::DataPastAddressSpace);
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
                          {.address = address, .given = value, .expected = firstValues_[address]});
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
        // The callback sees refused lines too, before the loop ends, and may be left empty. A
        // record it is shown lasts only until the next line is read.
        if (each && !each(line, reader, step)) {
            // Returns without asking for faults, so after a stop neither a read error nor a text
            // error is reported.
            reading.stopped = true;
            return reading;
        }
        if (step == HexReader::Step::Refused)
            break;
    }
    reading.readError = lines.readError();
    // A failed read ends the lines early, which finish would report as a missing end record. The
    // read error is the real cause, so it stands alone.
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
                         // The type is tested in the loop condition, so the data bytes of address
                         // and start records never enter the image.
                         for (unsigned i = 0; i < record.count && record.type == 0; ++i)
                             contents.image.emplace(record.address + i, record.data[i]);
                         contents.lineEnd = std::string(reader.lineEnd());
                         contents.extendedAddressing = reader.extendedAddressing();
                         return true;
                     });
    // A refused text gives its error and no contents: the bytes gathered before the fault are
    // dropped, so a part is not taken for the whole.
    if (lines.error)
        reading.error = lines.error;
    else
        reading.contents = std::move(contents);
    return reading;
}

} // namespace velmora
