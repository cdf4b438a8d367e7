// Patching a delivered firmware file instead of pasting lines into it: the
// program reads the firmware's HEX file and writes a copy whose EEPROM area
// holds the settings. The firmware here is a stub assembled by gpasm in
// every form a firmware file comes in: inhx8m or inhx32, LF or CR LF line
// ends, with a full EEPROM area of its own, with only its first bytes, or with
// none. The patched copy is then loaded into gpsim, which has to find the
// settings in the simulated EEPROM, both in "dump e" and through the stub's
// own start-up code that reads the whole EEPROM into RAM, while the program
// words and the configuration word stay the stub's. The HEX image of the copy
// and the program's own reading of it are checked as well.
//
// The other way round, a firmware file that gpasm built with the settings in
// its EEPROM area has to read back as exactly those settings.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/eeprom_area.h"
#include "settings/configuration.h"
#include "tests/peers/expected_eeprom.h"
#include "tests/peers/gpsim_run.h"
#include "tests/peers/peer_tools.h"
#include "tests/peers/pic_firmware.h"
#include "tests/support/random_configuration.h"
#include "tool/problem_words.h"

namespace velmora::peers {
namespace {

using Image = std::map<unsigned, std::uint8_t>;

constexpr unsigned kEepromStart = 0x4200;
constexpr unsigned kEepromEnd = kEepromStart + 2 * kEepromSize; // 4300h
constexpr unsigned kConfigAddress = 0x400E;                     // word 2007h
constexpr unsigned kStubConfigWord = 0x3F10;                    // set by every stub's opening
constexpr unsigned kLastProgramWord = 0x7FF;                    // top of the 16F628A's program memory
constexpr unsigned kTopWord = 0x3442;                           // retlw 42h, placed there
constexpr unsigned kErasedWord = 0x3FFF;                        // what gpsim lists where nothing was loaded
constexpr std::size_t kShortEepromBytes = 20;                   // ends inside a record

enum class EepromArea { None, Short, Full };

std::string areaName(EepromArea area)
{
    switch (area) {
    case EepromArea::None:
        return "no_eeprom";
    case EepromArea::Short:
        return "short_eeprom";
    case EepromArea::Full:
        return "own_eeprom";
    }
    return "?";
}

std::string hexWord(unsigned value)
{
    return hexByte(static_cast<std::uint8_t>(value >> 8)) + hexByte(value & 0xFF);
}

// The copying stub, with ID locations (4000h-4007h, just below the
// configuration word) and a word at the top of program memory, so that memory
// on both sides of the EEPROM area and far from the program start has to
// survive the patch; its EEPROM area is the stub's own bytes, their first
// kShortEepromBytes, or none.
std::string stubSource(EepromArea area)
{
    std::string source = copyingProgram() +
                         "        org     0x07FF\n"
                         "        retlw   0x42\n"
                         "        __idlocs 0x1234\n";
    const EepromBytes own = stubEeprom();
    if (area == EepromArea::Full)
        source += eepromDirectives(own);
    if (area == EepromArea::Short) {
        source += "        org     0x2100\n";
        for (std::size_t i = 0; i < kShortEepromBytes; ++i) {
            source += "        de      0x" + hexByte(own[i]) + "\n";
        }
    }
    return source + "        end\n";
}

// "CR LF" or "LF" when every line of `text` ends so, otherwise "mixed";
// a text without line ends is "none".
std::string lineEnds(const std::string& text)
{
    const auto lf = std::count(text.begin(), text.end(), '\n');
    const auto cr = std::count(text.begin(), text.end(), '\r');
    std::ptrdiff_t crlf = 0;
    for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++crlf;
    if (lf == 0)
        return "none";
    if (cr == 0)
        return "LF";
    if (crlf == lf && cr == lf)
        return "CR LF";
    return "mixed";
}

// `image` with the EEPROM area holding exactly `bytes`, one byte per word
// with a high byte of 00h, and nothing else changed.
Image withEepromArea(Image image, const EepromBytes& bytes)
{
    image.erase(image.lower_bound(kEepromStart), image.lower_bound(kEepromEnd));
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        image[kEepromStart + 2 * static_cast<unsigned>(k)] = bytes[k];
        image[kEepromStart + 2 * static_cast<unsigned>(k) + 1] = 0x00;
    }
    return image;
}

// The addresses at which `actual` differs from `intended`, at most eight of
// them; empty when the two are equal.
std::string differences(const Image& actual, const Image& intended)
{
    std::set<unsigned> addresses;
    for (const auto& [address, byte] : actual)
        addresses.insert(address);
    for (const auto& [address, byte] : intended)
        addresses.insert(address);
    std::string text;
    int shown = 0;
    for (const unsigned address : addresses) {
        const auto a = actual.find(address);
        const auto i = intended.find(address);
        std::string what;
        if (a == actual.end()) {
            what = "missing, should be " + hexByte(i->second);
        } else if (i == intended.end()) {
            what = hexByte(a->second) + ", should not be set";
        } else if (a->second != i->second) {
            what = hexByte(a->second) + ", should be " + hexByte(i->second);
        } else {
            continue;
        }
        if (shown++ == 8)
            return text + "...\n";
        text += hexWord(address) + "h: " + what + "\n";
    }
    return text;
}

// The configuration word a HEX image sets, if it sets both bytes.
std::optional<unsigned> configWordOf(const Image& image)
{
    const auto low = image.find(kConfigAddress);
    const auto high = image.find(kConfigAddress + 1);
    if (low == image.end() || high == image.end())
        return std::nullopt;
    return low->second | (high->second << 8);
}

struct Stub {
    std::filesystem::path file;
    std::string hex; // as gpasm wrote it
    Image image;
    std::map<unsigned, unsigned> program;
};

// Assembles the stub and checks that gpasm wrote what the case asks for, so
// that a patch test cannot pass on a stub that lacks what it should keep.
void buildStub(const std::filesystem::path& dir, EepromArea area, const std::string& format, bool dosNewlines,
               Stub& stub)
{
    ASSERT_TRUE(toolAvailable(VELMORA_GPASM, "gpasm", "gputils"));
    ASSERT_TRUE(toolAvailable(VELMORA_GPSIM, "gpsim", "gpsim"));
    const auto assembly = assemble(VELMORA_GPASM, dir, stubSource(area), format, dosNewlines);
    ASSERT_TRUE(assembly.ok) << assembly.command << " failed:\n" << assembly.log;
    stub.file = dir / "firmware.hex";
    stub.hex = assembly.hex;
    const auto image = hexImage(assembly.hex);
    ASSERT_TRUE(image.has_value()) << "gpasm wrote a file the test cannot read:\n" << assembly.hex;
    stub.image = *image;
    stub.program = programWords(assembly.hex);

    ASSERT_EQ(lineEnds(stub.hex), dosNewlines ? "CR LF" : "LF");
    ASSERT_EQ(stub.hex.rfind(":0", 0), 0u) << "the file starts with a record";
    const auto firstRecord = parseHexRecord(splitLines(stub.hex).front());
    ASSERT_TRUE(firstRecord.has_value());
    ASSERT_EQ(firstRecord->type == 4, format == "inhx32") << "inhx32 starts with an extended address record";
    ASSERT_EQ(configWordOf(stub.image), kStubConfigWord);
    ASSERT_GE(stub.program.size(), 20u) << assembly.hex;
    ASSERT_EQ(stub.program.rbegin()->first, kLastProgramWord);
    ASSERT_EQ(stub.program.rbegin()->second, kTopWord);
    ASSERT_EQ(stub.image.count(0x4000) + stub.image.count(0x4007), 2u) << "ID locations";

    const EepromBytes own = stubEeprom();
    const std::size_t ownBytes = area == EepromArea::Full    ? kEepromSize
                                 : area == EepromArea::Short ? kShortEepromBytes
                                                             : 0;
    Image ownArea;
    for (std::size_t k = 0; k < ownBytes; ++k) {
        ownArea[kEepromStart + 2 * static_cast<unsigned>(k)] = own[k];
        ownArea[kEepromStart + 2 * static_cast<unsigned>(k) + 1] = 0x00;
    }
    const Image seenArea(stub.image.lower_bound(kEepromStart), stub.image.lower_bound(kEepromEnd));
    ASSERT_EQ(differences(seenArea, ownArea), "") << "the stub's own EEPROM area";
}

// One way a gpsim run can disagree with the firmware the test intended.
struct Finding {
    std::string what; // "gpsim", "eeprom", "program", "config" or "copy"
    std::string detail;
};

std::set<std::string> kinds(const std::vector<Finding>& findings)
{
    std::set<std::string> set;
    for (const auto& finding : findings)
        set.insert(finding.what);
    return set;
}

std::string describeFindings(const std::vector<Finding>& findings)
{
    std::string text;
    for (const auto& finding : findings)
        text += finding.what + ": " + finding.detail + "\n";
    return text;
}

// Compares what gpsim loaded and ran with a firmware that holds `stub`'s
// program and configuration word and `eeprom` in its EEPROM.
std::vector<Finding> gpsimFindings(const GpsimView& view, const Stub& stub, const EepromBytes& eeprom)
{
    std::vector<Finding> findings;
    if (!view.problems.empty())
        findings.push_back({"gpsim", view.problems});

    if (!view.eeprom) {
        findings.push_back({"eeprom", "no complete EEPROM dump"});
    } else if (*view.eeprom != eeprom) {
        findings.push_back({"eeprom", "\"dump e\" shows\n" + peers::describe(*view.eeprom)});
    }

    int wrongWords = 0;
    for (unsigned address = 0; address <= kLastProgramWord; ++address) {
        const auto intended = stub.program.find(address);
        const unsigned word = intended == stub.program.end() ? kErasedWord : intended->second;
        const auto seen = view.program.find(address);
        if (seen != view.program.end() && seen->second == word)
            continue;
        if (wrongWords++ < 4) {
            findings.push_back({"program", "word " + hexWord(address) + "h is " +
                                               (seen == view.program.end() ? "not listed" : hexWord(seen->second)) +
                                               ", should be " + hexWord(word)});
        }
    }

    const unsigned shownConfig = *configWordOf(stub.image) & 0x0FFF;
    if (view.configWord != shownConfig) {
        findings.push_back({"config", "gpsim shows " + (view.configWord ? hexWord(*view.configWord) : "nothing") +
                                          ", should be " + hexWord(shownConfig)});
    }

    const auto copied = copiedBytes(view);
    if (!copied) {
        findings.push_back({"copy", "the copy loop did not finish or RAM was not dumped"});
    } else if (*copied != eeprom) {
        findings.push_back({"copy", "the running stub read\n" + peers::describe(*copied)});
    }
    return findings;
}

// The record form of a patched file: valid records only, data records in
// ascending address order without overlap, the end record last, and the
// stub's extended address records, no more and no fewer.
void checkRecordForm(const std::string& patched, const std::string& stubHex)
{
    const auto extendedAddressLines = [](const std::string& text) {
        std::vector<std::string> lines;
        for (const auto& line : splitLines(text)) {
            const auto record = parseHexRecord(line);
            if (record && (record->type == 2 || record->type == 4))
                lines.push_back(line);
        }
        return lines;
    };
    EXPECT_EQ(extendedAddressLines(patched), extendedAddressLines(stubHex));
    const std::string stubFirst = splitLines(stubHex).front();
    if (parseHexRecord(stubFirst)->type == 4) {
        EXPECT_EQ(splitLines(patched).front(), stubFirst) << "an extended address record stays the first line";
    }

    const auto lines = splitLines(patched);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), ":00000001FF");
    unsigned base = 0;
    unsigned next = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto record = parseHexRecord(lines[i]);
        ASSERT_TRUE(record.has_value()) << "line " << i + 1 << " is no valid record: " << lines[i];
        if (record->type == 4)
            base = (record->data.at(0) * 256u + record->data.at(1)) << 16;
        if (record->type == 1) {
            EXPECT_EQ(i + 1, lines.size()) << "the end record is last";
        }
        if (record->type != 0)
            continue;
        EXPECT_GE(base + record->address, next) << "line " << i + 1 << " is out of order: " << lines[i];
        next = base + record->address + static_cast<unsigned>(record->data.size());
    }
}

