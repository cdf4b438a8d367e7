// The EEPROM map: the offsets the alarm firmware reads, and the names that
// messages give each byte.
#include <gtest/gtest.h>

#include "settings/eeprom_layout.h"

namespace velmora::eeprom {
namespace {

TEST(EepromLayout, FieldsSitWhereTheFirmwareReadsThem)
{
    struct Case {
        Field field;
        int offset;
        int end;
    };
    const Case cases[] = {
        {Field::TriggerDelay, 0, 8},      {Field::ArmingDelay, 8, 9},       {Field::SmsDelay, 9, 10},
        {Field::RelayOffDelay, 10, 11},   {Field::ContactMask, 11, 12},     {Field::PurposeMask, 12, 13},
        {Field::AlarmRecipients, 13, 14}, {Field::PowerRecipients, 14, 15}, {Field::Phone, 15, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(layoutOf(c.field).name));
        EXPECT_EQ(layoutOf(c.field).field, c.field);
        EXPECT_EQ(offsetOf(c.field), c.offset);
        EXPECT_EQ(layoutOf(c.field).end(), c.end);
    }
    EXPECT_EQ(kChannelBlockBytes, 13);
    EXPECT_EQ(kSettingsBytes, 125);
}

TEST(EepromLayout, EveryByteHasAName)
{
    struct Case {
        int offset;
        const char* name;
    };
    const Case cases[] = {
        {0, "trigger delay of channel 1"},
        {7, "trigger delay of channel 8"},
        {8, "arming delay"},
        {9, "SMS delay"},
        {10, "relay off delay"},
        {11, "contact mask"},
        {12, "purpose mask"},
        {13, "alarm recipient count"},
        {14, "power recipient count"},
        {15, "phone 1, digit 1"},
        {25, "phone 1, digit 11"},
        {26, "phone 2, digit 1"},
        {124, "phone 10, digit 11"},
        {125, "offset 125"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(byteName(c.offset), c.name) << c.offset;
    EXPECT_EQ(fieldAt(125), nullptr);
    EXPECT_EQ(fieldAt(-1), nullptr);
}

TEST(EepromLayout, MaskWordsForASetAndAClearBit)
{
    EXPECT_EQ(kContactWords.set, "no");
    EXPECT_EQ(kContactWords.clear, "nc");
    EXPECT_EQ(kPurposeWords.set, "tech");
    EXPECT_EQ(kPurposeWords.clear, "guard");
}

} // namespace
} // namespace velmora::eeprom
