// The image digits formed from the EEPROM image text for the HEX records:
// spaces removed, three zero bytes appended.
#include <gtest/gtest.h>

#include <string>

#include "hex/image_text.h"
#include "tests/support/default_output.h"
#include "tests/support/image_text_values.h"

namespace velmora {
namespace {

using testing::EepromText;
using testing::ImageDigits;

TEST(ImageDigitsTest, EmptiedPhoneFieldMovesTheLaterNumbersForward)
{
    PhoneSettings phones;
    phones.phones[2].clear();
    const std::string digits = ImageDigits(EepromText("14 14 14 14 14 14 14 14 3C 19 78 00 FE ", phones));
    ASSERT_EQ(digits.size(), 234u);
    EXPECT_EQ(digits.size() - 6, 2u * 114u) << "114 EEPROM bytes";
    // Number 4 now starts at EEPROM offset 37, where number 3 belongs.
    EXPECT_EQ(digits.substr(2 * 37, 22), "3739313630303030303030");
    EXPECT_EQ(digits.substr(digits.size() - 6), "000000");
}

TEST(ImageDigitsTest, RemovesOnlySpacesAndAppendsThreeZeroBytes)
{
    struct Case {
        const char* text;
        const char* digits;
    };
    const Case cases[] = {
        {"14 14 14 14 ", "14141414000000"},
        {"", "000000"},
        {"   ", "000000"},
        {"AB", "AB000000"},
        {"37 39  31 ", "373931000000"},
        {"+37 a\r\n3", "+37a\r\n3000000"}, // other characters stay in place
        {"\xC7 \xE0",
         "\xC7\xE0"
         "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ImageDigits(c.text), c.digits);
    }
}

TEST(ImageDigitsTest, DefaultImageGivesThe128ByteTable)
{
    const char* const rows[16] = {
        "14 14 14 14 14 14 14 14", "3C 19 78 00 FE 01 01 37", "39 31 36 30 30 30 30 30", "30 30 37 39 31 36 30 30",
        "30 30 30 30 30 37 39 31", "36 30 30 30 30 30 30 30", "37 39 31 36 30 30 30 30", "30 30 30 37 39 31 36 30",
        "30 30 30 30 30 30 37 39", "31 36 30 30 30 30 30 30", "30 37 39 31 36 30 30 30", "30 30 30 30 37 39 31 36",
        "30 30 30 30 30 30 30 37", "39 31 36 30 30 30 30 30", "30 30 37 39 31 36 30 30", "30 30 30 30 30 00 00 00",
    };
    const std::string digits = ImageDigits(testing::kDefaultImage);
    ASSERT_EQ(digits.size(), 256u);
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE("offsets " + std::to_string(8 * row));
        EXPECT_EQ(ImageDigits(rows[row]), digits.substr(16 * row, 16) + "000000");
    }
}

TEST(ImageDigitsTest, FormReplacesEarlierContent)
{
    std::string out(500, 'Z');
    formImageDigits("12 34 ", out);
    EXPECT_EQ(out, "1234000000");
}

} // namespace
} // namespace velmora
