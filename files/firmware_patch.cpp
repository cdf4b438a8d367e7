#include "files/firmware_patch.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "files/hex_file.h"
#include "files/input_file.h"
#include "hex/hex_text.h"
#include "phones/phone_check.h"

namespace velmora {

namespace {

constexpr std::uint32_t kAreaStart = kEepromAreaAddress;
constexpr std::uint32_t kAreaEnd = kEepromAreaAddress + 2 * kEepromAreaBytes; // 4300h
constexpr std::uint32_t kProgramEnd = 0x4000;
constexpr std::uint32_t kConfigurationLow = 0x400E;
constexpr std::uint32_t kConfigurationHigh = 0x400F;
constexpr unsigned kAreaRecordBytes = 16;
constexpr std::size_t kOutputPiece = 64 * 1024;

using AreaImage = std::array<std::uint8_t, 2 * kEepromAreaBytes>;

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
    unsigned before = 0;
    unsigned after = 0;

    explicit RecordParts(const HexRecord& record)
    {
        const std::uint64_t start = record.address;
        const std::uint64_t end = start + record.count;
        before = start >= kAreaStart ? 0u : static_cast<unsigned>(std::min<std::uint64_t>(end, kAreaStart) - start);
        after =
            end <= kAreaEnd ? record.count : static_cast<unsigned>(std::max<std::uint64_t>(start, kAreaEnd) - start);
        if (after < before)
            after = before;
    }
    bool touchesArea() const { return before < after; }
};

// The bytes outside the EEPROM area in the order a text gives them, folded
// into one number (FNV-1a): a written copy that gives the same bytes at the
// same addresses in the same order folds to the same number.
class OutsideBytes {
public:
    void add(std::uint32_t address, const std::uint8_t* data, unsigned count)
    {
        if (count == 0)
            return;
        if (address != next_)
            mix((std::uint64_t{1} << 40) | address); // a jump, told apart from any byte
        for (unsigned i = 0; i < count; ++i)
            mix(data[i]);
        next_ = std::uint64_t{address} + count;
        count_ += count;
    }
    bool operator==(const OutsideBytes&) const = default;

private:
    void mix(std::uint64_t value) { hash_ = (hash_ ^ value) * 0x100000001B3ull; }

    std::uint64_t hash_ = 0xCBF29CE484222325ull;
    std::uint64_t next_ = ~std::uint64_t{0};
    std::uint64_t count_ = 0;
};

// Copies a firmware text line by line with the EEPROM area replaced, and
// notes what it holds.
class AreaRewriter {
public:
    AreaRewriter(const EepromBytes& bytes, ContentSink sink) : area_(areaImageOf(bytes)), sink_(std::move(sink))
    {
        out_.reserve(kOutputPiece + 2 * kMaxRecordLength);
    }

    bool take(const HexLine& given, const HexReader& reader, HexReader::Step step)
    {
        if (step == HexReader::Step::Refused)
            return true;
        // A byte order mark stays first in the text, whatever comes before its first line's record.
        HexLine line = given;
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        if (line.number == 1 && line.text.size() == line.length && line.text.substr(0, 3) == kByteOrderMark) {
            out_ += kByteOrderMark;
            line.text.remove_prefix(kByteOrderMark.size());
            line.length -= kByteOrderMark.size();
        }
        if (step == HexReader::Step::Passed) {
            out_ += line.raw();
            return passOn(false);
        }
        const HexRecord& record = reader.record();
        switch (record.type) {
        case 0:
            takeData(line, reader, record);
            break;
        case 1:
            if (!areaWritten_)
                writeArea(reader);
            out_ += line.raw();
            break;
        default: // an extended address record
            out_ += line.raw();
            lastAddressRecord_ = line.raw();
            break;
        }
        return passOn(false);
    }

    // Passes on what is left.
    bool finish() { return passOn(true); }

    bool programMemory() const { return programMemory_; }
    bool configurationWord() const { return configurationLow_ && configurationHigh_; }
    const OutsideBytes& outside() const { return outside_; }

private:
    void takeData(const HexLine& line, const HexReader& reader, const HexRecord& record)
    {
        const RecordParts parts(record);
        if (!parts.touchesArea()) {
            out_ += line.raw();
            noteOutside(record.address, record.data, record.count);
            return;
        }
        lowerCase_ = reader.lowerCase();
        lineEnd_ = reader.lineEnd();
        if (parts.before > 0) {
            writeRecord(0, record.offset, record.data, parts.before);
            noteOutside(record.address, record.data, parts.before);
        }
        if (!areaWritten_)
            writeArea(reader);
        if (parts.after < record.count) {
            const unsigned count = record.count - parts.after;
            writeRecord(0, static_cast<std::uint16_t>(record.offset + parts.after), record.data + parts.after, count);
            noteOutside(record.address + parts.after, record.data + parts.after, count);
        }
    }