// A configuration by name: one of peerConfigurations(), or "seed_N" for
// randomConfiguration() drawn with seed N.
Configuration configurationNamed(const std::string& name)
{
    if (name.rfind("seed_", 0) == 0) {
        std::mt19937 random(static_cast<std::mt19937::result_type>(std::stoul(name.substr(5))));
        return velmora::testing::randomConfiguration(random);
    }
    return peerConfiguration(name).configuration;
}

struct PatchCase {
    EepromArea area;
    std::string format; // gpasm -a value
    bool dosNewlines;
    std::string configuration; // see configurationNamed()
};

std::string caseName(const PatchCase& c)
{
    return areaName(c.area) + "_" + c.format + (c.dosNewlines ? "_crlf_" : "_lf_") + c.configuration;
}

void PrintTo(const PatchCase& c, std::ostream* out)
{
    *out << caseName(c);
}

// Every stub form, each patched once with a chosen configuration and once
// with a random one.
std::vector<PatchCase> patchCases()
{
    const std::vector<std::string> chosen{"distinct_phones", "maxima", "mixed_masks", "single_bits", "zeros"};
    std::vector<PatchCase> cases;
    unsigned stubNumber = 0;
    for (const auto area : {EepromArea::None, EepromArea::Short, EepromArea::Full}) {
        for (const std::string format : {"inhx8m", "inhx32"}) {
            for (const bool dos : {false, true}) {
                cases.push_back({area, format, dos, chosen[stubNumber % chosen.size()]});
                cases.push_back({area, format, dos, "seed_" + std::to_string(100 + stubNumber)});
                ++stubNumber;
            }
        }
    }
    return cases;
}

