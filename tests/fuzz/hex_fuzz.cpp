// libFuzzer target for reading HEX texts and the settings in their EEPROM
// area. Besides running without memory faults or undefined behaviour, every
// input must keep these promises, else the run stops with a trap:
//
// - A refused text names a line that exists: 0 for the whole text, else 1 to
//   the number of lines in it, and says why.
// - An accepted text, written out again, reads back as the same memory image
//   with the same line end; extended addressing is kept, and added only when
//   the image reaches past 64 KiB. Writing that again gives the same text.
// - Settings read from an image give EEPROM bytes that are exactly the bytes
//   read; placed alone in an empty image, and saved as our HEX lines, they
//   read back as the same settings.
// - A refused image names an EEPROM offset of the settings and says why.
// - Patching an accepted text changes only the EEPROM area (4200h to 42FFh),
//   and the patched firmware, written and read again, holds the settings.
// - Read in small pieces, as files are, a text gets the same refusal, or the
//   same memory image, as read in one; and its lines, handed out in pieces
//   where they are long, join up to the text exactly.
//
// The input is tried twice: as a HEX text, and as the raw bytes of the
// EEPROM area (input byte i at address 4200h + i), which reaches the settings
// decoder without first having to get the checksums right.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "hex/eeprom_area.h"
#include "hex/eeprom_output.h"
#include "hex/firmware_rewriter.h"
#include "hex/hex_reader.h"
#include "hex/hex_writer.h"
#include "tests/support/firmware_reference.h"
#include "tool/problem_words.h"

namespace {

using namespace velmora;
using velmora::testing::firstDifference;
using velmora::testing::patchedFirmware;

[[noreturn]] void fail(const char* what, int line)
{
    std::fprintf(stderr, "hex_fuzz.cpp:%d: broken promise: %s\n", line, what);
    std::fflush(stderr);
    __builtin_trap();
}

#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            fail(#condition, __LINE__);                                                                                \
    } while (false)

constexpr std::uint32_t kAreaEnd = kEepromAreaAddress + 2 * kEepromAreaBytes; // one past 42FFh

// Lines as the reader counts them: a final line end does not start another line.
std::size_t lineCount(std::string_view text)
{
    std::size_t count = 0;
    for (char c : text)
        count += c == '\n';
    if (!text.empty() && text.back() != '\n')
        ++count;
    return count;
}

bool reachesPast64K(const MemoryImage& image)
{
    return !image.empty() && image.rbegin()->first > 0xFFFFu;
}

bool inEepromArea(std::uint32_t address)
{
    return address >= kEepromAreaAddress && address < kAreaEnd;
}

MemoryImage withoutEepromArea(const MemoryImage& image)
{
    MemoryImage rest;
    for (const auto& [address, byte] : image)
        if (!inEepromArea(address))
            rest.emplace_hint(rest.end(), address, byte);
    return rest;
}

// The settings `configuration`, read from `image`, in every form we write.
void checkSettings(const MemoryImage& image, const Configuration& configuration)
{
    const std::optional<EepromBytes> bytes = eepromBytesOf(configuration);
    CHECK(bytes.has_value());
    for (int offset = 0; offset < kEepromImageBytes; ++offset)
        CHECK((*bytes)[offset] == image.at(eepromByteAddress(offset)));
    for (int offset = kEepromImageBytes; offset < kEepromAreaBytes; ++offset)
        CHECK((*bytes)[offset] == 0);

    MemoryImage alone;
    placeEepromArea(alone, *bytes);
    CHECK(alone.size() == 2 * kEepromAreaBytes);
    CHECK(alone.begin()->first == kEepromAreaAddress && alone.rbegin()->first == kAreaEnd - 1);
    const ConfigurationReading fromArea = readConfiguration(alone);
    CHECK(!fromArea.error);
    CHECK(fromArea.configuration == configuration);

    const EepromOutput output = update(configuration);
    CHECK(output.lines.size() == static_cast<std::size_t>(kFullHexLineCount));
    const std::string saved = output.lines.fileBytes();
    const HexReading savedBack = readIntelHex(saved);
    CHECK(!savedBack.error);
    CHECK(savedBack.contents.lineEnd == "\r\n");
    CHECK(!savedBack.contents.extendedAddressing);
    CHECK(!firstDifference(savedBack.contents.image, alone));
    const ConfigurationReading fromSaved = readConfiguration(savedBack.contents.image);
    CHECK(!fromSaved.error);
    CHECK(fromSaved.configuration == configuration);
}

// Reads settings from `image`; returns them when there are any.
std::optional<Configuration> checkDecoder(const MemoryImage& image)
{
    const ConfigurationReading reading = readConfiguration(image);
    if (reading.error) {
        CHECK(reading.error->offset >= 0 && reading.error->offset < kEepromImageBytes);
        CHECK(reading.error->problem != Problem::Unspecified);
        CHECK(!tool::englishText(*reading.error).empty());
        return std::nullopt;
    }
    checkSettings(image, reading.configuration);
    return reading.configuration;
}

