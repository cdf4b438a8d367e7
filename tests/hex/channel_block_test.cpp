// The 13-byte channel block: byte order, hex form and the two bit masks.
#include <gtest/gtest.h>

#include "hex/image_text.h"
#include "settings/eeprom_bytes.h"
#include "tests/support/image_text_values.h"
#include <array>
#include <functional>
#include <string>

namespace velmora {
namespace {

using testing::ChannelBlock;

// Thirteen groups of two hex digits and a space make 39 characters, as the last group keeps its
// space too. Read from the left, 14h is a delay of 20 for each of the eight channels, then come
// 3Ch = 60, 19h = 25, 78h = 120 and the two masks.
TEST(ChannelBlockTest, DefaultSettingsGiveTheFactoryBlock)
{
    const std::string block = ChannelBlock(ChannelSettings{});
    EXPECT_EQ(block, "14 14 14 14 14 14 14 14 3C 19 78 00 FE ");
    EXPECT_EQ(block.size(), 39u);
}

// Every field lands in its own byte, written as two upper-case digits.
TEST(ChannelBlockTest, EachFieldIsEncodedInItsOwnByte)
{
    struct Field {
        const char* name;
        int byte; // 0-based position in the block
        // A std::function is needed because the trigger delay setters capture their channel
        // number.
        std::function<void(ChannelSettings&, std::uint8_t)> set;
    };
    std::vector<Field> fields;
    // The setters run after this loop has ended, so each one captures its channel by value.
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
    // 7 needs a leading zero, 10 and ABh need upper-case letters, and 0 and 255 are the ends of
    // the byte range.
    const Encoding encodings[] = {{0, "00"}, {7, "07"}, {10, "0A"}, {0xAB, "AB"}, {255, "FF"}};

    const std::string defaults = ChannelBlock(ChannelSettings{});
    for (const Field& field : fields) {
        for (const Encoding& encoding : encodings) {
            SCOPED_TRACE(std::string(field.name) + " byte " + std::to_string(field.byte) + " = " +
                         std::to_string(encoding.value));
            ChannelSettings settings;
            field.set(settings, encoding.value);
            std::string expected = defaults;
            // Groups are three characters wide, so byte 8 starts at character 24. Two digits are
            // replaced and the space stays.
            expected.replace(3 * field.byte, 2, encoding.hex);
            EXPECT_EQ(ChannelBlock(settings), expected);
        }
    }
}

// Channel n stands for 1 shifted left by n - 1, so channel 3 gives 04h and channel 8 gives 80h.
// The purpose defaults leave out channel 1 alone, FFh - 01h = FEh; clearing channel 8 as well
// leaves 7Eh.
TEST(ChannelBlockTest, MaskHasChannelOneInBitZero)
{
    using Checks = std::array<bool, kChannelCount>;
    struct Case {
        const char* name;
        Checks checked;
        std::uint8_t mask;
    };
    const Case cases[] = {
        {"none", {}, 0x00},
        {"channel 3 contact alone", {false, false, true, false, false, false, false, false}, 0x04},
        {"channel 1 alone", {true, false, false, false, false, false, false, false}, 0x01},
        {"channel 8 alone", {false, false, false, false, false, false, false, true}, 0x80},
        {"all eight", {true, true, true, true, true, true, true, true}, 0xFF},
        {"purpose defaults", {false, true, true, true, true, true, true, true}, 0xFE},
        {"purpose defaults, channel 8 cleared", {false, true, true, true, true, true, true, false}, 0x7E},
        {"purpose defaults, channel 1 set", {true, true, true, true, true, true, true, true}, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(maskOf(c.checked), c.mask);
    }
}

TEST(ChannelBlockTest, AppendKeepsWhatIsAlreadyThere)
{
    // Text put in first shows that the block is added at the end and the string is not cleared, so
    // a caller who reuses a string must empty it first.
    std::string out = "xy";
    ChannelSettings settings;
    settings.triggerDelay[7] = 255;
    settings.contactMask = 0x04;
    appendChannelBlock(out, settings);
    EXPECT_EQ(out, "xy14 14 14 14 14 14 14 FF 3C 19 78 04 FE ");
}

} // namespace
} // namespace velmora