class GpsimPatch : public ::testing::TestWithParam<PatchCase> {};

TEST_P(GpsimPatch, PatchedFirmwareHoldsTheSettingsAndKeepsEverythingElse)
{
    const PatchCase& c = GetParam();
    const Configuration configuration = configurationNamed(c.configuration);
    const EepromBytes expected = expectedEeprom(configuration);
    ASSERT_NE(expected, stubEeprom());

    TempFolder dir;
    Stub stub;
    buildStub(dir.path(), c.area, c.format, c.dosNewlines, stub);
    if (HasFatalFailure())
        return;

    const auto patchedPath = dir.path() / "patched.hex";
    const auto error = patchFirmwareFile(stub.file.string(), patchedPath.string(), configuration).error;
    ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
    const std::string patched = readFile(patchedPath);
    ASSERT_EQ(readFile(stub.file), stub.hex) << "the firmware file itself is left as it was";

    // The file: the stub's line ends and record form.
    EXPECT_EQ(lineEnds(patched), lineEnds(stub.hex));
    checkRecordForm(patched, stub.hex);

    // The memory it sets: the stub's, but for the EEPROM area.
    const auto image = hexImage(patched);
    ASSERT_TRUE(image.has_value()) << patched;
    EXPECT_EQ(differences(*image, withEepromArea(stub.image, expected)), "") << patched;
    EXPECT_EQ(programWords(patched), stub.program);
    EXPECT_EQ(configWordOf(*image), kStubConfigWord);

    // What the program reads back from it.
    const SettingsFileReading reading = readSettingsFile(patchedPath.string());
    ASSERT_FALSE(reading.error.has_value()) << tool::englishText(*reading.error);
    EXPECT_TRUE(reading.configuration == configuration) << "the settings read back differ";

    // What the simulated chip holds and its program reads.
    const auto view = runGpsim(dir.path(), "patched.hex", kLastProgramWord);
    const auto findings = gpsimFindings(view, stub, expected);
    EXPECT_EQ(describeFindings(findings), "") << "expected EEPROM:\n"
                                              << peers::describe(expected) << "\ngpsim printed:\n"
                                              << view.output;
}

