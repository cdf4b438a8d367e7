// Settings into EEPROM bytes and back out of a memory image: round trips,
// and the images that hold no configuration, refused with offset and reason.
#include <gtest/gtest.h>

#include <random>

#include "hex/eeprom_area.h"
#include "hex/eeprom_output.h"
#include "hex/hex_reader.h"
#include "hex/hex_writer.h"
#include "tests/support/default_output.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/firmware_reference.h"
#include "tests/support/random_configuration.h"
#include "tool/problem_words.h"

namespace velmora {
namespace {

using testing::patchedFirmware;

// Builds an image that holds the EEPROM area and nothing else. The settings must have a byte form:
// value() throws when eepromBytesOf returns nothing, which ends the calling test.
MemoryImage imageOf(const Configuration& configuration)
{
    MemoryImage image;
    placeEepromArea(image, eepromBytesOf(configuration).value());
    return image;
}

// The bytes reach the image in two ways, placed directly and read back from the HEX lines, and
// both maps must match in addresses as well as values. The single bytes checked are the first
// trigger delay (offset 0), the first digit of phone 1 as a character code (offset 15, after 13
// block bytes and two counts), and zeros at offsets 125 and 127, past the last phone digit.
TEST(EepromArea, BytesAreTheOnesTheHexLinesCarry)
{
    const std::optional<EepromBytes> bytes = eepromBytesOf(Configuration{});
    ASSERT_TRUE(bytes);
    const HexReading saved = readIntelHex(update(Configuration{}).lines.fileBytes());
    ASSERT_FALSE(saved.error);
    EXPECT_EQ(imageOf(Configuration{}), saved.contents.image);
    EXPECT_EQ((*bytes)[0], 0x14);
    EXPECT_EQ((*bytes)[15], '7');
    EXPECT_EQ((*bytes)[125], 0x00);
    EXPECT_EQ((*bytes)[127], 0x00);
}

TEST(EepromArea, ReadsTheSavedDefaultFile)
{
    const HexReading hex = readIntelHex(testing::fileBytes(testing::kDefaultLines));
    ASSERT_FALSE(hex.error);
    const ConfigurationReading reading = readConfiguration(hex.contents.image);
    ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
    EXPECT_EQ(reading.configuration, Configuration{});
}

TEST(EepromArea, RandomConfigurationsSurviveExportAndPatch)
{
    std::mt19937 random(4200);
    HexContents firmware; // a few program words and a config word around the area
    firmware.image = testing::kFirmwareImage;
    for (int round = 0; round < 300; ++round) {
        const Configuration configuration = testing::randomConfiguration(random);

        const HexReading exported = readIntelHex(update(configuration).lines.fileBytes());
        ASSERT_FALSE(exported.error) << tool::englishText(*exported.error);
        const ConfigurationReading fromExport = readConfiguration(exported.contents.image);
        ASSERT_FALSE(fromExport.error) << tool::englishText(*fromExport.error);
        EXPECT_EQ(fromExport.configuration, configuration);
        // The bytes a patch places are encoded apart from the HEX lines; they must agree.
        EXPECT_EQ(imageOf(configuration), exported.contents.image);

        const HexContents patched = patchedFirmware(firmware, eepromBytesOf(configuration).value());
        const HexReading written = readIntelHex(writeIntelHex(patched));
        ASSERT_FALSE(written.error) << tool::englishText(*written.error);
        const ConfigurationReading fromPatch = readConfiguration(written.contents.image);
        ASSERT_FALSE(fromPatch.error) << tool::englishText(*fromPatch.error);
        EXPECT_EQ(fromPatch.configuration, configuration);
        EXPECT_EQ(written.contents.image.size(), firmware.image.size() + 2 * kEepromAreaBytes);
    }
}

TEST(EepromArea, ReadsAnAreaWhoseLastThreeBytesAreMissing)
{
    // A programmer's read-back may stop after the settings.
    MemoryImage image = imageOf(Configuration{});
    for (int offset = kEepromImageBytes; offset < kEepromAreaBytes; ++offset) {
        image.erase(eepromByteAddress(offset));
        image.erase(eepromByteAddress(offset) + 1);
    }
    const ConfigurationReading reading = readConfiguration(image);
    ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
    EXPECT_EQ(reading.configuration, Configuration{});
}

struct Damage {
    const char* name;
    void (*apply)(MemoryImage&);
    int offset;
    std::string message;
    Problem problem;
    ProblemDetails details;
};

class EepromAreaRefuses : public ::testing::TestWithParam<Damage> {};

TEST_P(EepromAreaRefuses, WithOffsetReasonAndTheSameAsData)
{
    MemoryImage image = imageOf(Configuration{});
    GetParam().apply(image);
    const ConfigurationReading reading = readConfiguration(image);
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->offset, GetParam().offset);
    EXPECT_EQ(tool::englishText(*reading.error), GetParam().message);
    EXPECT_EQ(reading.error->problem, GetParam().problem);
    EXPECT_EQ(reading.error->details, GetParam().details);
}

INSTANTIATE_TEST_SUITE_P(
    Images, EepromAreaRefuses,
    ::testing::Values(
        Damage{"NoEepromArea",
               [](MemoryImage& image) {
                   image = {{0x0000, 0x28}, {0x4300, 0x01}};
               },
               0,
               "EEPROM offset 0: the file has no EEPROM data (nothing at byte addresses 4200h to 42F9h)",
               Problem::NoEepromData,
               {}},
        Damage{"MissingByte",
               [](MemoryImage& image) { image.erase(0x4228); },
               20,
               "EEPROM offset 20: no byte at address 4228h (phone 1, digit 6)",
               Problem::MissingEepromByte,
               {.offset = 20, .address = 0x4228}},
        Damage{"MissingHighByte",
               [](MemoryImage& image) { image.erase(0x4211); },
               8,
               "EEPROM offset 8: no high byte at address 4211h (arming delay)",
               Problem::MissingHighByte,
               {.offset = 8, .address = 0x4211}},
        Damage{"HighByteNotZero",
               [](MemoryImage& image) { image[0x420B] = 0x3F; },
               5,
               "EEPROM offset 5: the high byte at address 420Bh is 3Fh, it must be 00h (trigger delay of channel 6)",
               Problem::HighByteNotZero,
               {.offset = 5, .address = 0x420B, .byte = 0x3F}},
        Damage{"AlarmCountAboveTen",
               [](MemoryImage& image) { image[0x421A] = 11; },
               13,
               "EEPROM offset 13: 0Bh is 11, more than 10 numbers (alarm recipient count)",
               Problem::TooManyRecipients,
               {.offset = 13, .byte = 11}},
        Damage{"PowerCountAboveTen",
               [](MemoryImage& image) { image[0x421C] = 0xFF; },
               14,
               "EEPROM offset 14: FFh is 255, more than 10 numbers (power recipient count)",
               Problem::TooManyRecipients,
               {.offset = 14, .byte = 255}},
        Damage{"PhoneByteNotADigit",
               [](MemoryImage& image) { image[0x42F8] = 'A'; },
               124,
               "EEPROM offset 124: 41h is not the code of a digit (30h to 39h) (phone 10, digit 11)",
               Problem::NotDigitCode,
               {.offset = 124, .byte = 0x41}},
        Damage{"ErasedEeprom",
               [](MemoryImage& image) {
                   for (auto& [address, byte] : image)
                       byte = address % 2 == 0 ? 0xFF : 0x00;
               },
               0,
               "EEPROM offset 0: the EEPROM area is blank (every byte FFh): the chip is erased or its EEPROM was "
               "never written",
               Problem::BlankEeprom,
               {}},
        Damage{"ErasedButTheLastDigit",
               [](MemoryImage& image) {
                   for (auto& [address, byte] : image)
                       byte = address % 2 == 0 ? 0xFF : 0x00;
                   image[0x42F8] = '7';
               },
               13,
               "EEPROM offset 13: FFh is 255, more than 10 numbers (alarm recipient count)",
               Problem::TooManyRecipients,
               {.offset = 13, .byte = 255}}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
