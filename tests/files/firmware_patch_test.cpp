// Patching a firmware file: the written copy, and every refusal leaving the
// files as they were.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>

#include "files/atomic_file.h"
#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/hex_reader.h"
#include "hex/record_writer.h"
#include "tests/support/default_output.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tool/problem_words.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::utf8Path;
using testing::writeFile;

class FirmwarePatch : public ::testing::Test {
protected:
    testing::TempFolder folder_;
    fs::path firmware_ = folder_ / "firmware.hex";
    fs::path output_ = folder_ / "patched.hex";
    void SetUp() override { writeFile(firmware_, testing::kFirmwareWithShortEepromArea); }
};

TEST_F(FirmwarePatch, KeepsEveryOtherByteAndTheFileForm)
{
    const Configuration configuration = testing::patchSettings();
    const FirmwarePatchResult result = patchFirmwareFile(utf8Path(firmware_), utf8Path(output_), configuration);
    ASSERT_FALSE(result.error) << tool::englishText(*result.error);
    EXPECT_TRUE(result.warnings.empty());

    const std::string text = readFile(output_);
    EXPECT_EQ(text.rfind(testing::kFirmwareOpening, 0), 0u) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 12), ":00000001FF\n");

    const HexFileReading patched = readHexFile(utf8Path(output_));
    ASSERT_FALSE(patched.error);
    const MemoryImage& image = patched.contents.image;
    EXPECT_EQ(image.size(), 4 + 2 + 256u);
    EXPECT_EQ(image.at(0x0003), 0x00);
    EXPECT_EQ(image.at(0x400F), 0x3F);

    const SettingsFileReading settings = readSettingsFile(utf8Path(output_));
    ASSERT_FALSE(settings.error) << tool::englishText(*settings.error);
    EXPECT_EQ(settings.configuration, configuration);
}

TEST_F(FirmwarePatch, GivesAFirmwareWithoutEepromAreaOneAndCanPatchInPlaceWithAWarning)
{
    writeFile(firmware_, testing::kProgramOnlyFirmware);
    const FirmwarePatchResult result = patchFirmwareFile(utf8Path(firmware_), utf8Path(firmware_), Configuration{});
    ASSERT_FALSE(result.error) << tool::englishText(*result.error);
    // Written, but a firmware without its configuration word may be a paste gone wrong.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0].problem, Problem::NoConfigurationWord);
    EXPECT_EQ(tool::englishText(result.warnings[0]),
              "warning: '" + utf8Path(firmware_) +
                  "': no configuration word (byte addresses 400Eh to 400Fh); check "
                  "that this is the complete firmware file");
    const std::string text = readFile(firmware_);
    EXPECT_EQ(text.rfind(":0400000000308A0042\r\n:10420000140014001400140014001400140014000E\r\n", 0), 0u);
    EXPECT_EQ(text.find(":02000004"), std::string::npos);
    const SettingsFileReading settings = readSettingsFile(utf8Path(firmware_));
    ASSERT_FALSE(settings.error) << tool::englishText(*settings.error);
    EXPECT_EQ(settings.configuration, Configuration{});
}

