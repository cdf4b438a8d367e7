// The whole update, from a configuration to the eighteen HEX lines and the
// bytes of the saved file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex/eeprom_output.h"
#include "tests/support/default_output.h"
#include "tests/support/image_text_values.h"

namespace velmora {
namespace {

using testing::ImageDigits;

using testing::kDefaultHeader;
using testing::kDefaultImage;
using testing::kDefaultLines;

// The 275 characters hold 25 spaces, which leaves 250 digits; six zeros fill them up to 256, or
// 128 bytes. At 16 digits a record that is 16 data records, and the header and the end record
// bring the lines to eighteen.
TEST(UpdateTest, DefaultConfigurationGivesTheEighteenLines)
{
    const EepromOutput output = update(Configuration{});
    EXPECT_EQ(output.block, "14 14 14 14 14 14 14 14 3C 19 78 00 FE ");
    EXPECT_EQ(output.image, kDefaultImage);
    EXPECT_EQ(output.imageDigits.size(), 256u);
    EXPECT_EQ(output.imageDigits, ImageDigits(kDefaultImage));
    EXPECT_EQ(output.lines.lines(), kDefaultLines);
    EXPECT_EQ(kHeaderLine, kDefaultHeader);
    EXPECT_EQ(static_cast<std::size_t>(kFullHexLineCount), kDefaultLines.size());
}

// Counting the line ends shows that the last line has one as well, 18 for 18 lines. The last 13
// bytes are the 11 characters of the end record and its CR LF.
TEST(UpdateTest, DefaultFileBytes)
{
    const std::string bytes = update(Configuration{}).lines.fileBytes();
    EXPECT_EQ(bytes, testing::fileBytes(kDefaultLines));
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xC7u) << "header in Windows-1251, one byte per letter";
    ASSERT_GE(bytes.size(), 13u);
    EXPECT_EQ(bytes.substr(bytes.size() - 13), ":00000001FF\r\n");
    std::size_t lineEnds = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lineEnds;
    EXPECT_EQ(lineEnds, 18u);
}

TEST(UpdateTest, EditingOneDigitOfPhoneThreeChangesOnlyRecordsFourAndFive)
{
    for (int digit = 0; digit < kPhoneLength; ++digit) {
        SCOPED_TRACE("digit " + std::to_string(digit + 1));
        Configuration config;
        // The digit must really change, so a 5 becomes 6 and anything else becomes 5.
        config.phones.phones[2][digit] = config.phones.phones[2][digit] == '5' ? '6' : '5';
        const EepromOutput output = update(config);
        ASSERT_EQ(output.lines.size(), kDefaultLines.size());
        // Number 3 is EEPROM bytes 37..47: records 4 (32..39) and 5 (40..47).
        const std::size_t changed = 37 + digit < 40 ? 5 : 6; // list index
        // The header is list index 0, so record r is at index r + 1. Digits 1 to 3 are bytes 37 to
        // 39 in record 4, and digits 4 to 11 are bytes 40 to 47 in record 5. The checksum belongs
        // to the same line, so no other line may differ.
        for (std::size_t i = 0; i < kDefaultLines.size(); ++i) {
            if (i == changed)
                EXPECT_NE(output.lines.lines()[i], kDefaultLines[i]) << "line " << i;
            else
                EXPECT_EQ(output.lines.lines()[i], kDefaultLines[i]) << "line " << i;
        }
    }
}

// The full records pin the checksum too. In the first case 7 (37h) becomes 4 (34h), and the
// record's bytes add up to 220h; the low byte 20h taken from 100h gives E0h. The address follows
// from the record number: 4200h + 4 * 10h = 4240h.
TEST(UpdateTest, EditedPhoneThreeDigitLines)
{
    struct Case {
        int digit; // 0-based, in phone 3
        char typed;
        std::size_t line; // list index of the record that changes
        const char* record;
    };
    const Case cases[] = {
        {0, '4', 5, ":1042400030003000300030003000340039003100E0"},  // EEPROM byte 37, record 4
        {5, '4', 6, ":1042500036003000340030003000300030003000D4"},  // byte 42, record 5
        {10, '1', 6, ":1042500036003000300030003000300030003100D7"}, // byte 47, record 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("digit " + std::to_string(c.digit + 1));
        Configuration config;
        config.phones.phones[2][c.digit] = c.typed;
        std::vector<std::string> expected = kDefaultLines;
        expected[c.line] = c.record;
        EXPECT_EQ(update(config).lines.lines(), expected);
    }
}

// Without the 22 digits of number 3, 256 - 22 = 234 digits are left. They fill 14 records of 16
// digits and leave ten for record 14, so 15 records and the header make 16 lines.
TEST(UpdateTest, EmptiedPhoneThreeGivesSixteenLinesWithoutEndRecord)
{
    Configuration config;
    config.phones.phones[2].clear();
    const EepromOutput output = update(config);
    EXPECT_EQ(output.imageDigits.size(), 234u);
    const std::vector<std::string>& lines = output.lines.lines();
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], kDefaultHeader);
    // Records 0..3 carry bytes before number 3 and are unchanged.
    for (std::size_t i = 1; i <= 4; ++i)
        EXPECT_EQ(lines[i], kDefaultLines[i]) << "line " << i;
    // Record 14 carries the last ten characters, "3030" and the "000000"
    // appended, each pair followed by "00"; 10h + 42h + E0h + 30h + 30h is
    // 192h: checksum 6Eh.
    EXPECT_EQ(lines[15],
              std::string(":1042E000") + "3000" + "3000" + "0000" + "0000" + "0000" + "00" + "00" + "00" + "6E");
}

// An update into an output that held other results gives exactly what a
// fresh update gives.
TEST(UpdateTest, ReusedOutputMatchesAFreshOne)
{
    // The configurations differ in length as well as content: number 3 emptied, a sign that gives
    // an odd count of digits, phones of one digit, and a typed space. Shorter results follow
    // longer ones, so text left over from the update before would show.
    std::vector<Configuration> configs(6);
    configs[1].phones.phones[2].clear();
    configs[2].phones.phones[0] = "+7916000000";
    configs[3].channels.triggerDelay[0] = 255;
    configs[3].channels.contactMask = 0x04;
    configs[3].phones.alarmRecipients = 10;
    configs[3].phones.powerArmRecipients = 0;
    for (std::string& phone : configs[4].phones.phones)
        phone = "1";
    configs[5].phones.phones[9] = "79 60000000";

    // Declared outside both loops, since keeping the earlier results in it is the point of the
    // test.
    EepromOutput reused;
    // The second round is needed for the first configuration, which meets an empty output in round
    // 0 and the results of the last configuration in round 1.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t c = 0; c < configs.size(); ++c) {
            SCOPED_TRACE("configuration " + std::to_string(c) + ", round " + std::to_string(round));
            update(configs[c], reused);
            const EepromOutput fresh = update(configs[c]);
            EXPECT_EQ(reused.block, fresh.block);
            EXPECT_EQ(reused.image, fresh.image);
            EXPECT_EQ(reused.imageDigits, fresh.imageDigits);
            // The digits are also compared with those the test helper derives from the image text,
            // so this does not rest only on two calls of update() agreeing.
            EXPECT_EQ(reused.imageDigits, ImageDigits(fresh.image));
            EXPECT_EQ(reused.lines.lines(), fresh.lines.lines());
        }
    }
}

} // namespace
} // namespace velmora
