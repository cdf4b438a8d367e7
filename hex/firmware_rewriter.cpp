#include "hex/firmware_rewriter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "hex/eeprom_area.h"
#include "hex/hex_text.h"
#include "hex/record_writer.h"
#include "settings/number_text.h"

namespace velmora {

namespace {

constexpr std::uint32_t kAreaStart = kEepromAreaAddress;
constexpr std::uint32_t kAreaEnd = kEepromAreaEnd;
constexpr std::uint32_t kProgramEnd = 0x4000;
constexpr std::uint32_t kConfigurationLow = 0x400E;
constexpr std::uint32_t kConfigurationHigh = 0x400F;
constexpr unsigned kAreaRecordBytes = 16;
// A threshold, not a limit: text is passed on once it has grown to this size, so a piece may be
// longer by what the last line added.
constexpr std::size_t kOutputPiece = 64 * 1024;

using AreaImage = std::array<std::uint8_t, 2 * kEepromAreaBytes>;

// Byte k goes to index 2k, and the odd places stay at the zero they start with as high bytes:
// bytes[3] lands in area[6], address 4206h.
AreaImage areaImageOf(const EepromBytes& bytes)
{
    AreaImage area{};
    for (int offset = 0; offset < kEepromAreaBytes; ++offset)
        area[2 * offset] = bytes[offset];
    return area;
}

// Where a data record's bytes fall: [0, before) below the area, [before,
// after) in it, [after, count) above it.
struct RecordParts {
    // Sixteen bytes at 41F8h give before = 8 and after = 16: eight below the area, eight in it.
    // Sixteen at 42F8h give 0 and 8: eight in it, eight above. A record wholly outside has before
    // equal to after.
    unsigned before = 0;
    unsigned after = 0;

    explicit RecordParts(const HexRecord& record)
    {
        // Held in 64 bits because a record may end exactly at the top of the 32-bit address space,
        // where a 32-bit end would wrap to 0.
        const std::uint64_t start = record.address;
        const std::uint64_t end = start + record.count;
        before = start >= kAreaStart ? 0u : static_cast<unsigned>(std::min<std::uint64_t>(end, kAreaStart) - start);
        after =
            end <= kAreaEnd ? record.count : static_cast<unsigned>(std::max<std::uint64_t>(start, kAreaEnd) - start);
        if (after < before)
            after = before;
    }
    // False for a record without data bytes even at an address in the area, so such a record is
    // copied as it stands.
    bool touchesArea() const { return before < after; }
};

// Copies a firmware text line by line with the EEPROM area replaced, and
// notes what it holds.
class AreaRewriter {
public:
    AreaRewriter(const EepromBytes& bytes, TextSink sink) : area_(areaImageOf(bytes)), sink_(std::move(sink))
    {
        out_.reserve(kOutputPiece + 2 * kMaxRecordLength);
    }

    // Returns false only when the sink refused a piece, which makes readHexLines stop.
    bool take(const HexLine& given, const HexReader& reader, HexReader::Step step)
    {
        // The refused line adds nothing to the copy. Returning true leaves the stop to
        // readHexLines, so the result shows a refused text and not a refusing sink.
        if (step == HexReader::Step::Refused)
            return true;
        // A byte order mark stays first in the text, whatever comes before its first line's record.
        HexLine line = given;
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        // The column test keeps to the start of the line: later pieces of a long first line also
        // carry number 1, and the same three bytes there are ordinary text.
        if (line.number == 1 && line.column == 0 && line.text.substr(0, 3) == kByteOrderMark) {
            out_ += kByteOrderMark;
            line.text.remove_prefix(kByteOrderMark.size());
        }
        if (step == HexReader::Step::Passed) {
            out_ += line.raw();
            return passOn(false);
        }
        const HexRecord& record = reader.record();
        switch (record.type) {
        case 0:
            readBackShape_.add(record.address, record.count);
            takeData(line, reader, record);
            break;
        case 1:
            // No record touched the area, so this is the last place for it: the reader refuses
            // text after the end record.
            if (!areaWritten_)
                writeArea(reader);
            out_ += line.raw();
            break;
        case 2:
        case 4: // an extended address record
            out_ += line.raw();
            // Kept as it stood in the text, for writeArea to repeat when it has to change the
            // address base.
            lastAddressRecord_ = line.raw();
            break;
        default: // a start address record
            out_ += line.raw();
            break;
        }
        return passOn(false);
    }

    // Passes on what is left.
    bool finish() { return passOn(true); }

