// Settings into the 128 EEPROM bytes, none for settings the EEPROM cannot
// hold; the mask of eight check states.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "settings/eeprom_bytes.h"

namespace velmora {
namespace {

// Covers an empty phone, one digit too few, one too many, and the right length with a letter in
// it. Field 5 is the one changed, so the check has to reach past the first phone.
TEST(EepromBytes, NoBytesForAPhoneThatIsNotElevenDigits)
{
    for (const char* phone : {"", "7916000000", "791600000000", "7916000000A"}) {
        Configuration configuration;
        configuration.phones.phones[4] = phone;
        EXPECT_FALSE(eepromBytesOf(configuration)) << phone;
    }
}

// The limit tested is what one byte can hold, not the number of phones: 255 is still written, as
// FFh at offset 14, while 256 yields no bytes at all rather than a wrapped 00h.
TEST(EepromBytes, NoBytesForACountThatDoesNotFitItsByte)
{
    Configuration configuration;
    configuration.phones.powerArmRecipients = 256;
    EXPECT_FALSE(eepromBytesOf(configuration));
    configuration.phones.powerArmRecipients = 255;
    EXPECT_EQ(eepromBytesOf(configuration).value()[14], 0xFF);
}

// Array index i goes to bit i, so channel 3 alone, index 2, gives 04h. Clearing channel 8 in the
// purpose defaults takes 80h from FEh and leaves 7Eh.
TEST(EepromBytes, MaskHasChannelOneInBitZero)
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

} // namespace
} // namespace velmora
