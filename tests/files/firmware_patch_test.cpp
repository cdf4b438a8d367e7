// Patching a firmware file and reading settings files: the written copy, and
// every refusal leaving the files as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "files/hex_reader.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The shape gpasm gives a small PIC16 program in INHX32: a linear address
// record, program words, the config word, an EEPROM area of four bytes.
const std::string kFirmware = ":020000040000FA\n"
                              ":0400000000308A0042\n"
                              ":02400E00213F50\n"
                              ":084200000100020003000400AC\n"
                              ":00000001FF\n";

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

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
    void SetUp() override { writeFile(firmware_, kFirmware); }
};

TEST_F(FirmwarePatch, KeepsEveryOtherByteAndTheFileForm)
{
    const Configuration configuration = sampleConfiguration();
    ASSERT_FALSE(patchFirmwareFile(firmware_.string(), output_.string(), configuration));

    const std::string text = readFile(output_);
    EXPECT_EQ(text.rfind(":020000040000FA\n:0400000000308A0042\n:02400E00213F50\n", 0), 0u) << text;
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
    writeFile(firmware_, ":0400000000308A0042\r\n:00000001FF\r\n");
    ASSERT_FALSE(patchFirmwareFile(firmware_.string(), firmware_.string(), Configuration{}));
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
    writeFile(broken, ":0400000000308A0042\n:02400E00213F51\n:00000001FF\n");
    Configuration badPhone;
    badPhone.phones.phones[3] = "7916000000";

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
         "not written '" + output_.string() + "': phone 4 has only 10 digits; it needs exactly 11 digits, e.g. 79101234567"},
    };
    for (const Case& c : cases) {
        const std::optional<FileError> error = patchFirmwareFile(c.firmware.string(), output_.string(), c.configuration);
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
        output_.string(), "new contents",
        [](std::string_view written) -> std::optional<std::string> {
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

TEST(SettingsFile, RefusesAFileTooLargeToBeFirmware)
{
    testing::TempFolder folder;
    const fs::path huge = folder / "huge.hex";
    writeFile(huge, "x");
    fs::resize_file(huge, kMaxHexFileBytes + 1);
    const SettingsFileReading reading = readSettingsFile(huge.string());
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->message(), "cannot read '" + huge.string() + "': the file is larger than 16 MiB");
}

TEST(SettingsFile, NamesTheFileAndTheOffset)
{
    testing::TempFolder folder;
    const fs::path firmware = folder / "firmware.hex";
    writeFile(firmware, kFirmware);
    const SettingsFileReading reading = readSettingsFile(firmware.string());
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->message(),
              "no settings in '" + firmware.string() + "': EEPROM offset 4: no byte at address 4208h (trigger delay of channel 5)");
}

} // namespace
} // namespace velmora
