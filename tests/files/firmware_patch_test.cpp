// Patching a firmware file: the written copy, and every refusal leaving the
// files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

Configuration sampleConfiguration()
{
    Configuration configuration;
    configuration.channels.triggerDelay[2] = 255;
    configuration.channels.contactMask = 0xA5;
    configuration.phones.alarmRecipients = 10;
    configuration.phones.phones[9] = "12345678901";
    return configuration;
}

class FirmwarePatch : public ::testing::Test {
protected:
    testing::TempFolder folder_;
    fs::path firmware_ = folder_ / "firmware.hex";
    fs::path output_ = folder_ / "patched.hex";
    void SetUp() override { writeFile(firmware_, testing::kFirmwareWithShortEepromArea); }
};

TEST_F(FirmwarePatch, KeepsEveryOtherByteAndTheFileForm)
{
    const Configuration configuration = sampleConfiguration();
    ASSERT_FALSE(patchFirmwareFile(firmware_.string(), output_.string(), configuration).error);

    const std::string text = readFile(output_);
    EXPECT_EQ(text.rfind(testing::kFirmwareOpening, 0), 0u) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 12), ":00000001FF\n");

    const HexFileReading patched = readHexFile(output_.string());
    ASSERT_FALSE(patched.error);
    const MemoryImage& image = patched.contents.image;
    EXPECT_EQ(image.size(), 4 + 2 + 256u);
    EXPECT_EQ(image.at(0x0003), 0x00);
    EXPECT_EQ(image.at(0x400F), 0x3F);

    const SettingsFileReading settings = readSettingsFile(output_.string());
    ASSERT_FALSE(settings.error) << settings.error->message();
    EXPECT_EQ(settings.configuration, configuration);
}

TEST_F(FirmwarePatch, GivesAFirmwareWithoutEepromAreaOneAndCanPatchInPlace)
{
    writeFile(firmware_, testing::kProgramOnlyFirmware);
    ASSERT_FALSE(patchFirmwareFile(firmware_.string(), firmware_.string(), Configuration{}).error);
    const std::string text = readFile(firmware_);
    EXPECT_EQ(text.rfind(":0400000000308A0042\r\n:10420000140014001400140014001400140014000E\r\n", 0), 0u);
    EXPECT_EQ(text.find(":02000004"), std::string::npos);
    const SettingsFileReading settings = readSettingsFile(firmware_.string());
    ASSERT_FALSE(settings.error) << settings.error->message();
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

    struct Case {
        fs::path firmware;
        Configuration configuration;
        std::string message;
    };
    const Case cases[] = {
        {broken, Configuration{}, "cannot read '" + broken.string() + "': line 2: checksum is 51, expected 50"},
        {folder_ / "missing.hex", Configuration{},
         "cannot open '" + (folder_ / "missing.hex").string() + "': No such file or directory"},
        {folder_.path(), Configuration{}, "cannot read '" + folder_.path().string() + "': it is a folder"},
        {firmware_, badPhone,
         "not written '" + output_.string() +
             "': phone 4 has only 10 digits; it needs exactly 11 digits, e.g. 79101234567"},
        {firmware_, badPhones,
         "not written '" + output_.string() +
             "': phone 4 has only 10 digits; it needs exactly 11 digits, e.g. 79101234567 "
             "(2 more phone numbers have problems)"},
    };
    for (const Case& c : cases) {
        const std::optional<FileError> error =
            patchFirmwareFile(c.firmware.string(), output_.string(), c.configuration).error;
        ASSERT_TRUE(error) << c.message;
        EXPECT_EQ(error->message(), c.message);
        EXPECT_EQ(readFile(output_), "old contents");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 3);
}

TEST_F(FirmwarePatch, AReadBackThatDiffersReplacesNothing)
{
    writeFile(output_, "old contents");
    const std::optional<FileError> error = writeFileAtomically(
        output_.string(), "new contents", [](std::string_view written) -> std::optional<std::string> {
            EXPECT_EQ(written, "new contents");
            return std::string("address 4210h holds 00h, expected 14h");
        });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "cannot verify '" + output_.string() + "': address 4210h holds 00h, expected 14h");
    EXPECT_EQ(readFile(output_), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 2);
}

TEST(FirmwareImages, FirstDifferenceNamesTheAddress)
{
    const MemoryImage intended{{0x10, 1}, {0x11, 2}};
    EXPECT_FALSE(firstDifference(intended, intended));
    EXPECT_EQ(firstDifference({{0x10, 1}, {0x11, 3}}, intended), "address 0011h holds 03h, expected 02h");
    EXPECT_EQ(firstDifference({{0x10, 1}}, intended), "address 0011h is missing");
    EXPECT_EQ(firstDifference({{0x0F, 0}, {0x10, 1}, {0x11, 2}}, intended), "address 000Fh is set but should not be");
}

} // namespace
} // namespace velmora