    void noteOutside(std::uint32_t address, const std::uint8_t* data, unsigned count)
    {
        outside_.add(address, data, count);
        const std::uint64_t end = std::uint64_t{address} + count;
        programMemory_ = programMemory_ || (count > 0 && address < kProgramEnd); // an empty record sets nothing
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
        const bool reachable = base <= kAreaStart && kAreaEnd - 1 - base <= 0xFFFFu;
        if (!reachable) {
            const std::uint8_t zero[2] = {0, 0};
            writeRecord(4, 0, zero, 2);
        }
        const std::uint32_t from = reachable ? base : 0;
        for (unsigned start = 0; start < area_.size(); start += kAreaRecordBytes)
            writeRecord(0, static_cast<std::uint16_t>(kAreaStart + start - from), area_.data() + start,
                        kAreaRecordBytes);
        if (!reachable)
            out_ += lastAddressRecord_;
        areaWritten_ = true;
    }

    void writeRecord(unsigned type, std::uint16_t offset, const std::uint8_t* data, unsigned count)
    {
        static constexpr char kLower[] = "0123456789abcdef";
        const char* digits = lowerCase_ ? kLower : kHexDigits;
        unsigned sum = 0;
        auto put = [&](unsigned value) {
            out_ += digits[(value >> 4) & 0xFu];
            out_ += digits[value & 0xFu];
            sum += value;
        };
        out_ += ':';
        put(count);
        put(offset >> 8u);
        put(offset & 0xFFu);
        put(type);
        for (unsigned i = 0; i < count; ++i)
            put(data[i]);
        put(intelHexChecksum(sum));
        out_ += lineEnd_;
    }

    bool passOn(bool all)
    {
        if (out_.empty() || (!all && out_.size() < kOutputPiece))
            return true;
        const bool written = sink_(out_);
        out_.clear();
        return written;
    }

