/*
 * Checks a complete Intel HEX text and builds the map from address to byte. Reader::read cuts the
 * text into lines, readLine tells header, records and tail apart, readRecord verifies digits,
 * length and checksum, and storeData places the bytes at the current base plus the record's
 * offset. A stage that finds a fault puts the error in `reading_` and returns false, which ends
 * the reading at once. The base address and the two progress flags carry over from line to line,
 * so lines must be taken in order.
 */
#include "files/hex_reader.h"

#include <cstdint>
#include <vector>

#include "hex/hex_text.h"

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
    // Bytes from 80h up are shown by their code, as a lone piece of a UTF-8 sequence would spoil
    // the message. The cast matters where char is signed and such bytes are negative.
    if (byte >= 0x20 && byte < 0x7F)
        return std::string("'") + c + "'";
    return "byte " + hexByteText(byte);
}

// Control characters other than tab mark a file that is not text.
std::optional<std::size_t> firstBinaryByte(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // Bytes from 80h up pass, so a header line may hold accented letters.
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return i;
    }
    return std::nullopt;
}

// Unscoped, so that the switch in readRecord can compare the raw type byte without a cast.
enum RecordType : unsigned {
    Data = 0,
    End = 1,
    SegmentAddress = 2,
    StartSegment = 3,
    LinearAddress = 4,
    StartLinear = 5
};

// Good for one text: read() moves the result out and leaves the flags and the base as they ended.
class Reader {
public:
    HexReading read(std::string_view text)
    {
        if (text.empty())
            return fail(0, "the file is empty");
        // Editors may put a UTF-8 byte order mark in front of the first line.
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        // Columns in messages count from after the mark. A text of nothing but the mark skips the
        // loop and is refused for having no records.
        std::size_t start = text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            const bool lastLine = end == std::string_view::npos;
            if (lastLine)
                end = text.size();
            std::string_view line = text.substr(start, end - start);
            // One CR is taken off; a second one stays in the line and is refused there as a bad
            // character.
            const bool crlf = !line.empty() && line.back() == '\r';
            if (crlf)
                line.remove_suffix(1);
            ++lineNumber_;
            if (!readLine(line, crlf))
                return std::move(reading_);
            // After an unterminated last line this is one past the size, after a final LF exactly
            // the size; both end the loop, so no extra empty line is counted.
            start = end + 1;
        }
        if (!seenRecord_)
            return fail(0, "no HEX records in the file (a record line starts with ':')");
        if (!ended_)
            return fail(0, "no end record (:00000001FF) after line " + std::to_string(lineNumber_) +
                               "; the file may be cut short");
        return std::move(reading_);
    }