INSTANTIATE_TEST_SUITE_P(StubForms, GpsimPatch, ::testing::ValuesIn(patchCases()),
                         [](const auto& info) { return caseName(info.param); });

// `text` with its lines changed by `change` (a line that comes back empty is
// left out), joined again with the text's own line end.
std::string editLines(const std::string& text, const std::function<std::string(const std::string&)>& change)
{
    const std::string newline = lineEnds(text) == "CR LF" ? "\r\n" : "\n";
    std::string edited;
    for (const auto& line : splitLines(text)) {
        const std::string changed = change(line);
        if (!changed.empty())
            edited += changed + newline;
    }
    return edited;
}

// `text` with the byte at `address` (below 10000h) set to `value`, in the
// data record that holds it, with the checksum made right again.
std::string withByte(const std::string& text, unsigned address, std::uint8_t value)
{
    return editLines(text, [&](const std::string& line) {
        auto record = parseHexRecord(line);
        if (!record || record->type != 0 || address < record->address ||
            address >= record->address + record->data.size()) {
            return line;
        }
        record->data[address - record->address] = value;
        return hexRecordLine(record->address, record->type, record->data);
    });
}

// `text` without the data record that holds `address` (below 10000h).
std::string withoutRecordAt(const std::string& text, unsigned address)
{
    return editLines(text, [&](const std::string& line) {
        const auto record = parseHexRecord(line);
        const bool holds = record && record->type == 0 && address >= record->address &&
                           address < record->address + record->data.size();
        return holds ? std::string() : line;
    });
}

