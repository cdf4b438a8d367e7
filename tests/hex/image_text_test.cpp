// The EEPROM code as text: the channel block, the image text the code view
// shows, and the image digits the record generator reads.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "hex/image_text.h"
#include "tests/support/default_output.h"
#include "tests/support/image_text_values.h"

namespace velmora {
namespace {

using testing::ChannelBlock;
using testing::EepromText;
using testing::ImageDigits;

// The 13-byte channel block: byte order and hex form.

TEST(ChannelBlockTest, DefaultSettingsGiveTheFactoryBlock)
{
    // Each byte is two hex digits and a space, so the 13 bytes make 39 characters and the last
    // space belongs to the block. In decimal the defaults are eight trigger delays of 20, then 60,
    // 25 and 120, and the masks 0 and 254.
    const std::string block = ChannelBlock(ChannelSettings{});
    EXPECT_EQ(block, "14 14 14 14 14 14 14 14 3C 19 78 00 FE ");
}

TEST(ChannelBlockTest, SmallestAndLargestValuesKeepTwoDigitsAByte)
{
    // Zero needs its leading digit: a byte written as "0 " would move every later byte one
    // character forward.
    ChannelSettings zeros;
    zeros.triggerDelay.fill(0);
    zeros.armingDelay = zeros.smsDelay = zeros.relayOffDelay = zeros.contactMask = zeros.purposeMask = 0;
    EXPECT_EQ(ChannelBlock(zeros), "00 00 00 00 00 00 00 00 00 00 00 00 00 ");
    ChannelSettings ones;
    ones.triggerDelay.fill(0xFF);
    ones.armingDelay = ones.smsDelay = ones.relayOffDelay = ones.contactMask = ones.purposeMask = 0xFF;
    EXPECT_EQ(ChannelBlock(ones), "FF FF FF FF FF FF FF FF FF FF FF FF FF ");
}

// Every field lands in its own byte, written as two upper-case digits.
TEST(ChannelBlockTest, EachFieldIsEncodedInItsOwnByte)
{
    struct Field {
        const char* name;
        int byte; // 0-based position in the block
        std::function<void(ChannelSettings&, std::uint8_t)> set;
    };
    std::vector<Field> fields;
    // The channel number is captured by value because the setter runs after this loop has ended,
    // when a reference to the loop variable would dangle.
    for (int channel = 0; channel < kChannelCount; ++channel)
        fields.push_back(
            {"trigger delay", channel, [channel](ChannelSettings& s, std::uint8_t v) { s.triggerDelay[channel] = v; }});
    fields.push_back({"arming delay", 8, [](ChannelSettings& s, std::uint8_t v) { s.armingDelay = v; }});
    fields.push_back({"sms delay", 9, [](ChannelSettings& s, std::uint8_t v) { s.smsDelay = v; }});
    fields.push_back({"relay off", 10, [](ChannelSettings& s, std::uint8_t v) { s.relayOffDelay = v; }});
    fields.push_back({"contact mask", 11, [](ChannelSettings& s, std::uint8_t v) { s.contactMask = v; }});
    fields.push_back({"purpose mask", 12, [](ChannelSettings& s, std::uint8_t v) { s.purposeMask = v; }});

    struct Encoding {
        std::uint8_t value;
        const char* hex;
    };
    // 7 needs a leading zero, 10 is the first value with a letter digit, and 255 fills both
    // digits.
    const Encoding encodings[] = {{0, "00"}, {7, "07"}, {10, "0A"}, {0xAB, "AB"}, {255, "FF"}};

    // Expected texts start from the defaults with one byte replaced, so a field that also disturbs
    // another byte fails the comparison.
    const std::string defaults = ChannelBlock(ChannelSettings{});
    for (const Field& field : fields) {
        for (const Encoding& encoding : encodings) {
            SCOPED_TRACE(std::string(field.name) + " byte " + std::to_string(field.byte) + " = " +
                         std::to_string(encoding.value));
            // Fresh settings for each value keep the previous field's change out of this
            // comparison.
            ChannelSettings settings;
            field.set(settings, encoding.value);
            std::string expected = defaults;
            // Byte n starts at character 3 * n. The purpose mask, byte 12, is at characters 36 and
            // 37, and the space at 38 stays.
            expected.replace(3 * field.byte, 2, encoding.hex);
            EXPECT_EQ(ChannelBlock(settings), expected);
        }
    }
}

TEST(ChannelBlockTest, AppendKeepsWhatIsAlreadyThere)
{
    // The text is not empty beforehand, so a function that assigned instead of appending would
    // lose "xy". Index 7 is the eighth and last trigger delay.
    std::string out = "xy";
    ChannelSettings settings;
    settings.triggerDelay[7] = 255;
    settings.contactMask = 0x04;
    appendChannelBlock(out, settings);
    EXPECT_EQ(out, "xy14 14 14 14 14 14 14 FF 3C 19 78 04 FE ");
}

// The EEPROM image text: channel block, two counts, ten phone numbers.

const std::string kDefaultBlock = "14 14 14 14 14 14 14 14 3C 19 78 00 FE ";

TEST(EepromImageTest, DefaultImageIsTheFullLengthText)
{
    const std::string text = EepromText(ChannelBlock(ChannelSettings{}), PhoneSettings{});
    EXPECT_EQ(text, testing::kDefaultImage);
    // 13 channel groups and 2 count groups of three characters, ten numbers of 22 digits and a space.
    EXPECT_EQ(kFullEepromTextLength, 13 * 3 + 2 * 3 + 10 * 23);
    // 39 + 6 + 230 = 275 characters. Fixed offsets in the tests below rest on this layout.
    EXPECT_EQ(text.size(), static_cast<std::size_t>(kFullEepromTextLength));
}

TEST(EepromImageTest, CountGroupsAreTwoUpperCaseDigits)
{
    struct Case {
        unsigned count;
        const char* group;
    };
    // Two digits are the minimum width, not a limit: 256 gives three digits and is neither cut nor
    // refused. A count above 255 therefore shifts the phone numbers after it by a character.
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
    phones.alarmRecipients = 10;
    phones.powerArmRecipients = 0;
    const std::string text = EepromText(kDefaultBlock, phones);
    // The block takes characters 0 to 38, so the alarm count starts at 39 and the power/arming
    // count at 42.
    EXPECT_EQ(text.substr(39, 6), "0A 00 ");
}

TEST(EepromImageTest, PhoneDigitsBecomeTheirAsciiCodes)
{
    struct Case {
        const char* phone;
        const char* digits;
    };
    // A digit d becomes '3' followed by d, and other characters are copied unchanged. The result
    // has two characters for each digit and one for anything else, so its length depends on what
    // was typed.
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
        // The leading "x" shows that the codes are appended to the text and do not replace it.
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
    // Number 1 starts at 45, after 39 characters of block and 6 of counts. The search begins
    // there, so it finds the space that ends this number and not one inside the block.
    const std::string group = text.substr(45, text.find(' ', 45) - 45);
    EXPECT_EQ(group, "37393136303030303030a");
    // Number 2 follows after one space, and the text is one character shorter.
    EXPECT_EQ(text.substr(45 + 21, 24), " 3739313630303030303030 ");
    // Ten digits give 20 characters and the letter one, 21 instead of 22, so 275 becomes 274.
    EXPECT_EQ(text.size(), 274u);
}

TEST(EepromImageTest, EmptiedPhoneFieldMovesTheLaterNumbersForward)
{
    PhoneSettings phones;
    // Index 2 is number 3. Clearing it removes its digits but not the space that ends its group.
    phones.phones[2].clear();
    const std::string text = EepromText(kDefaultBlock, phones);

    const std::string number = "3739313630303030303030 ";
    // The first space ends number 2 and the second is all that is left of number 3.
    EXPECT_NE(text.find(number + " " + number), std::string::npos) << "two spaces after number 2";
    EXPECT_EQ(text.size(), 275u - 22u);
}

TEST(EepromImageTest, EditingOnePhoneChangesOnlyItsGroup)
{
    const std::string before = EepromText(kDefaultBlock, PhoneSettings{});
    for (int field = 0; field < kPhoneCount; ++field) {
        SCOPED_TRACE(field + 1);
        PhoneSettings phones;
        // Index 4 is the fifth digit, a '0' in the default number, so the edit really changes the
        // text.
        phones.phones[field][4] = '5';
        const std::string after = EepromText(kDefaultBlock, phones);
        // The loop below reads both texts with one index, so equal length has to be certain first.
        ASSERT_EQ(after.size(), before.size());
        // A full group is 23 characters: number 1 starts at 45 and number 10 at 45 + 207 = 252.
        const std::size_t groupStart = 45 + 23 * static_cast<std::size_t>(field);
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (i == groupStart + 9) // fifth digit's code: "35" instead of "30"
                EXPECT_EQ(after[i], '5');
            else
                EXPECT_EQ(after[i], before[i]) << "at " << i;
        }
    }
}

// The image digits formed from the EEPROM image text for the HEX records:
// spaces removed, three zero bytes appended.

TEST(ImageDigitsTest, EmptiedPhoneFieldMovesTheLaterNumbersForward)
{
    PhoneSettings phones;
    phones.phones[2].clear();
    const std::string digits = ImageDigits(EepromText("14 14 14 14 14 14 14 14 3C 19 78 00 FE ", phones));
    // The text has 275 - 22 = 253 characters. Without its 25 spaces 228 digits remain, and the
    // three zero bytes add 6.
    ASSERT_EQ(digits.size(), 234u);
    // 114 EEPROM bytes: the block, the counts and nine numbers; number 4
    // now starts at EEPROM offset 37, where number 3 belongs.
    std::string expected =
        "14141414141414143C197800FE"
        "0101";
    for (int number = 0; number < 9; ++number)
        expected += "3739313630303030303030";
    EXPECT_EQ(digits, expected + "000000");
    // Offset 37 is 15 + 2 * 11, just after two numbers, and each byte takes two digits, hence
    // character 74.
    EXPECT_EQ(digits.substr(2 * 37, 22), "3739313630303030303030");
}

TEST(ImageDigitsTest, RemovesOnlySpacesAndAppendsThreeZeroBytes)
{
    struct Case {
        const char* text;
        const char* digits;
    };
    // The text is not checked for hex digits or for an even count: "AB" and "+37 a" are treated
    // alike, and even an empty text gets the zero bytes.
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
    // 275 characters less 25 spaces are 250 digits, and the appended 6 make 256, two for each of
    // 128 bytes.
    ASSERT_EQ(digits.size(), 256u);
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE("offsets " + std::to_string(8 * row));
        // Converting a single row appends the zero bytes too, so the expected side adds them to
        // its 16 digits. The zeros that end the last row are the table's own.
        EXPECT_EQ(ImageDigits(rows[row]), digits.substr(16 * row, 16) + "000000");
    }
}

TEST(ImageDigitsTest, FormReplacesEarlierContent)
{
    // The old text is longer than the result, so leftovers would show if only its beginning were
    // overwritten. Unlike the append functions, this one discards what it is given.
    std::string out(500, 'Z');
    formImageDigits("12 34 ", out);
    EXPECT_EQ(out, "1234000000");
}

} // namespace
} // namespace velmora
