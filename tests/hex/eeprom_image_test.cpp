// The EEPROM image text: channel block, two counts, ten phone numbers.
#include <gtest/gtest.h>

#include <string>

#include "hex/image_text.h"
#include "tests/support/default_output.h"
#include "tests/support/image_text_values.h"

namespace velmora {
namespace {

using testing::ChannelBlock;
using testing::EepromText;

// Written out by hand so that the tests of counts and phones do not depend on how the channel
// block is encoded.
const std::string kDefaultBlock = "14 14 14 14 14 14 14 14 3C 19 78 00 FE ";

// The block takes 39 characters, the two counts 6, and ten phones of 11 digits take 23 each with
// their space: 39 + 6 + 230 = 275.
TEST(EepromImageTest, DefaultImageIsTheFullLengthText)
{
    const std::string text = EepromText(ChannelBlock(ChannelSettings{}), PhoneSettings{});
    EXPECT_EQ(text, testing::kDefaultImage);
    EXPECT_EQ(text.size(), 275u);
    EXPECT_EQ(text.size(), static_cast<std::size_t>(kFullEepromTextLength));
}

// Two digits are a minimum width and not a limit: 256 gives three digits, and is neither cut to
// "00" nor refused.
TEST(EepromImageTest, CountGroupsAreTwoUpperCaseDigits)
{
    struct Case {
        unsigned count;
        const char* group;
    };
    const Case cases[] = {{0, "00 "}, {1, "01 "}, {9, "09 "}, {10, "0A "}, {255, "FF "}, {256, "100 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::string out;
        appendCountGroup(out, c.count);
        EXPECT_EQ(out, c.group);
    }
}

// The counts start at character 39, right after the block. Unequal values, 10 and 0, would show
// the two being swapped.
TEST(EepromImageTest, CountsFollowTheBlockInOrder)
{
    PhoneSettings phones;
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
    // Only the characters 0 to 9 are turned into codes; others are copied as one character, so a
    // phone's group can have an odd length. The Windows-1251 strings are split in two because a
    // hex escape takes in all hex digits that follow it, and "\xC71" would be read as one escape.
    const Case cases[] = {
        {"79160000000", "3739313630303030303030"},
        {"79101234567", "3739313031323334353637"},
        {"123", "313233"},
        {"", ""},
        {"0", "30"},
        {"9", "39"},
        {"+7916000000", "+37393136303030303030"},
        {"7916000000a", "37393136303030303030a"},
        {"33", "3333"},   // a produced '3' is not encoded again
        {"7 9", "37 39"}, // a typed space stays
        // clang-format off
        {"\xC7" "1", "\xC7" "31"}, // Windows-1251 letter copied as it is
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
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
    // Phone 1 starts at character 45, after the block and the counts, and its group runs up to the
    // next space.
    const std::string group = text.substr(45, text.find(' ', 45) - 45);
    EXPECT_EQ(group, "37393136303030303030a");
    EXPECT_EQ(group.size(), 21u);
}

// An emptied phone leaves no filler: its 22 digits go and its closing space stays. Every later
// number therefore moves 22 characters towards the start, and its EEPROM bytes move by 11.
TEST(EepromImageTest, EmptiedPhoneFieldMovesTheLaterNumbersForward)
{
    PhoneSettings phones;
    phones.phones[2].clear();
    const std::string text = EepromText(kDefaultBlock, phones);

    const std::string number = "3739313630303030303030 ";
    EXPECT_NE(text.find(number + " " + number), std::string::npos) << "two spaces after number 2";
    EXPECT_EQ(text.size(), 275u - 22u);
}

TEST(EepromImageTest, EditingOnePhoneChangesOnlyItsGroup)
{
    const std::string before = EepromText(kDefaultBlock, PhoneSettings{});
    for (int field = 0; field < kPhoneCount; ++field) {
        SCOPED_TRACE(field + 1);
        PhoneSettings phones;
        phones.phones[field][4] = '5';
        const std::string after = EepromText(kDefaultBlock, phones);
        ASSERT_EQ(after.size(), before.size());
        // Each group is 22 digits and a space. The fifth digit's code is at characters 8 and 9 of
        // the group, and only the second of them changes, as every digit code starts with 3.
        const std::size_t groupStart = 45 + 23 * static_cast<std::size_t>(field);
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i == groupStart + 9) // fifth digit's code: "35" instead of "30"
                EXPECT_EQ(after[i], '5');
            else
                EXPECT_EQ(after[i], before[i]) << "at " << i;
        }
    }
}

} // namespace
} // namespace velmora
