// The EEPROM image text (channel block, two counts, ten phone numbers) and
// the image digits formed from it for the HEX records.
#include <gtest/gtest.h>

#include <string>

#include "app/image_digits.h"
#include "channels/channel_block.h"
#include "phones/eeprom_image.h"

namespace velmora {
namespace {

// Thirteen groups of three characters, 39 in all, so the counts start at position 39 and the
// phones at 45, which the tests below use as fixed positions. The closing space is needed because
// the next group is appended directly.
const std::string kDefaultBlock = "14 14 14 14 14 14 14 14 3C 19 78 00 FE ";

// Spelled out by hand rather than through EepromText, so that it can serve as the expected value.
// Its length is 39 + 2 * 3 + 10 * 23 = 275, a phone group being 22 code digits and a space.
std::string defaultImage()
{
    std::string text = kDefaultBlock + "01 01 ";
    for (int i = 0; i < kPhoneCount; ++i)
        text += "3739313630303030303030 ";
    return text;
}

TEST(EepromImageTest, DefaultImageIsTheFullLengthText)
{
    const std::string text = EepromText(ChannelBlock(ChannelSettings{}), PhoneSettings{});
    EXPECT_EQ(text, defaultImage());
    EXPECT_EQ(text.size(), 275u);
    EXPECT_EQ(text.size(), static_cast<std::size_t>(kFullEepromTextLength));
}

TEST(EepromImageTest, CountGroupsAreTwoUpperCaseDigits)
{
    struct Case {
        unsigned count;
        const char* group;
    };
    // Two digits are the minimum width, not a limit: 256 comes out as three digits instead of
    // wrapping to 00.
    const Case cases[] = {{0, "00 "}, {1, "01 "}, {9, "09 "}, {10, "0A "}, {255, "FF "}, {256, "100 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::string out;
        appendCountGroup(out, c.count);
        EXPECT_EQ(out, c.group);
    }
}

TEST(EepromImageTest, CountsFollowTheBlockInOrder)
{
    PhoneSettings phones;
    // The two counts differ so that swapping them would be noticed.
    phones.alarmRecipients = 10;
    phones.powerArmRecipients = 0;
    const std::string text = EepromText(kDefaultBlock, phones);
    EXPECT_EQ(text.substr(39, 6), "0A 00 ");
}

TEST(EepromImageTest, PhoneDigitsBecomeTheirAsciiCodes)
{
    struct Case {
        const char* phone;
        const char* digits;
    };
    // The Windows-1251 literals are split in two because a hex escape takes every hex digit that
    // follows it, so the 1 after C7 would otherwise become part of the escape.
    const Case cases[] = {
        {"79160000000", "3739313630303030303030"},
        {"79101234567", "3739313031323334353637"},
        {"123", "313233"},
        {"", ""},
        {"0", "30"},
        {"9", "39"},
        {"+7916000000", "+37393136303030303030"},
        {"7916000000a", "37393136303030303030a"},
        {"33", "3333"},               // a produced '3' is not encoded again
        {"7 9", "37 39"},             // a typed space stays
        {"\xC7" "1", "\xC7" "31"},    // Windows-1251 letter copied as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        // The leading x shows that the digits are appended and earlier content is kept.
        std::string out = "x";
        appendPhoneDigits(out, c.phone);
        EXPECT_EQ(out, std::string("x") + c.digits);
    }
}

TEST(EepromImageTest, TenDigitsFollowedByALetterGiveA21CharacterGroup)
{
    PhoneSettings phones;
    phones.phones[0] = "7916000000a";
    const std::string text = EepromText(kDefaultBlock, phones);
    // Takes the first phone group up to its closing space: ten digits give 20 characters and the
    // letter adds one, leaving an odd length.
    const std::string group = text.substr(45, text.find(' ', 45) - 45);
    EXPECT_EQ(group, "37393136303030303030a");
    EXPECT_EQ(group.size(), 21u);
}

// An empty phone still writes its separating space, but its 22 code digits are gone. The remaining
// 253 characters include 25 spaces, which leaves 228 digits, or 114 bytes, before the six closing
// zeros. Phones start at offset 15, so after two numbers of 11 bytes the next one starts at 15 +
// 22 = 37.
TEST(EepromImageTest, EmptiedPhoneFieldMovesTheLaterNumbersForward)
{
    PhoneSettings phones;
    phones.phones[2].clear();
    const std::string text = EepromText(kDefaultBlock, phones);

    const std::string number = "3739313630303030303030 ";
    EXPECT_NE(text.find(number + " " + number), std::string::npos) << "two spaces after number 2";
    EXPECT_EQ(text.size(), 275u - 22u);

    const std::string digits = ImageDigits(text);
    ASSERT_EQ(digits.size(), 234u);
    EXPECT_EQ(digits.size() - 6, 2u * 114u) << "114 EEPROM bytes";
    // Number 4 now starts at EEPROM offset 37, where number 3 belongs.
    EXPECT_EQ(digits.substr(2 * 37, 22), "3739313630303030303030");
    EXPECT_EQ(digits.substr(digits.size() - 6), "000000");
}

TEST(EepromImageTest, EditingOnePhoneChangesOnlyItsGroup)
{
    const std::string before = EepromText(kDefaultBlock, PhoneSettings{});
    for (int field = 0; field < kPhoneCount; ++field) {
        SCOPED_TRACE(field + 1);
        PhoneSettings phones;
        // Index 4 is the first 0 of 79160000000. Its code takes characters 8 and 9 of the group,
        // and since 30 and 35 share their first digit, only character 9 changes.
        phones.phones[field][4] = '5';
        const std::string after = EepromText(kDefaultBlock, phones);
        // Stops the test on a length mismatch, as the loop below indexes both texts with the same
        // i.
        ASSERT_EQ(after.size(), before.size());
        const std::size_t groupStart = 45 + 23 * static_cast<std::size_t>(field);
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i == groupStart + 9) // fifth digit's code: "35" instead of "30"
                EXPECT_EQ(after[i], '5');
            else
                EXPECT_EQ(after[i], before[i]) << "at " << i;
        }
    }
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
        {"+37 a\r\n3", "+37a\r\n3000000"},     // other characters stay in place
        {"\xC7 \xE0", "\xC7\xE0" "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ImageDigits(c.text), c.digits);
    }
}

TEST(ImageDigitsTest, DefaultImageGivesThe128ByteTable)
{
    // Each row holds eight EEPROM bytes. The phones begin with the last byte of the second row,
    // offset 15, and the last three bytes, offsets 125 to 127, are the zeros that ImageDigits
    // appends.
    const char* const rows[16] = {
        "14 14 14 14 14 14 14 14", "3C 19 78 00 FE 01 01 37", "39 31 36 30 30 30 30 30",
        "30 30 37 39 31 36 30 30", "30 30 30 30 30 37 39 31", "36 30 30 30 30 30 30 30",
        "37 39 31 36 30 30 30 30", "30 30 30 37 39 31 36 30", "30 30 30 30 30 30 37 39",
        "31 36 30 30 30 30 30 30", "30 37 39 31 36 30 30 30", "30 30 30 30 37 39 31 36",
        "30 30 30 30 30 30 30 37", "39 31 36 30 30 30 30 30", "30 30 37 39 31 36 30 30",
        "30 30 30 30 30 00 00 00",
    };
    const std::string digits = ImageDigits(defaultImage());
    ASSERT_EQ(digits.size(), 256u);
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE("offsets " + std::to_string(8 * row));
        // A row is 16 digits once its spaces are removed. ImageDigits adds its three zero bytes to
        // the row as well, so the expected side needs the same suffix.
        EXPECT_EQ(ImageDigits(rows[row]), digits.substr(16 * row, 16) + "000000");
    }
}

TEST(ImageDigitsTest, FormReplacesEarlierContent)
{
    // Starts longer than the result, so leftover characters would show if the function appended or
    // only overwrote the beginning.
    std::string out(500, 'Z');
    formImageDigits("12 34 ", out);
    EXPECT_EQ(out, "1234000000");
}

} // namespace
} // namespace velmora
