// The settings options of velmora-eeprom: one option's value applied to
// the settings.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tool/expect_contains.h"
#include "tool/setting_options.h"

namespace {

using velmora::Configuration;
using velmora::testing::expectContainsAll;
using velmora::tool::applySetting;
using velmora::tool::SettingOption;
using velmora::tool::settingOptions;
using velmora::tool::settingTakenAs;

using Change = void (*)(Configuration&);

// --- the option table --------------------------------------------------------

struct ListedOption {
    const char* name;
    const char* valueForm;
    const char* help;
};

TEST(SettingOptions, ListEveryOptionWithItsValueFormAndHelpInOrder)
{
    // Built from the EEPROM layout table and the default settings; the help shows them as written here.
    const ListedOption expected[] = {
        {"--delay", "CH=V",
         "Trigger delay of channel CH (1 to 8): V tenths of a second, 0 to 255 (default 20, i.e. 2 s)"},
        {"--arming-delay", "V", "Arming delay: V seconds, 0 to 255 (default 60)"},
        {"--sms-delay", "V", "Delay before an SMS is sent: V seconds, 0 to 255 (default 25)"},
        {"--relay-off-delay", "V", "Time until the alarm relay switches off: V seconds, 0 to 255 (default 120)"},
        {"--contact", "CH=nc|no",
         "Normal state of the contact of channel CH (1 to 8): nc = normally closed, no = normally open "
         "(default nc on every channel)"},
        {"--purpose", "CH=tech|guard",
         "Purpose of channel CH (1 to 8): tech = technological, guard = guard (default guard on channel 1, "
         "tech on channels 2 to 8)"},
        {"--phone", "N=NUMBER",
         "SMS recipient number N (1 to 10): exactly 11 digits with the country code, e.g. 79101234567; a written "
         "form such as \"+7 (910) 123-45-67\" is taken without its spaces, brackets, dashes and leading '+' "
         "(default 79160000000 for all ten)"},
        {"--alarm-recipients", "V",
         "How many numbers, from number 1 on, receive the SMS about triggered alarm channels: 0 to 10 (default 1)"},
        {"--power-recipients", "V",
         "How many numbers, from number 1 on, receive the SMS about loss of external power and about arming and "
         "disarming: 0 to 10 (default 1)"},
    };
    const std::vector<SettingOption>& options = settingOptions();
    ASSERT_EQ(options.size(), std::size(expected));
    for (std::size_t index = 0; index < options.size(); ++index) {
        SCOPED_TRACE(expected[index].name);
        EXPECT_EQ(options[index].name, expected[index].name);
        EXPECT_EQ(options[index].valueForm, expected[index].valueForm);
        EXPECT_EQ(options[index].help, expected[index].help);
    }
}

// --- one settings option ----------------------------------------------------

struct GoodSetting {
    const char* option;
    const char* value;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Change change; // what the option must do to the defaults, and nothing else
};

// Each case starts from two default configurations. The option is applied to one and the change is
// written directly into the other, so comparing them whole also catches a side effect on an
// unrelated setting.
TEST(ApplySetting, ChangesExactlyTheNamedValue)
{
    // Options count channels and phones from 1, the arrays from 0, so 8=0 lands in
    // triggerDelay[7]. Leading zeros stay decimal: 010 is 10, not octal 8. In the masks channel n
    // is bit n-1, set for no and for tech. Purposes start at 0xFE, with channel 1 as guard;
    // 4=guard clears 0x08 and leaves 0xF6, and 8=guard clears 0x80 and leaves 0x7E. 3=nc repeats
    // the default and so changes nothing.
    const GoodSetting cases[] = {
        {"--delay", "1=255", [](Configuration& c) { c.channels.triggerDelay[0] = 255; }},
        {"--delay", "8=0", [](Configuration& c) { c.channels.triggerDelay[7] = 0; }},
        {"--delay", "3=007", [](Configuration& c) { c.channels.triggerDelay[2] = 7; }},
        {"--delay", "05=10", [](Configuration& c) { c.channels.triggerDelay[4] = 10; }},
        {"--arming-delay", "0", [](Configuration& c) { c.channels.armingDelay = 0; }},
        {"--arming-delay", "255", [](Configuration& c) { c.channels.armingDelay = 255; }},
        {"--sms-delay", "1", [](Configuration& c) { c.channels.smsDelay = 1; }},
        {"--relay-off-delay", "200", [](Configuration& c) { c.channels.relayOffDelay = 200; }},
        {"--contact", "1=no", [](Configuration& c) { c.channels.contactMask = 0x01; }},
        {"--contact", "8=no", [](Configuration& c) { c.channels.contactMask = 0x80; }},
        {"--contact", "3=nc", [](Configuration&) {}},
        {"--purpose", "1=tech", [](Configuration& c) { c.channels.purposeMask = 0xFF; }},
        {"--purpose", "8=guard", [](Configuration& c) { c.channels.purposeMask = 0x7E; }},
        {"--purpose", "4=guard", [](Configuration& c) { c.channels.purposeMask = 0xF6; }},
        {"--phone", "1=79101234567", [](Configuration& c) { c.phones.phones[0] = "79101234567"; }},
        {"--phone", "10=00000000000", [](Configuration& c) { c.phones.phones[9] = "00000000000"; }},
        {"--alarm-recipients", "10", [](Configuration& c) { c.phones.alarmRecipients = 10; }},
        {"--alarm-recipients", "0", [](Configuration& c) { c.phones.alarmRecipients = 0; }},
        {"--power-recipients", "010", [](Configuration& c) { c.phones.powerArmRecipients = 10; }},
    };
    for (const GoodSetting& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        Configuration actual;
        Configuration expected;
        c.change(expected);
        // An empty optional means the value was accepted; a refusal returns the message instead.
        EXPECT_EQ(applySetting(actual, c.option, c.value), std::nullopt);
        EXPECT_EQ(actual, expected);
    }
}

// Starts from masks that differ from the defaults, so an option that rebuilt the mask from the
// defaults, or overwrote it instead of changing one bit, would be noticed.
TEST(ApplySetting, MasksKeepTheOtherChannelsBits)
{
    Configuration configuration;
    configuration.channels.contactMask = 0xFF;
    // Channel 5 is bit 4, or 0x10: clearing it in 0xFF gives 0xEF, and setting it again restores
    // 0xFF.
    ASSERT_EQ(applySetting(configuration, "--contact", "5=nc"), std::nullopt);
    EXPECT_EQ(configuration.channels.contactMask, 0xEF);
    ASSERT_EQ(applySetting(configuration, "--contact", "5=no"), std::nullopt);
    EXPECT_EQ(configuration.channels.contactMask, 0xFF);

    // The opposite start, with no bit set: tech on channel 6 may add bit 5, 0x20, and nothing
    // more.
    configuration.channels.purposeMask = 0x00;
    ASSERT_EQ(applySetting(configuration, "--purpose", "6=tech"), std::nullopt);
    EXPECT_EQ(configuration.channels.purposeMask, 0x20);
}

struct BadSetting {
    const char* option;
    std::string value;
    // Pieces the message must contain, in no particular order; the wording between them is left
    // open.
    std::vector<std::string> fragments;
};

TEST(ApplySetting, RefusesBadValuesWithOneLineNamingTheOptionAndWhatItTakes)
{
    const BadSetting cases[] = {
        {"--delay", "9=10", {"--delay 9=10: channel must be 1 to 8"}},
        {"--delay", "0=10", {"channel must be 1 to 8"}},
        {"--delay", "=10", {"channel must be 1 to 8"}},
        {"--delay", "x=10", {"channel must be 1 to 8"}},
        {"--delay", "1=256", {"--delay 1=256: ", "0 to 255 tenths of a second"}},
        {"--delay", "1=-1", {"plain decimal digits", "0 to 255"}},
        {"--delay", "1=", {"0 to 255"}},
        {"--delay", "1=0x14", {"0 to 255"}},
        {"--delay", "1=2=3", {"0 to 255"}},
        {"--delay", "15", {"--delay 15: ", "CH=V", "1 to 8", "0 to 255"}},
        {"--delay", "", {"--delay \"\": ", "CH=V"}},
        {"--arming-delay", "256", {"--arming-delay 256: ", "0 to 255 seconds"}},
        {"--arming-delay", " 60", {"--arming-delay \" 60\": ", "0 to 255 seconds"}},
        {"--sms-delay", "+25", {"--sms-delay +25: ", "0 to 255 seconds"}},
        {"--relay-off-delay", "99999999999999999999", {"--relay-off-delay ", "0 to 255 seconds"}},
        {"--relay-off-delay", "", {"--relay-off-delay \"\": "}},
        {"--contact", "3=NO", {"--contact 3=NO: ", "nc", "no"}},
        {"--contact", "3=open", {"nc (normally closed) or no (normally open)"}},
        {"--contact", "9=no", {"channel must be 1 to 8"}},
        {"--contact", "no", {"CH=nc", "CH=no"}},
        {"--purpose", "2=alarm", {"--purpose 2=alarm: ", "tech", "guard"}},
        {"--purpose", "0=tech", {"channel must be 1 to 8"}},
        {"--phone", "11=79101234567", {"--phone 11=79101234567: ", "1 to 10"}},
        {"--phone", "0=79101234567", {"1 to 10"}},
        {"--phone", "1=7910123456", {"--phone 1=7910123456: ", "phone 1", "10 digits", "exactly 11 digits"}},
        {"--phone", "2=791012345678", {"phone 2", "12 digits", "exactly 11 digits"}},
        {"--phone", "3=", {"phone 3 is empty"}},
        // Still refused once cleaned: the check speaks of the number as taken.
        {"--phone",
         "4=+7910123456",
         {"--phone 4=+7910123456: phone 4 has only 10 digits; it needs exactly 11 digits, e.g. 79101234567 (taken as "
          "7910123456: spaces, brackets, dashes and a leading '+' are left out)"}},
        {"--phone",
         "5=7910 23456a",
         {"--phone \"5=7910 23456a\": ", "not a digit at position 10 ('a')", "(taken as 791023456a: "}},
        {"--phone", "6=7+9101234567", {"not a digit at position 2 ('+')"}}, // only a leading '+' goes
        {"--phone", "7=(-)", {"phone 7 is empty", "taken as \"\""}},
        // Beyond ASCII only the no-break space and the dashes are cleaned; with
        // anything else the number is checked as typed.
        {"--phone",
         "8=7910 123456\xD1\x8F",
         {"--phone \"8=7910 123456\xD1\x8F\": phone 8 has a character that is not a digit at position 5 (byte "
          "20h); it needs exactly 11 digits, e.g. 79101234567"}},
        // A character Windows-1251 lacks, and a byte that is not UTF-8, leave
        // the number as typed too.
        {"--phone",
         "9=7910\xE2\x80\x8B"
         "1234567",
         {"phone 9 has a character that is not a digit at position 5"}},
        {"--phone",
         "9=7910\xA0"
         "1234567",
         {"phone 9 has a character that is not a digit at position 5 (byte A0h)"}},
        {"--phone", "79101234567", {"N=NUMBER"}},
        {"--alarm-recipients", "11", {"--alarm-recipients 11: ", "0 to 10"}},
        {"--power-recipients", "-1", {"--power-recipients -1: ", "0 to 10"}},
        // A control character must not break the message into two lines.
        {"--phone", std::string("1=7910\n12345x"), {"--phone 1=7910\\n12345x: ", "not a digit", "taken as 791012345x"}},
    };
    for (const BadSetting& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        Configuration configuration;
        const auto message = applySetting(configuration, c.option, c.value);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->rfind(c.option, 0), 0u) << *message;
        EXPECT_EQ(message->find('\n'), std::string::npos) << *message;
        expectContainsAll(*message, c.fragments);
        EXPECT_EQ(configuration, Configuration{}) << "a refused value changed the settings";
    }
}