TEST_F(FirmwarePatch, RefusalsLeaveTheOutputAsItWas)
{
    writeFile(output_, "old contents");
    const fs::path broken = folder_ / "broken.hex";
    writeFile(broken, testing::kFirmwareWithBadChecksum);
    Configuration badPhone;
    badPhone.phones.phones[3] = "7916000000";
    Configuration badPhones = badPhone;
    badPhones.phones.phones[6] = "";
    badPhones.phones.phones[9] = "7916000000x";

    // A saved settings file (or an EEPROM read-back) holds no program: flashed, the chip would have none.
    const fs::path settings = folder_ / "settings.txt";
    writeFile(settings, testing::fileBytes(testing::kDefaultLines));
    // A data record with no bytes at a program address sets no program either.
    const fs::path emptyRecord = folder_ / "empty-record.hex";
    std::vector<std::string> withEmptyRecord = testing::kDefaultLines;
    withEmptyRecord.insert(withEmptyRecord.begin() + 1, ":00000100FF");
    writeFile(emptyRecord, testing::fileBytes(withEmptyRecord));
    // Nor does an EEPROM read-back saved at address 0, though its bytes lie where the program goes.
    const EepromBytes defaults = eepromBytesOf(Configuration{}).value();
    const fs::path readBackBytes = folder_ / "eeprom-bytes.hex";
    writeFile(readBackBytes, testing::eepromReadBack(defaults, false));
    const fs::path readBackWords = folder_ / "eeprom-words.hex";
    writeFile(readBackWords, testing::eepromReadBack(defaults, true));
#ifndef _WIN32
    // Reading a named pipe without a writer would wait for good.
    const fs::path pipe = folder_ / "pipe.hex";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
#endif

    const auto filesBefore = std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator());

    struct Case {
        fs::path firmware;
        Configuration configuration;
        std::string message;
        FileAction action;
        Problem problem;
        ProblemDetails details;
    };
    const PhoneProblem phone4{4, PhoneProblem::Kind::TooShort, 10};
    const Case cases[] = {
        {broken,
         Configuration{},
         "cannot read '" + utf8Path(broken) + "': line 2: checksum is 51, expected 50",
         FileAction::Read,
         Problem::ChecksumMismatch,
         {.given = 0x51, .expected = 0x50}},
        {folder_ / "missing.hex",
         Configuration{},
         "cannot open '" + utf8Path(folder_ / "missing.hex") + "': No such file or directory",
         FileAction::Open,
         Problem::Unspecified,
         {}},
        {folder_.path(),
         Configuration{},
         "cannot read '" + utf8Path(folder_.path()) + "': it is a folder",
         FileAction::Read,
         Problem::IsFolder,
         {}},
#ifndef _WIN32
        {pipe,
         Configuration{},
         "cannot read '" + utf8Path(pipe) + "': it is a named pipe (FIFO), not a regular file",
         FileAction::Read,
         Problem::NotRegularFile,
         {.special = SpecialFile::NamedPipe}},
#endif
        {settings,
         Configuration{},
         "not written '" + utf8Path(output_) + "': the firmware '" + utf8Path(settings) +
             "' has no program memory (nothing at byte addresses 0000h to 3FFFh); it looks like a settings file or "
             "an EEPROM read-back, not the firmware",
         FileAction::NotWritten,
         Problem::NoProgramMemory,
         {}},
        {emptyRecord,
         Configuration{},
         "not written '" + utf8Path(output_) + "': the firmware '" + utf8Path(emptyRecord) +
             "' has no program memory (nothing at byte addresses 0000h to 3FFFh); it looks like a settings file or "
             "an EEPROM read-back, not the firmware",
         FileAction::NotWritten,
         Problem::NoProgramMemory,
         {}},
        {readBackBytes,
         Configuration{},
         "not written '" + utf8Path(output_) + "': the firmware '" + utf8Path(readBackBytes) +
             "' is an EEPROM read-back (128 bytes at 0000h to 007Fh), not the firmware: it holds no program",
         FileAction::NotWritten,
         Problem::EepromReadBack,
         {.count = 128}},
        {readBackWords,
         Configuration{},
         "not written '" + utf8Path(output_) + "': the firmware '" + utf8Path(readBackWords) +
             "' is an EEPROM read-back (128 bytes at 0000h to 00FFh, each followed by a high byte), not the "
             "firmware: it holds no program",
         FileAction::NotWritten,
         Problem::EepromReadBack,
         {.count = 256}},
        {firmware_,
         badPhone,
         "not written '" + utf8Path(output_) +
             "': phone 4 has only 10 digits; it needs exactly 11 digits, e.g. 79101234567",
         FileAction::NotWritten,
         Problem::PhoneNotWritable,
         {.phones = {phone4}}},
        {firmware_,
         badPhones,
         "not written '" + utf8Path(output_) +
             "': phone 4 has only 10 digits; it needs exactly 11 digits, e.g. 79101234567 "
             "(2 more phone numbers have problems)",
         FileAction::NotWritten,
         Problem::PhoneNotWritable,
         {.phones = {phone4, PhoneProblem{7, PhoneProblem::Kind::Empty, 0},
                     PhoneProblem{10, PhoneProblem::Kind::NonDigit, 11, 11, 'x'}}}},
    };
    for (const Case& c : cases) {
        const FirmwarePatchResult result = patchFirmwareFile(utf8Path(c.firmware), utf8Path(output_), c.configuration);
        ASSERT_TRUE(result.error) << c.message;
        EXPECT_EQ(tool::englishText(*result.error), c.message);
        EXPECT_EQ(result.error->action, c.action) << c.message;
        EXPECT_EQ(result.error->problem, c.problem) << c.message;
        EXPECT_EQ(result.error->details, c.details) << c.message;
        EXPECT_TRUE(result.warnings.empty());
        EXPECT_EQ(readFile(output_), "old contents");

        // The file's own refusals come as soon as it is chosen, before a copy is named.
        if (c.problem == Problem::PhoneNotWritable)
            continue;
        const std::optional<FileError> checked = checkFirmwareFile(utf8Path(c.firmware));
        ASSERT_TRUE(checked) << c.message;
        EXPECT_EQ(checked->action, c.action) << c.message;
        EXPECT_EQ(checked->problem, c.problem) << c.message;
        EXPECT_EQ(checked->details, c.details) << c.message;
        EXPECT_EQ(checked->path, utf8Path(c.firmware)) << c.message;
        if (c.action != FileAction::NotWritten) {
            EXPECT_EQ(tool::englishText(*checked), c.message);
        }
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), filesBefore);
}