private:
    HexReading fail(std::size_t line, std::string reason)
    {
        HexReading failed;
        failed.error = HexError{line, std::move(reason)};
        return failed;
    }

    // Replaces the whole reading, which also drops the bytes stored so far. The false result lets
    // a caller write `return refuse(...)`.
    bool refuse(std::string reason)
    {
        reading_ = fail(lineNumber_, std::move(reason));
        return false;
    }

    bool readLine(std::string_view line, bool crlf)
    {
        // Applies to header lines as well. The limit is 1 + 2 * 260 = 521 characters, without the
        // line end.
        if (line.size() > kMaxRecordLength)
            return refuse("the line has " + std::to_string(line.size()) + " characters; a HEX record has at most " +
                          std::to_string(kMaxRecordLength));
        if (ended_) {
            // Only a truly empty line passes; one holding a single space is refused.
            if (line.empty())
                return true;
            return refuse("text after the end record");
        }
        if (line.empty() || line.front() != ':') {
            if (seenRecord_)
                return refuse(line.empty() ? "empty line between records"
                                           : "not a HEX record (a record starts with ':')");
            // Columns are counted from 1, hence the + 1.
            if (auto at = firstBinaryByte(line))
                return refuse(shownCharacter(line[*at]) + " at column " + std::to_string(*at + 1) +
                              ": binary data, not a HEX text file");
            // Passing over an indented record would lose its bytes.
            const std::size_t first = line.find_first_not_of(" \t");
            if (first != std::string_view::npos && line[first] == ':')
                return refuse("the record starts at column " + std::to_string(first + 1) +
                              "; a record starts with ':' in column 1");
            return true; // a header or comment line before the records
        }
        // The line end is taken from the first record, not from a header line, which may end
        // differently; later records do not change it.
        if (!seenRecord_) {
            seenRecord_ = true;
            reading_.contents.lineEnd = crlf ? "\r\n" : "\n";
        }
        return readRecord(line.substr(1));
    }

    bool readRecord(std::string_view digits)
    {
        // The colon is column 1, so digits[0] stands in column 2.
        for (std::size_t i = 0; i < digits.size(); ++i)
            if (hexDigitValue(digits[i]) < 0)
                return refuse(shownCharacter(digits[i]) + " at column " + std::to_string(i + 2) +
                              " is not a hexadecimal digit");
        if (digits.size() % 2 != 0)
            return refuse("odd number of hexadecimal digits (" + std::to_string(digits.size()) +
                          "); every byte takes two");
        const std::size_t byteCount = digits.size() / 2;
        // This check also makes the fixed positions read below (count, offset, type, checksum)
        // exist in `bytes_`.
        if (byteCount < 5)
            return refuse("the record is too short: " + std::to_string(byteCount) +
                          " bytes, where byte count, address, type and checksum take 5");

        // The buffer is a member so that its memory serves one record after another.
        bytes_.resize(byteCount);
        unsigned sum = 0;
        for (std::size_t i = 0; i < byteCount; ++i) {
            bytes_[i] = static_cast<std::uint8_t>(hexDigitValue(digits[2 * i]) * 16 + hexDigitValue(digits[2 * i + 1]));
            sum += bytes_[i];
        }
        const unsigned count = bytes_[0];
        // For :0100000041BE there are 6 bytes and the count is 1, so 6 == 1 + 5 holds.
        if (byteCount != count + 5)
            return refuse("the byte count says " + std::to_string(count) + " data bytes, the record holds " +
                          std::to_string(byteCount - 5));
        const unsigned checksum = bytes_[byteCount - 1];
        // `sum` includes the checksum byte, which is taken out again first. In :0100000041BE the
        // sum is 100h, less BEh leaves 42h, and the checksum of 42h is BEh.
        const unsigned expected = intelHexChecksum(sum - checksum);
        if (checksum != expected)
            return refuse("checksum is " + hexText(checksum) + ", expected " + hexText(expected));

        const unsigned offset = bytes_[1] * 0x100u + bytes_[2];
        const unsigned type = bytes_[3];
        const std::uint8_t* data = bytes_.data() + 4;
        switch (type) {
        case Data:
            return storeData(offset, data, count);
        case End:
            if (count != 0)
                return refuse("the end record carries " + std::to_string(count) + " data bytes, it must carry none");
            ended_ = true;
            return true;
        case SegmentAddress:
        case LinearAddress:
            if (count != 2)
                return refuse("an extended address record carries 2 data bytes, this one " + std::to_string(count));
            // The new base replaces the old one and holds until the next such record. Type 02 with
            // 1000h gives 10000h (shift by 4); type 04 with 0001h gives 10000h too (shift by 16).
            base_ = (data[0] * 0x100u + data[1]) << (type == SegmentAddress ? 4 : 16);
            reading_.contents.extendedAddressing = true;
            return true;
        case StartSegment:
        case StartLinear:
            return refuse("record type " + hexText(type) + " (start address) is not used in PIC firmware files");
        default:
            return refuse("unknown record type " + hexText(type));
        }
    }

    bool storeData(unsigned offset, const std::uint8_t* data, unsigned count)
    {
        // With offset FFF0h, 16 bytes just fit (the sum is 10000h); with FFF1h they are refused.
        // The limit also keeps the address below from overflowing 32 bits, as the base is at most
        // FFFF0000h.
        if (offset + count > 0x10000u)
            return refuse("the data runs past the end of its 64 KiB segment");
        MemoryImage& image = reading_.contents.image;
        for (unsigned i = 0; i < count; ++i) {
            const std::uint32_t address = base_ + offset + i;
            const auto [place, inserted] = image.emplace(address, data[i]);
            // emplace leaves an existing byte alone, so `place` then shows the earlier value.
            // Giving an address the same value twice is accepted.
            if (!inserted && place->second != data[i])
                return refuse("address " + hexAddressText(address) + " is given " + hexByteText(data[i]) +
                              ", an earlier record gave it " + hexByteText(place->second));
        }
        return true;
    }

    HexReading reading_;
    std::vector<std::uint8_t> bytes_;
    std::size_t lineNumber_ = 0;
    // Zero until an extended address record comes, so in a file without one the offsets are the
    // addresses.
    std::uint32_t base_ = 0;
    bool seenRecord_ = false;
    bool ended_ = false;
};

} // namespace

HexReading readIntelHex(std::string_view text)
{
    return Reader().read(text);
}

} // namespace velmora