    bool programMemory() const { return programMemory_; }
    bool configurationWord() const { return configurationLow_ && configurationHigh_; }
    const OutsideBytes& outside() const { return outside_; }
    std::optional<EepromForm> readBack() const { return readBackShape_.form(); }

private:
    void takeData(const HexLine& line, const HexReader& reader, const HexRecord& record)
    {
        const RecordParts parts(record);
        if (!parts.touchesArea()) {
            out_ += line.raw();
            noteOutside(record.address, record.data, record.count);
            return;
        }
        // Needed here already, as the part below the area is written before writeArea runs.
        // writeArea sets them again for the text that reaches its end record without touching the
        // area.
        lowerCase_ = reader.lowerCase();
        lineEnd_ = reader.lineEnd();
        // Of sixteen bytes at 41F8h, the first eight become a record of their own at the old
        // offset, and the other eight give way to the new area.
        if (parts.before > 0) {
            writeRecord(RecordType::Data, record.offset, record.data, parts.before);
            noteOutside(record.address, record.data, parts.before);
        }
        // The first record to touch the area brings in all of the new one; the area bytes of later
        // records are simply left out.
        if (!areaWritten_)
            writeArea(reader);
        if (parts.after < record.count) {
            const unsigned count = record.count - parts.after;
            // The offset still counts from the record's own base, which writeArea leaves in force.
            // For sixteen bytes at offset 42F8h with base 0, the last eight go to 4300h.
            writeRecord(RecordType::Data, static_cast<std::uint16_t>(record.offset + parts.after),
                        record.data + parts.after, count);
            noteOutside(record.address + parts.after, record.data + parts.after, count);
        }
    }

    void noteOutside(std::uint32_t address, const std::uint8_t* data, unsigned count)
    {
        outside_.add(address, data, count);
        const std::uint64_t end = std::uint64_t{address} + count;
        programMemory_ = programMemory_ || (count > 0 && address < kProgramEnd); // an empty record sets nothing
        // The two halves are noted apart because they may come in separate records. A record of
        // two bytes at 400Eh ends at 4010h and sets both; an empty one at 400Eh ends where it
        // starts and sets neither.
        configurationLow_ = configurationLow_ || (address <= kConfigurationLow && end > kConfigurationLow);
        configurationHigh_ = configurationHigh_ || (address <= kConfigurationHigh && end > kConfigurationHigh);
    }

    // The area in records of 16 bytes, reached from the address base in force
    // or, where that cannot reach it, from base 0 and the base given back after.
    void writeArea(const HexReader& reader)
    {
        lowerCase_ = reader.lowerCase();
        lineEnd_ = reader.lineEnd();
        const std::uint32_t base = reader.base();
        // A base of 4000h reaches the area with offsets 0200h to 02FFh; 4210h lies past its start
        // and 10000h above it, so neither can. The first test also keeps the unsigned subtraction
        // from wrapping.
        const bool reachable = base <= kAreaStart && kAreaEnd - 1 - base <= 0xFFFFu;
        if (!reachable) {
            const std::uint8_t zero[2] = {0, 0};
            writeRecord(RecordType::ExtendedLinearAddress, 0, zero, 2);
        }
        const std::uint32_t from = reachable ? base : 0;
        for (unsigned start = 0; start < area_.size(); start += kAreaRecordBytes)
            writeRecord(RecordType::Data, static_cast<std::uint16_t>(kAreaStart + start - from), area_.data() + start,
                        kAreaRecordBytes);
        // Without this the records that follow would be read from base 0 and land at wrong
        // addresses.
        if (!reachable)
            out_ += lastAddressRecord_;
        areaWritten_ = true;
    }

    void writeRecord(RecordType type, std::uint16_t offset, const std::uint8_t* data, unsigned count)
    {
        appendRecord(out_, type, offset, data, count, lineEnd_, lowerCase_ ? DigitCase::Lower : DigitCase::Upper);
    }

    // Hands the gathered text to the sink when it is large enough, or whatever is left when `all`
    // is set. The sink is not called for empty text, and a refused piece is dropped, not offered
    // again.
    bool passOn(bool all)
    {
        if (out_.empty() || (!all && out_.size() < kOutputPiece))
            return true;
        const bool written = sink_(out_);
        out_.clear();
        return written;
    }