    const AreaImage area_;
    ContentSink sink_;
    std::string out_;
    std::string lastAddressRecord_;
    std::string_view lineEnd_ = "\r\n";
    OutsideBytes outside_;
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

WrittenCopy readWrittenCopy(std::FILE* written)
{
    WrittenCopy copy;
    copy.area.fill(-1);
    copy.reading = readHexLines(
        [written] {
            std::rewind(written);
            return HexLineSplitter([written](char* buffer, std::size_t size) -> long {
                const std::size_t got = std::fread(buffer, 1, size, written);
                return got == 0 && std::ferror(written) ? -1 : static_cast<long>(got);
            });
        },
        [&copy](const HexLine&, const HexReader& reader, HexReader::Step step) {
            const HexRecord& record = reader.record();
            if (step != HexReader::Step::Record || record.type != 0)
                return true;
            const RecordParts parts(record);
            copy.outside.add(record.address, record.data, parts.before);
            for (unsigned i = parts.before; i < parts.after; ++i)
                copy.area[record.address + i - kAreaStart] = record.data[i];
            copy.outside.add(record.address + parts.after, record.data + parts.after, record.count - parts.after);
            return true;
        });
    return copy;
}

struct VerifyProblem {
    Problem problem = Problem::Unspecified;
    std::size_t line = 0;
    std::vector<std::int64_t> values{};
};

// Why the written copy is not the intended one; none when it is.
std::optional<std::string> writtenCopyProblem(std::FILE* written, const OutsideBytes& outside, const AreaImage& area,
                                              VerifyProblem& problem)
{
    const WrittenCopy copy = readWrittenCopy(written);
    if (copy.reading.readError != 0) {
        problem = {Problem::WrittenDoesNotReadBack};
        return "the written file does not read back: " + std::string(std::strerror(copy.reading.readError));
    }
    if (copy.reading.error) {
        problem = {Problem::WrittenDoesNotReadBack, copy.reading.error->line, copy.reading.error->values};
        return "the written file does not read back: " + copy.reading.error->message();
    }
    const std::string differs = "the written file differs from the intended one: ";
    for (std::size_t i = 0; i < area.size(); ++i) {
        const std::uint32_t address = kAreaStart + static_cast<std::uint32_t>(i);
        if (copy.area[i] == area[i])
            continue;
        problem = {Problem::WrittenDiffers, 0, {address}};
        if (copy.area[i] < 0)
            return differs + "address " + hexAddressText(address) + " is missing";
        return differs + "address " + hexAddressText(address) + " holds " + hexByteText(copy.area[i]) + ", expected " +
               hexByteText(area[i]);
    }
    if (!(copy.outside == outside)) {
        problem = {Problem::WrittenDiffers};
        return differs + "its bytes outside the EEPROM area are not the firmware's";
    }
    return std::nullopt;
}

// Settings with a phone that is not 11 digits have no EEPROM bytes.
std::optional<FileError> phoneRefusal(const std::string& outputPath, const Configuration& configuration)
{
    const std::vector<PhoneProblem> problems = checkPhones(configuration.phones);
    if (problems.empty())
        return std::nullopt;
    return FileError{FileAction::NotWritten,
                     outputPath,
                     velmora::phoneRefusal(configuration.phones).value(),
                     0,
                     Problem::PhoneNotWritable,
                     0,
                     {problems.front().field}};
}

} // namespace

HexContents patchedFirmware(const HexContents& firmware, const EepromBytes& bytes)
{
    HexContents patched = firmware;
    placeEepromArea(patched.image, bytes);
    return patched;
}

std::optional<std::string> firstDifference(const MemoryImage& written, const MemoryImage& intended)
{
    auto w = written.begin();
    auto i = intended.begin();
    for (; w != written.end() && i != intended.end(); ++w, ++i) {
        if (w->first != i->first) {
            const bool extra = w->first < i->first;
            const unsigned address = extra ? w->first : i->first;
            return "address " + hexAddressText(address) + (extra ? " is set but should not be" : " is missing");
        }
        if (w->second != i->second)
            return "address " + hexAddressText(w->first) + " holds " + hexByteText(w->second) + ", expected " +
                   hexByteText(i->second);
    }
    if (w != written.end())
        return "address " + hexAddressText(w->first) + " is set but should not be";
    if (i != intended.end())
        return "address " + hexAddressText(i->first) + " is missing";
    return std::nullopt;
}

PatchedFirmwareText patchFirmwareText(std::string_view firmware, const EepromBytes& bytes)
{
    PatchedFirmwareText patched;
    AreaRewriter rewriter(bytes, [&patched](std::string_view piece) {
        patched.text += piece;
        return true;
    });
    const HexLinesReading reading =
        readHexLines([firmware] { return HexLineSplitter(firmware); },
                     [&rewriter](const HexLine& line, const HexReader& reader, HexReader::Step step) {
                         return rewriter.take(line, reader, step);
                     });
    rewriter.finish();
    patched.error = reading.error;
    patched.programMemory = rewriter.programMemory();
    patched.configurationWord = rewriter.configurationWord();
    return patched;
}

FirmwarePatchResult patchFirmwareFile(const std::string& firmwarePath, const std::string& outputPath,
                                      const Configuration& configuration)
{
    FirmwarePatchResult result;
    // Refused before the firmware is read at all.
    if ((result.error = phoneRefusal(outputPath, configuration)))
        return result;
    const std::optional<EepromBytes> bytes = eepromBytesOf(configuration);
    if (!bytes) {
        result.error = FileError{FileAction::NotWritten, outputPath, "the settings do not fill the EEPROM", 0,
                                 Problem::SettingsDoNotFill};
        return result;
    }

    OutsideBytes outside;
    bool configurationWord = true;
    auto produce = [&](const ContentSink& write) -> std::optional<FileError> {
        InputFile firmware(firmwarePath);
        if (firmware.error())
            return firmware.error();
        AreaRewriter rewriter(*bytes, write);
        const HexLinesReading reading =
            readHexLines([&firmware] { return firmware.lines(); },
                         [&rewriter](const HexLine& line, const HexReader& reader, HexReader::Step step) {
                             return rewriter.take(line, reader, step);
                         });
        if (reading.stopped || !rewriter.finish())
            return std::nullopt; // the writer knows why the write failed
        if (reading.readError != 0)
            return systemFileError(FileAction::Read, firmwarePath, reading.readError);
        if (reading.error)
            return hexFileError(FileAction::Read, firmwarePath, *reading.error);
        if (!rewriter.programMemory()) {
            FileError refused{FileAction::NotWritten, outputPath,
                              "the firmware '" + firmwarePath +
                                  "' has no program memory (nothing at byte addresses 0000h to 3FFFh); it looks like "
                                  "a settings file or an EEPROM read-back, not the firmware",
                              0, Problem::NoProgramMemory};
            refused.otherPath = firmwarePath;
            return refused;
        }
        outside = rewriter.outside();
        configurationWord = rewriter.configurationWord();
        return std::nullopt;
    };
    const AreaImage area = areaImageOf(*bytes);
    VerifyProblem verifyProblem;
    auto check = [&](std::FILE* written) { return writtenCopyProblem(written, outside, area, verifyProblem); };

    result.error = writeFileAtomically(outputPath, produce, check);
    if (result.error && result.error->action == FileAction::Verify && result.error->problem == Problem::Unspecified) {
        result.error->problem = verifyProblem.problem;
        result.error->line = verifyProblem.line;
        result.error->values = verifyProblem.values;
    }
    if (!result.error && !configurationWord)
        result.warnings.push_back(FileWarning{firmwarePath,
                                              "no configuration word (byte addresses 400Eh to 400Fh); check that "
                                              "this is the complete firmware file",
                                              Problem::NoConfigurationWord});
    return result;
}

} // namespace velmora