struct ControlCase {
    std::string name;
    // From the patched file and the stub's file, the file given to gpsim.
    std::function<std::string(const std::string& patched, const std::string& stub)> file;
    std::set<std::string> findings; // the kinds gpsimFindings() has to report
};

void PrintTo(const ControlCase& c, std::ostream* out)
{
    *out << c.name;
}

class GpsimPatchControl : public ::testing::TestWithParam<ControlCase> {};

// The checks above can fail, and each for its own reason: a file that is not
// the intended one is caught both in its HEX image and in gpsim, and gpsim's
// findings name what differs and nothing else.
TEST_P(GpsimPatchControl, FileOtherThanIntendedIsCaught)
{
    const ControlCase& c = GetParam();
    const Configuration& configuration = peerConfiguration("distinct_phones").configuration;
    const EepromBytes expected = expectedEeprom(configuration);

    TempFolder dir;
    Stub stub;
    buildStub(dir.path(), EepromArea::Full, "inhx8m", false, stub);
    if (HasFatalFailure())
        return;
    const auto patchedPath = dir.path() / "patched.hex";
    const auto error = patchFirmwareFile(stub.file.string(), patchedPath.string(), configuration).error;
    ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
    const std::string patched = readFile(patchedPath);

    const std::string other = c.file(patched, stub.hex);
    ASSERT_NE(other, patched) << "the control changed nothing";
    writeFile(dir.path() / "other.hex", other);

    const auto image = hexImage(other);
    ASSERT_TRUE(image.has_value()) << other;
    EXPECT_NE(differences(*image, withEepromArea(stub.image, expected)), "");

    const auto view = runGpsim(dir.path(), "other.hex", kLastProgramWord);
    const auto findings = gpsimFindings(view, stub, expected);
    EXPECT_EQ(kinds(findings), c.findings) << describeFindings(findings) << "gpsim printed:\n" << view.output;
}

