// The EEPROM map: the offsets the alarm firmware reads, and the names that
// messages give each byte.
#include <gtest/gtest.h>

#include "settings/eeprom_bytes.h"
#include "settings/eeprom_layout.h"
#include "tool/problem_words.h"

namespace velmora::eeprom {
namespace {

using velmora::Configuration;
using velmora::EepromBytes;
using velmora::eepromBytesOf;

// Where the firmware reads each setting, from its EEPROM map, checked where
// the bytes are written: changing one setting changes exactly the bytes from
// `offset` up to `end`, and the layout says the same.
TEST(EepromLayout, FieldsSitWhereTheFirmwareReadsThem)
{
    using Change = void (*)(Configuration&);
    struct Case {
        Setting field;
        const char* name;
        int offset;
        int end;
        Change change; // every byte of the field away from its default
    };
    const Case cases[] = {
        {Setting::TriggerDelay, "trigger delay", 0, 8, [](Configuration& c) { c.channels.triggerDelay.fill(1); }},
        {Setting::ArmingDelay, "arming delay", 8, 9, [](Configuration& c) { c.channels.armingDelay = 61; }},
        {Setting::SmsDelay, "SMS delay", 9, 10, [](Configuration& c) { c.channels.smsDelay = 26; }},
        {Setting::RelayOffDelay, "relay off delay", 10, 11, [](Configuration& c) { c.channels.relayOffDelay = 121; }},
        {Setting::Contact, "contact mask", 11, 12, [](Configuration& c) { c.channels.contactMask = 0xFF; }},
        {Setting::Purpose, "purpose mask", 12, 13, [](Configuration& c) { c.channels.purposeMask = 0x01; }},
        {Setting::AlarmRecipients, "alarm recipient count", 13, 14,
         [](Configuration& c) { c.phones.alarmRecipients = 2; }},
        {Setting::PowerRecipients, "power recipient count", 14, 15,
         [](Configuration& c) { c.phones.powerArmRecipients = 2; }},
        // Every digit differs from the default 79160000000's.
        {Setting::Phone, "phone", 15, 125, [](Configuration& c) { c.phones.phones.fill("12345678912"); }},
    };
    const EepromBytes defaults = eepromBytesOf(Configuration{}).value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layoutOf(c.field).setting, c.field);
        EXPECT_EQ(layoutOf(c.field).englishByteName, c.name);
        EXPECT_EQ(offsetOf(c.field), c.offset);
        EXPECT_EQ(layoutOf(c.field).end(), c.end);
        Configuration changed;
        c.change(changed);
        const EepromBytes bytes = eepromBytesOf(changed).value();
        for (int offset = 0; offset < kAreaBytes; ++offset) {
            const bool inField = offset >= c.offset && offset < c.end;
            EXPECT_EQ(bytes[offset] != defaults[offset], inField) << "offset " << offset;
        }
    }
    EXPECT_EQ(kChannelBlockBytes, 13);
    EXPECT_EQ(kSettingsBytes, 125);
    EXPECT_EQ(kAreaBytes, 128);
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
        EXPECT_EQ(tool::byteName(c.offset), c.name) << c.offset;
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