// An accepted text's contents, patched with `bytes`, written and read again.
void checkPatch(const HexContents& firmware, const EepromBytes& bytes, const Configuration& configuration)
{
    const HexContents patched = patchedFirmware(firmware, bytes);
    CHECK(patched.lineEnd == firmware.lineEnd);
    CHECK(patched.extendedAddressing == firmware.extendedAddressing);
    CHECK(!firstDifference(withoutEepromArea(patched.image), withoutEepromArea(firmware.image)));
    for (std::uint32_t address = kEepromAreaAddress; address < kAreaEnd; ++address) {
        const auto at = patched.image.find(address);
        CHECK(at != patched.image.end());
        const int offset = static_cast<int>((address - kEepromAreaAddress) / 2);
        CHECK(at->second == (address % 2 == 0 ? bytes[offset] : 0));
    }

    const HexReading back = readIntelHex(writeIntelHex(patched));
    CHECK(!back.error);
    CHECK(!firstDifference(back.contents.image, patched.image));
    const ConfigurationReading settings = readConfiguration(back.contents.image);
    CHECK(!settings.error);
    CHECK(settings.configuration == configuration);
}

// The text patched line by line: refused exactly when the reader refuses it,
// else a HEX text with the memory of the patch in memory.
void checkTextPatch(std::string_view text, const HexReading& reading, const EepromBytes& bytes)
{
    const PatchedFirmwareText patched = patchFirmwareText(text, bytes);
    CHECK(patched.error.has_value() == reading.error.has_value());
    if (reading.error) {
        CHECK(tool::englishText(*patched.error) == tool::englishText(*reading.error));
        return;
    }
    const HexReading back = readIntelHex(patched.text);
    CHECK(!back.error);
    CHECK(!firstDifference(back.contents.image, patchedFirmware(reading.contents, bytes).image));
    const auto setsAny = [&](std::uint32_t from, std::uint32_t to) {
        const auto at = reading.contents.image.lower_bound(from);
        return at != reading.contents.image.end() && at->first < to;
    };
    CHECK(patched.programMemory == setsAny(0, 0x4000));
    CHECK(patched.configurationWord == (setsAny(0x400E, 0x400F) && setsAny(0x400F, 0x4010)));
}

void checkPieces(std::string_view text, const HexReading& reading)
{
    const std::size_t piece = text.empty() ? 1 : static_cast<unsigned char>(text.front()) % 13 + 1;
    std::size_t at = 0;
    MemoryImage image;
    std::string joined;
    const HexLinesReading pieces = readHexLines(
        [&] {
            return HexLineSplitter([&](char* buffer, std::size_t size) -> long {
                const std::size_t n = std::min({piece, size, text.size() - at});
                text.copy(buffer, n, at);
                at += n;
                return static_cast<long>(n);
            });
        },
        [&](const HexLine& line, const HexReader& reader, HexReader::Step step) {
            joined += line.raw();
            const HexRecord& record = reader.record();
            if (step == HexReader::Step::Record && record.type == 0)
                for (unsigned i = 0; i < record.count; ++i)
                    image.emplace(record.address + i, record.data[i]);
            return true;
        });
    CHECK(pieces.readError == 0);
    CHECK(pieces.error.has_value() == reading.error.has_value());
    if (reading.error) {
        CHECK(tool::englishText(*pieces.error) == tool::englishText(*reading.error));
        CHECK(pieces.error->details == reading.error->details);
        return;
    }
    CHECK(image == reading.contents.image);
    CHECK(joined == text);
}

void checkText(std::string_view text)
{
    const HexReading reading = readIntelHex(text);
    checkPieces(text, reading);
    checkTextPatch(text, reading, eepromBytesOf(Configuration{}).value());
    if (reading.error) {
        CHECK(reading.error->line <= lineCount(text));
        CHECK(reading.error->problem != Problem::Unspecified);
        CHECK(!tool::englishText(*reading.error).empty());
        return;
    }
    const HexContents& contents = reading.contents;
    CHECK(contents.lineEnd == "\r\n" || contents.lineEnd == "\n");

    const std::string written = writeIntelHex(contents);
    const HexReading back = readIntelHex(written);
    CHECK(!back.error);
    CHECK(back.contents.image == contents.image);
    CHECK(!firstDifference(back.contents.image, contents.image));
    CHECK(back.contents.lineEnd == contents.lineEnd);
    CHECK(back.contents.extendedAddressing == (contents.extendedAddressing || reachesPast64K(contents.image)));
    if (back.contents.extendedAddressing == contents.extendedAddressing)
        CHECK(writeIntelHex(back.contents) == written);

    // Settings found in the file must survive a patch with themselves; a
    // file without them takes the default settings.
    const std::optional<Configuration> found = checkDecoder(contents.image);
    const Configuration configuration = found.value_or(Configuration{});
    const std::optional<EepromBytes> bytes = eepromBytesOf(configuration);
    CHECK(bytes.has_value());
    checkPatch(contents, *bytes, configuration);
    if (found) {
        // Patching a file with the settings it holds changes none of them.
        const HexContents patched = patchedFirmware(contents, *bytes);
        for (std::uint32_t address = kEepromAreaAddress; address < eepromByteAddress(kEepromImageBytes); ++address)
            CHECK(patched.image.at(address) == contents.image.at(address));
    }
}

void checkRawArea(const std::uint8_t* data, std::size_t size)
{
    MemoryImage image;
    const std::size_t count = size < 2 * kEepromAreaBytes ? size : 2 * kEepromAreaBytes;
    for (std::size_t i = 0; i < count; ++i)
        image.emplace_hint(image.end(), kEepromAreaAddress + static_cast<std::uint32_t>(i), data[i]);
    checkDecoder(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    checkRawArea(data, size);
    return 0;
}
