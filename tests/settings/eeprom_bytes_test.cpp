// Settings into the 128 EEPROM bytes: none for settings the EEPROM cannot hold.
#include <gtest/gtest.h>

#include "settings/eeprom_bytes.h"

namespace velmora {
namespace {

TEST(EepromBytes, NoBytesForAPhoneThatIsNotElevenDigits)
{
    for (const char* phone : {"", "7916000000", "791600000000", "7916000000A"}) {
        Configuration configuration;
        configuration.phones.phones[4] = phone;
        EXPECT_FALSE(eepromBytesOf(configuration)) << phone;
    }
}

TEST(EepromBytes, NoBytesForACountThatDoesNotFitItsByte)
{
    Configuration configuration;
    configuration.phones.powerArmRecipients = 256;
    EXPECT_FALSE(eepromBytesOf(configuration));
    configuration.phones.powerArmRecipients = 255;
    EXPECT_EQ(eepromBytesOf(configuration).value()[14], 0xFF);
}

} // namespace
} // namespace velmora