// A number in its written form is taken as the window takes a pasted one
// (settings/phone_paste.h): these are the forms people copy from contacts
// and letters. What was taken otherwise than typed is said, with the text as
// typed on one line.
TEST(ApplySetting, PhoneInAWrittenFormIsTakenAsTheWindowTakesAPastedOne)
{
    struct Case {
        std::string value;
        std::size_t field; // 1 to 10
        const char* stored;
        std::optional<std::string> takenAs;
    };
    const Case cases[] = {
        {"1=+79101234567", 1, "79101234567", "phone 1 '+79101234567' taken as 79101234567"},
        {"1=+7 (910) 123-45-67", 1, "79101234567", "phone 1 '+7 (910) 123-45-67' taken as 79101234567"},
        {"2=8 910 123-45-67", 2, "89101234567", "phone 2 '8 910 123-45-67' taken as 89101234567"},
        {"3=7\xC2\xA0"
         "910\xE2\x80\x93"
         "123\xE2\x80\x94"
         "4567",
         3, "79101234567",
         "phone 3 '7\xC2\xA0"
         "910\xE2\x80\x93"
         "123\xE2\x80\x94"
         "4567' taken as 79101234567"}, // no-break space, en and em dash, in UTF-8
        {"4=7910\t1234567\r\n", 4, "79101234567", "phone 4 '7910\\t1234567\\r\\n' taken as 79101234567"},
        {"05=+79101234567", 5, "79101234567", "phone 5 '+79101234567' taken as 79101234567"},
        {"10=79101234567", 10, "79101234567", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Configuration configuration;
        ASSERT_EQ(applySetting(configuration, "--phone", c.value), std::nullopt);
        Configuration expected;
        expected.phones.phones[c.field - 1] = c.stored;
        EXPECT_EQ(configuration, expected);
        EXPECT_EQ(settingTakenAs("--phone", c.value), c.takenAs);
    }
    // Refused, or no phone: nothing was taken otherwise.
    EXPECT_EQ(settingTakenAs("--phone", "1=+7 910"), std::nullopt);
    EXPECT_EQ(settingTakenAs("--phone", "11=+79101234567"), std::nullopt);
    EXPECT_EQ(settingTakenAs("--delay", "1=020"), std::nullopt);
}

} // namespace