    const AreaImage area_;
    TextSink sink_;
    std::string out_;
    std::string lastAddressRecord_;
    std::string_view lineEnd_ = "\r\n";
    OutsideBytes outside_;
    ReadBackShape readBackShape_;
    bool lowerCase_ = false;
    bool areaWritten_ = false;
    bool programMemory_ = false;
    bool configurationLow_ = false;
    bool configurationHigh_ = false;
};

// What a written copy holds: its bytes outside the area and the area itself.
struct WrittenCopy {
    OutsideBytes outside;
    std::array<int, 2 * kEepromAreaBytes> area{}; // -1 where nothing is set
    HexLinesReading reading;
};

WrittenCopy readWrittenCopy(const LinesOpener& written)
{
    WrittenCopy copy;
    copy.area.fill(-1);
    copy.reading = readHexLines(written, [&copy](const HexLine&, const HexReader& reader, HexReader::Step step) {
        const HexRecord& record = reader.record();
        // The step is tested first, so the record's type is looked at only when this line really
        // was a record.
        if (step != HexReader::Step::Record || record.type != 0)
            return true;
        const RecordParts parts(record);
        // Below, in, above: the same split and order as in AreaRewriter. An outside record goes
        // whole into one of the two add calls, and the other gets a count of 0, which add ignores.
        copy.outside.add(record.address, record.data, parts.before);
        for (unsigned i = parts.before; i < parts.after; ++i)
            copy.area[record.address + i - kAreaStart] = record.data[i];
        copy.outside.add(record.address + parts.after, record.data + parts.after, record.count - parts.after);
        return true;
    });
    return copy;
}

} // namespace

void OutsideBytes::add(std::uint32_t address, const std::uint8_t* data, unsigned count)
{
    // An empty piece must leave next_ alone, or it would look like a jump in the addresses.
    if (count == 0)
        return;
    // Only a break in the run of addresses is mixed in, so the fold does not depend on record
    // lengths: 32 bytes from 0000h fold the same as one record or as two of 16. next_ starts at a
    // value no 32-bit address equals, so the first piece gives its address too.
    if (address != next_)
        mix((std::uint64_t{1} << 40) | address); // a jump, told apart from any byte
    for (unsigned i = 0; i < count; ++i)
        mix(data[i]);
    // Kept in 64 bits, so that a run ending at FFFFFFFFh is not taken to continue at address 0.
    next_ = std::uint64_t{address} + count;
    count_ += count;
}

FirmwareRewrite rewriteFirmware(const LinesOpener& firmware, const EepromBytes& bytes, const TextSink& sink)
{
    FirmwareRewrite rewrite;
    AreaRewriter rewriter(bytes, sink);
    rewrite.reading =
        readHexLines(firmware, [&rewriter](const HexLine& line, const HexReader& reader, HexReader::Step step) {
            return rewriter.take(line, reader, step);
        });
    // After a stop the sink has already refused a piece, so finish is not called. For a refused
    // text the lines before the fault are still passed on and `written` can be true; a caller has
    // to look at `reading` as well.
    rewrite.written = !rewrite.reading.stopped && rewriter.finish();
    rewrite.programMemory = rewriter.programMemory();
    rewrite.configurationWord = rewriter.configurationWord();
    rewrite.outside = rewriter.outside();
    rewrite.readBack = rewriter.readBack();
    return rewrite;
}

PatchedFirmwareText patchFirmwareText(std::string_view firmware, const EepromBytes& bytes)
{
    PatchedFirmwareText patched;
    const FirmwareRewrite rewrite = rewriteFirmware([firmware] { return HexLineSplitter(firmware); }, bytes,
                                                    [&patched](std::string_view piece) {
                                                        patched.text += piece;
                                                        // This sink takes whatever it is given, so the
                                                        // reading is never stopped from here and `written`
                                                        // needs no passing on.
                                                        return true;
                                                    });
    patched.error = rewrite.reading.error;
    patched.programMemory = rewrite.programMemory;
    patched.configurationWord = rewrite.configurationWord;
    return patched;
}

std::optional<WrittenCopyProblem> checkWrittenCopy(const LinesOpener& written, const OutsideBytes& outside,
                                                   const EepromBytes& bytes)
{
    const AreaImage area = areaImageOf(bytes);
    const WrittenCopy copy = readWrittenCopy(written);
    if (copy.reading.readError != 0)
        return WrittenCopyProblem{Problem::WrittenDoesNotReadBack, 0, {.readError = copy.reading.readError}};
    if (copy.reading.error) {
        ProblemDetails details = copy.reading.error->details;
        details.cause = copy.reading.error->problem;
        return WrittenCopyProblem{Problem::WrittenDoesNotReadBack, copy.reading.error->line, std::move(details)};
    }
    for (std::size_t i = 0; i < area.size(); ++i) {
        const std::uint32_t address = kAreaStart + static_cast<std::uint32_t>(i);
        if (copy.area[i] == area[i])
            continue;
        ProblemDetails differs{.address = address, .expected = area[i]};
        if (copy.area[i] >= 0)
            differs.given = copy.area[i];
        return WrittenCopyProblem{Problem::WrittenDiffers, 0, std::move(differs)};
    }
    if (!(copy.outside == outside))
        return WrittenCopyProblem{Problem::WrittenDiffers};
    return std::nullopt;
}

} // namespace velmora
