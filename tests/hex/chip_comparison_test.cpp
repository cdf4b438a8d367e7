#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "hex/chip_comparison.h"

namespace velmora {
namespace {

// An image holding each word at its word address, low byte first, as a HEX file does.
MemoryImage words(std::initializer_list<std::pair<unsigned, unsigned>> list)
{
    MemoryImage image;
    for (const auto& [address, word] : list) {
        image[2 * address] = static_cast<std::uint8_t>(word & 0xFF);
        image[2 * address + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return image;
}

MemoryImage with(MemoryImage image, const MemoryImage& more)
{
    for (const auto& [address, byte] : more)
        image[address] = byte;
    return image;
}

MemoryImage without(MemoryImage image, std::uint32_t byteAddress)
{
    image.erase(byteAddress);
    return image;
}

// The firmware: three program words and the configuration word (2007h).
const MemoryImage kExpected = words({{0x0000, 0x3000}, {0x0001, 0x008A}, {0x0002, 0x2805}, {0x2007, 0x3F21}});
// An EEPROM byte in the firmware's area, which the comparison leaves to compareSettings.
const MemoryImage kEepromByte = {{0x4200, 0x05}, {0x4201, 0x00}};

struct ChipCase {
    const char* name;
    MemoryImage readBack;
    AreaComparison program;
    AreaComparison configuration;
};

const AreaComparison kProgramMatches{.area = ChipArea::Program, .inReadBack = true};
const AreaComparison kConfigurationMatches{.area = ChipArea::Configuration, .inReadBack = true};

class ChipComparisonTest : public ::testing::TestWithParam<ChipCase> {};

TEST_P(ChipComparisonTest, FindsWhatDiffers)
{
    const ChipCase& test = GetParam();
    const ChipComparison comparison = compareChip(test.readBack, kExpected);
    EXPECT_EQ(comparison.program, test.program);
    EXPECT_EQ(comparison.configuration, test.configuration);
    EXPECT_EQ(comparison.program.matches() && comparison.configuration.matches(),
              test.program.matches() && test.configuration.matches());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChipComparisonTest,
    ::testing::Values(
        ChipCase{"Equal", with(kExpected, kEepromByte), kProgramMatches, kConfigurationMatches},
        ChipCase{"BlankWordsAroundTheFirmwareAreBlankExpected",
                 with(kExpected, words({{0x0003, 0x3FFF}, {0x1FFF, 0x3FFF}})), kProgramMatches, kConfigurationMatches},
        ChipCase{"TheTopTwoBitsAreLeftAside", with(kExpected, words({{0x0001, 0xC08A}, {0x0003, 0xFFFF}})),
                 kProgramMatches, kConfigurationMatches},
        ChipCase{"OneWordDifferent",
                 with(kExpected, words({{0x0002, 0x2806}})),
                 {.area = ChipArea::Program,
                  .inReadBack = true,
                  .differing = 1,
                  .firstAddress = 0x0002,
                  .firstRead = 0x2806,
                  .firstExpected = 0x2805},
                 kConfigurationMatches},
        ChipCase{"TheFirstOfSeveralIsNamed",
                 with(kExpected, words({{0x0001, 0x0000}, {0x0002, 0x0000}, {0x0005, 0x0000}})),
                 {.area = ChipArea::Program,
                  .inReadBack = true,
                  .differing = 3,
                  .firstAddress = 0x0001,
                  .firstRead = 0x0000,
                  .firstExpected = 0x008A},
                 kConfigurationMatches},
        ChipCase{"ABlankWordWhereTheFirmwareHasOne",
                 with(kExpected, words({{0x0000, 0x3FFF}})),
                 {.area = ChipArea::Program,
                  .inReadBack = true,
                  .differing = 1,
                  .firstAddress = 0x0000,
                  .firstRead = kBlankWord,
                  .firstExpected = 0x3000},
                 kConfigurationMatches},
        ChipCase{"AValueWhereTheFirmwareHasNone",
                 with(kExpected, words({{0x0100, 0x0000}})),
                 {.area = ChipArea::Program,
                  .inReadBack = true,
                  .differing = 1,
                  .firstAddress = 0x0100,
                  .firstRead = 0x0000,
                  .firstExpected = std::nullopt},
                 kConfigurationMatches},
        ChipCase{"WordsNotRead",
                 words({{0x0000, 0x3000}, {0x2007, 0x3F21}}),
                 {.area = ChipArea::Program, .inReadBack = true, .unread = 2, .firstUnread = 0x0001},
                 kConfigurationMatches},
        ChipCase{"AWordHalfReadIsNotRead",
                 without(kExpected, 0x0005),
                 {.area = ChipArea::Program, .inReadBack = true, .unread = 1, .firstUnread = 0x0002},
                 kConfigurationMatches},
        ChipCase{"TheConfigurationWordChanged",
                 with(kExpected, words({{0x2007, 0x3F25}})),
                 kProgramMatches,
                 {.area = ChipArea::Configuration,
                  .inReadBack = true,
                  .differing = 1,
                  .firstAddress = 0x2007,
                  .firstRead = 0x3F25,
                  .firstExpected = 0x3F21}},
        ChipCase{"TheConfigurationWordMissingFromTheRead",
                 words({{0x0000, 0x3000}, {0x0001, 0x008A}, {0x0002, 0x2805}}),
                 kProgramMatches,
                 {.area = ChipArea::Configuration}},
        ChipCase{"AnEepromOnlyRead", kEepromByte, {.area = ChipArea::Program}, {.area = ChipArea::Configuration}}),
    [](const ::testing::TestParamInfo<ChipCase>& info) { return std::string(info.param.name); });

TEST(ChipComparison, AConfigurationWordTheFirmwareLacksIsExpectedBlank)
{
    const MemoryImage firmware = words({{0x0000, 0x3000}});
    EXPECT_TRUE(compareChip(words({{0x0000, 0x3000}, {0x2007, 0x3FFF}}), firmware).configuration.matches());
    const AreaComparison read = compareChip(words({{0x0000, 0x3000}, {0x2007, 0x3F21}}), firmware).configuration;
    EXPECT_EQ(read.differing, 1);
    EXPECT_EQ(read.firstExpected, std::nullopt);
}

struct ProgramCase {
    const char* name;
    MemoryImage image;
    bool holdsProgram;
};

class HoldsProgramTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(HoldsProgramTest, TellsAProgramFromAnEepromRead)
{
    EXPECT_EQ(holdsProgram(GetParam().image), GetParam().holdsProgram);
}

MemoryImage eepromAtZero(unsigned bytes)
{
    MemoryImage image;
    for (unsigned address = 0; address < bytes; ++address)
        image[address] = address % 2 ? 0x00 : 0x41;
    return image;
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldsProgramTest,
                         ::testing::Values(ProgramCase{"AFirmware", kExpected, true},
                                           ProgramCase{"AWholeChipRead", with(kExpected, kEepromByte), true},
                                           ProgramCase{"OneWordAtTheTop", words({{0x1FFF, 0x0000}}), true},
                                           ProgramCase{"TheEepromArea", kEepromByte, false},
                                           ProgramCase{"TheConfigurationWordAlone", words({{0x2007, 0x3F21}}), false},
                                           ProgramCase{"AReadBackOfBytes", eepromAtZero(128), false},
                                           ProgramCase{"AReadBackOfWords", eepromAtZero(256), false},
                                           ProgramCase{"MoreThanAReadBack", eepromAtZero(258), true}),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velmora