// A firmware the patch takes passes the check, one without a configuration word too.
TEST_F(FirmwarePatch, TheCheckTakesEveryFirmwareThePatchTakes)
{
    const fs::path programOnly = folder_ / "program-only.hex";
    writeFile(programOnly, testing::kProgramOnlyFirmware);
    for (const fs::path& firmware : {firmware_, programOnly}) {
        const std::optional<FileError> checked = checkFirmwareFile(utf8Path(firmware));
        EXPECT_FALSE(checked) << tool::englishText(*checked);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2);
}

TEST_F(FirmwarePatch, AReadBackThatDiffersReplacesNothing)
{
    writeFile(output_, "old contents");
    const std::optional<FileError> error = writeFileAtomically(
        utf8Path(output_), "new contents", [](std::string_view written) -> std::optional<FileError> {
            EXPECT_EQ(written, "new contents");
            return FileError{FileAction::Verify,
                             {},
                             Problem::WrittenDiffers,
                             0,
                             {},
                             0,
                             {.address = 0x4210, .given = 0x00, .expected = 0x14}};
        });
    ASSERT_TRUE(error);
    EXPECT_EQ(tool::englishText(*error),
              "cannot verify '" + utf8Path(output_) +
                  "': the written file differs from the intended one: address 4210h holds 00h, "
                  "expected 14h");
    EXPECT_EQ(readFile(output_), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2);
}

// The data record line of `text` at `offset` (type 00, LF lines) given to
// `change` as bytes and written back as a record with a right checksum, so
// the copy still reads as HEX but holds other bytes. False when `text` has
// no such line.
bool changeDataRecord(std::string& text, std::uint16_t offset,
                      const std::function<void(std::vector<std::uint8_t>& data)>& change)
{
    char opening[8];
    std::snprintf(opening, sizeof opening, "%04X00", offset);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            return false;
        if (text[at] != ':' || end - at < 11 || text.compare(at + 3, 6, opening) != 0) {
            at = end + 1;
            continue;
        }
        const unsigned count = static_cast<unsigned>(std::stoul(text.substr(at + 1, 2), nullptr, 16));
        std::vector<std::uint8_t> data;
        for (unsigned i = 0; i < count; ++i)
            data.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(at + 9 + 2 * i, 2), nullptr, 16)));
        change(data);
        std::string record;
        if (!data.empty())
            appendRecord(record, RecordType::Data, offset, data.data(), static_cast<unsigned>(data.size()), "\n");
        text.replace(at, end + 1 - at, record);
        return true;
    }
    return false;
}