INSTANTIATE_TEST_SUITE_P(Controls, GpsimPatchControl,
                         ::testing::Values(
                             // The stub as delivered holds its own EEPROM bytes.
                             ControlCase{"unpatched_stub",
                                         [](const std::string&, const std::string& stub) { return stub; },
                                         {"eeprom", "copy"}},
                             // One settings byte off: the last digit of the tenth phone (offset 124).
                             ControlCase{"one_eeprom_byte_changed",
                                         [](const std::string& patched, const std::string&) {
                                             return withByte(patched, kEepromStart + 2 * 124, 0x39);
                                         },
                                         {"eeprom", "copy"}},
                             // retlw 42h at the top of program memory becomes retlw 43h.
                             ControlCase{"top_program_word_changed",
                                         [](const std::string& patched, const std::string&) {
                                             return withByte(patched, 2 * kLastProgramWord, 0x43);
                                         },
                                         {"program"}},
                             ControlCase{"configuration_word_left_out",
                                         [](const std::string& patched, const std::string&) {
                                             return withoutRecordAt(patched, kConfigAddress);
                                         },
                                         {"config"}}),
                         [](const auto& info) { return info.param.name; });

// The checks of the file form can fail as well: other line ends, records out
// of order and an extended address record the stub does not have are caught.
TEST(PatchedFileFormControl, OtherFormsAreCaught)
{
    TempFolder dir;
    Stub stub;
    buildStub(dir.path(), EepromArea::Full, "inhx32", true, stub);
    if (HasFatalFailure())
        return;
    const auto patchedPath = dir.path() / "patched.hex";
    const auto error =
        patchFirmwareFile(stub.file.string(), patchedPath.string(), peerConfiguration("maxima").configuration).error;
    ASSERT_FALSE(error.has_value()) << tool::englishText(*error);
    const std::string patched = readFile(patchedPath);
    checkRecordForm(patched, stub.hex);
    if (HasFailure())
        return;
    ASSERT_EQ(lineEnds(patched), "CR LF");

    std::string lf = patched;
    lf.erase(std::remove(lf.begin(), lf.end(), '\r'), lf.end());
    EXPECT_EQ(lineEnds(lf), "LF");
    std::string mixed = patched;
    mixed.erase(mixed.find("\r\n"), 1);
    EXPECT_EQ(lineEnds(mixed), "mixed");

    auto lines = splitLines(patched);
    ASSERT_GT(lines.size(), 3u);
    ASSERT_EQ(lines[0], ":020000040000FA");
    std::swap(lines[1], lines[2]); // the records at 0000h and 0008h
    std::string swapped;
    for (const auto& line : lines)
        swapped += line + "\r\n";
    EXPECT_NONFATAL_FAILURE(checkRecordForm(swapped, stub.hex), "out of order");

    const auto end = patched.rfind(":00000001FF");
    ASSERT_NE(end, std::string::npos);
    const std::string extraAddress = patched.substr(0, end) + ":020000040000FA\r\n" + patched.substr(end);
    EXPECT_NONFATAL_FAILURE(checkRecordForm(extraAddress, stub.hex), "extendedAddressLines");
}

// Firmware files that carry the settings: gpasm assembles the copying stub
// with the EEPROM bytes of a configuration, and reading that file gives the
// configuration back.
std::vector<NamedConfiguration> carriedConfigurations()
{
    std::vector<NamedConfiguration> table = peerConfigurations();
    for (const unsigned seed : {7u, 8u, 9u}) {
        const std::string name = "seed_" + std::to_string(seed);
        table.push_back({name, configurationNamed(name)});
    }
    return table;
}