// The patched copy is read back from the disk and held to what the patch
// meant to write; a copy that reached the disk changed, inside the EEPROM
// area or outside it, replaces nothing.
TEST_F(FirmwarePatch, ACopyChangedOnItsWayToTheDiskReplacesNothing)
{
    const Configuration configuration = testing::patchSettings();
    const FirmwarePatchResult intended = patchFirmwareFile(utf8Path(firmware_), utf8Path(output_), configuration);
    ASSERT_FALSE(intended.error) << tool::englishText(*intended.error);
    const std::string intendedText = readFile(output_);
    std::vector<std::uint8_t> intendedArea;
    std::string scratch = intendedText;
    ASSERT_TRUE(changeDataRecord(scratch, 0x4210, [&](std::vector<std::uint8_t>& data) { intendedArea = data; }));
    ASSERT_EQ(intendedArea.size(), 16u);
    char expectedByte[4];
    std::snprintf(expectedByte, sizeof expectedByte, "%02Xh", intendedArea[2]);
    char changedByte[4];
    std::snprintf(changedByte, sizeof changedByte, "%02Xh", intendedArea[2] ^ 0x5A);
    const int expected = intendedArea[2];
    const int changed = intendedArea[2] ^ 0x5A;
    int lastRecordByte = -1; // what 42F0h should hold
    ASSERT_TRUE(changeDataRecord(scratch, 0x42F0, [&](std::vector<std::uint8_t>& data) { lastRecordByte = data[0]; }));
    // The area's third record with its checksum broken: line 3 + 3.
    std::string brokenLine = intendedText.substr(intendedText.find(":10422000"));
    brokenLine = brokenLine.substr(0, brokenLine.find('\n'));
    const unsigned checksum = static_cast<unsigned>(std::stoul(brokenLine.substr(brokenLine.size() - 2), nullptr, 16));
    char wrongChecksum[3];
    std::snprintf(wrongChecksum, sizeof wrongChecksum, "%02X", (checksum + 1) & 0xFF);

    const std::string differs = "the written file differs from the intended one: ";
    struct Case {
        const char* what;
        bool inPlace; // the copy is to replace the firmware itself
        std::function<void(std::string&)> change;
        std::string reason;
        Problem problem;
        std::size_t line;
        ProblemDetails details;
    };
    const Case cases[] = {
        {"a settings byte in the EEPROM area",
         false,
         [](std::string& piece) {
             EXPECT_TRUE(changeDataRecord(piece, 0x4210, [](std::vector<std::uint8_t>& data) { data[2] ^= 0x5A; }));
         },
         differs + "address 4212h holds " + changedByte + ", expected " + expectedByte,
         Problem::WrittenDiffers,
         0,
         {.address = 0x4212, .given = changed, .expected = expected}},
        {"the same, patching in place",
         true,
         [](std::string& piece) {
             EXPECT_TRUE(changeDataRecord(piece, 0x4210, [](std::vector<std::uint8_t>& data) { data[2] ^= 0x5A; }));
         },
         differs + "address 4212h holds " + changedByte + ", expected " + expectedByte,
         Problem::WrittenDiffers,
         0,
         {.address = 0x4212, .given = changed, .expected = expected}},
        {"the EEPROM area's last record left out",
         false,
         [](std::string& piece) {
             EXPECT_TRUE(changeDataRecord(piece, 0x42F0, [](std::vector<std::uint8_t>& data) { data.clear(); }));
         },
         differs + "address 42F0h is missing",
         Problem::WrittenDiffers,
         0,
         {.address = 0x42F0, .expected = lastRecordByte}},
        {"a program byte outside the EEPROM area",
         false,
         [](std::string& piece) {
             EXPECT_TRUE(changeDataRecord(piece, 0x0000, [](std::vector<std::uint8_t>& data) { data[1] ^= 0x01; }));
         },
         differs + "its bytes outside the EEPROM area are not the firmware's",
         Problem::WrittenDiffers,
         0,
         {}},
        {"the configuration word outside the EEPROM area",
         true,
         [](std::string& piece) {
             EXPECT_TRUE(changeDataRecord(piece, 0x400E, [](std::vector<std::uint8_t>& data) { data[0] = 0x20; }));
         },
         differs + "its bytes outside the EEPROM area are not the firmware's",
         Problem::WrittenDiffers,
         0,
         {}},
        {"a record whose checksum is broken",
         false,
         [&brokenLine, &wrongChecksum](std::string& piece) {
             const std::size_t at = piece.find(brokenLine);
             ASSERT_NE(at, std::string::npos);
             piece.replace(at + brokenLine.size() - 2, 2, wrongChecksum);
         },
         "the written file does not read back: line 6: checksum is " + std::string(wrongChecksum) + ", expected " +
             brokenLine.substr(brokenLine.size() - 2),
         Problem::WrittenDoesNotReadBack,
         6,
         {.given = (checksum + 1) & 0xFF, .expected = checksum, .cause = Problem::ChecksumMismatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(firmware_, testing::kFirmwareWithShortEepromArea);
        writeFile(output_, "old contents");
        const fs::path target = c.inPlace ? firmware_ : output_;
        const auto filesBefore = std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator());
        const FirmwarePatchResult result =
            patchFirmwareFile(utf8Path(firmware_), utf8Path(target), configuration, c.change);
        ASSERT_TRUE(result.error) << "the changed copy replaced " << utf8Path(target);
        EXPECT_EQ(tool::englishText(*result.error), "cannot verify '" + utf8Path(target) + "': " + c.reason);
        EXPECT_EQ(result.error->action, FileAction::Verify);
        EXPECT_EQ(result.error->problem, c.problem);
        EXPECT_EQ(result.error->line, c.line);
        EXPECT_EQ(result.error->details, c.details);
        EXPECT_TRUE(result.warnings.empty());
        EXPECT_EQ(readFile(firmware_), testing::kFirmwareWithShortEepromArea);
        EXPECT_EQ(readFile(output_), "old contents");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), filesBefore);
    }

    // A change that leaves the copy as it was is no difference: the read-back
    // refuses what differs, not everything that passes by.
    writeFile(output_, "old contents");
    const FirmwarePatchResult unchanged =
        patchFirmwareFile(utf8Path(firmware_), utf8Path(output_), configuration, [](std::string& piece) {
            EXPECT_TRUE(changeDataRecord(piece, 0x4210, [](std::vector<std::uint8_t>&) {}));
        });
    ASSERT_FALSE(unchanged.error) << tool::englishText(*unchanged.error);
    EXPECT_EQ(readFile(output_), intendedText);
}

} // namespace
} // namespace velmora