class FirmwareCarryingSettings : public ::testing::TestWithParam<NamedConfiguration> {};

TEST_P(FirmwareCarryingSettings, ReadsBackAsTheSettings)
{
    ASSERT_TRUE(toolAvailable(VELMORA_GPASM, "gpasm", "gputils"));
    const Configuration& configuration = GetParam().configuration;
    const std::optional<velmora::EepromBytes> bytes = eepromBytesOf(configuration);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(peers::describe(*bytes), peers::describe(expectedEeprom(configuration)));

    for (const std::string format : {"inhx8m", "inhx32"}) {
        for (const bool dos : {false, true}) {
            SCOPED_TRACE("gpasm -a " + format + (dos ? " -n" : ""));
            TempFolder dir;
            const auto assembly = assemble(VELMORA_GPASM, dir.path(), copyingFirmwareSource(*bytes), format, dos);
            ASSERT_TRUE(assembly.ok) << assembly.command << " failed:\n" << assembly.log;
            const auto image = hexImage(assembly.hex);
            ASSERT_TRUE(image.has_value()) << assembly.hex;
            const Image area(image->lower_bound(kEepromStart), image->lower_bound(kEepromEnd));
            ASSERT_EQ(differences(area, withEepromArea({}, *bytes)), "") << "gpasm's EEPROM area";
            ASSERT_GT(programWords(assembly.hex).size(), 10u) << "a firmware file, not only settings";

            const SettingsFileReading reading = readSettingsFile((dir.path() / "firmware.hex").string());
            ASSERT_FALSE(reading.error.has_value()) << tool::englishText(*reading.error);
            EXPECT_TRUE(reading.configuration == configuration) << "the settings read back differ";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Configurations, FirmwareCarryingSettings, ::testing::ValuesIn(carriedConfigurations()),
                         [](const auto& info) { return info.param.name; });

// The reading above is compared for real: one EEPROM byte changed in the
// source (the first digit of the first phone) reads as other settings, the
// ones with that digit, and a firmware without an EEPROM area holds none.
TEST(FirmwareCarryingSettingsControl, OneChangedByteReadsAsOtherSettings)
{
    ASSERT_TRUE(toolAvailable(VELMORA_GPASM, "gpasm", "gputils"));
    const Configuration& configuration = peerConfiguration("distinct_phones").configuration;
    ASSERT_EQ(configuration.phones.phones[0], "79101234567");
    EepromBytes bytes = expectedEeprom(configuration);
    ASSERT_EQ(bytes[15], '7');
    bytes[15] = '8';

    TempFolder dir;
    const auto assembly = assemble(VELMORA_GPASM, dir.path(), copyingFirmwareSource(bytes), "inhx32", false);
    ASSERT_TRUE(assembly.ok) << assembly.command << " failed:\n" << assembly.log;
    const SettingsFileReading reading = readSettingsFile((dir.path() / "firmware.hex").string());
    ASSERT_FALSE(reading.error.has_value()) << tool::englishText(*reading.error);
    EXPECT_FALSE(reading.configuration == configuration);
    Configuration changed = configuration;
    changed.phones.phones[0] = "89101234567";
    EXPECT_TRUE(reading.configuration == changed);
}

TEST(FirmwareCarryingSettingsControl, FirmwareWithoutEepromAreaHoldsNoSettings)
{
    ASSERT_TRUE(toolAvailable(VELMORA_GPASM, "gpasm", "gputils"));
    TempFolder dir;
    const auto assembly = assemble(VELMORA_GPASM, dir.path(), stubSource(EepromArea::None), "inhx8m", false);
    ASSERT_TRUE(assembly.ok) << assembly.command << " failed:\n" << assembly.log;
    const SettingsFileReading reading = readSettingsFile((dir.path() / "firmware.hex").string());
    EXPECT_TRUE(reading.error.has_value());
}

} // namespace
} // namespace velmora::peers
