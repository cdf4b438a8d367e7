// The settings as velmora-eeprom show prints them, from a configuration in memory.

#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sites/site_json.h"
#include "tests/support/every_value_changed.h"
#include "tests/support/random_configuration.h"
#include "tests/tool/default_settings_text.h"
#include "tool/settings_text.h"

namespace {

using velmora::Configuration;
using velmora::testing::kDefaultSettingsJson;
using velmora::testing::kDefaultSettingsTable;
using velmora::tool::settingsJson;
using velmora::tool::settingsTable;

using Change = void (*)(Configuration&);

// Checks the table and JSON texts made from configurations in memory. Default texts are compared
// whole; for changed settings the default table is split into lines by linesOf, the expected lines
// are swapped in and the result is compared with the new table. The fingerprint line is taken off
// first, since it moves with every change, and is tested separately. The JSON tests compare
// complete output for a configuration with every value changed and check how unusual characters in
// a phone field are escaped.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each round takes the text up to the next line feed and continues after it: a\nb\n gives a
    // and b, with start ending at 4, the size of the text.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    // Text after the last line feed is not returned, so without this check a missing final line
    // end would silently lose a line.
    EXPECT_EQ(start, text.size()) << "the text does not end in a line end";
    return lines;
}

TEST(SettingsTable, DefaultSettings)
{
    EXPECT_EQ(settingsTable(Configuration{}), kDefaultSettingsTable);
}

struct ChangedLines {
    const char* what;
    Change change;
    // Index 0 is the line above the channels, so channel n has index n and phone n has index 15 +
    // n.
    std::vector<std::pair<int, std::string>> lines; // line index, new line; all others but the fingerprint stay
};

// The table without its last line, the fingerprint, which every change moves.
std::vector<std::string> linesBeforeFingerprint(const std::string& table)
{
    std::vector<std::string> lines = linesOf(table);
    // Makes sure that the line dropped next really is the fingerprint; otherwise a lost settings
    // line could go unnoticed.
    EXPECT_EQ(lines.back().rfind("fingerprint:", 0), 0u) << table;
    lines.pop_back();
    return lines;
}

TEST(SettingsTable, EachValueChangesItsOwnLine)
{
    const ChangedLines cases[] = {
        {"delays at both ends",
         [](Configuration& c) {
             c.channels.triggerDelay[0] = 0;
             c.channels.triggerDelay[2] = 255;
             c.channels.triggerDelay[7] = 5;
         },
         {{1, "1        0 (0.0 s)      nc (normally closed)  guard"},
          {3, "3        255 (25.5 s)   nc (normally closed)  tech (technological)"},
          {8, "8        5 (0.5 s)      nc (normally closed)  tech (technological)"}}},
        // Bit 0 is channel 1: contact 1 = normally open, purpose 1 = technological.
        {"mask bits, channel 1 in bit 0",
         [](Configuration& c) {
             c.channels.contactMask = 0x81;
             c.channels.purposeMask = 0x03;
         },
         {{1, "1        20 (2.0 s)     no (normally open)    tech (technological)"},
          {2, "2        20 (2.0 s)     nc (normally closed)  tech (technological)"},
          {3, "3        20 (2.0 s)     nc (normally closed)  guard"},
          {4, "4        20 (2.0 s)     nc (normally closed)  guard"},
          {5, "5        20 (2.0 s)     nc (normally closed)  guard"},
          {6, "6        20 (2.0 s)     nc (normally closed)  guard"},
          {7, "7        20 (2.0 s)     nc (normally closed)  guard"},
          {8, "8        20 (2.0 s)     no (normally open)    guard"}}},
        {"timings",
         [](Configuration& c) {
             c.channels.armingDelay = 0;
             c.channels.smsDelay = 255;
             c.channels.relayOffDelay = 7;
         },
         {{10, "Arming delay:     0 s"}, {11, "SMS delay:        255 s"}, {12, "Relay off delay:  7 s"}}},
        {"no recipients and all ten",
         [](Configuration& c) {
             c.phones.alarmRecipients = 0;
             c.phones.powerArmRecipients = 10;
         },
         {{13, "Alarm recipients: 0 (none)"}, {14, "Power recipients: 10 (phones 1 to 10)"}}},
        {"two recipients",
         [](Configuration& c) { c.phones.alarmRecipients = 2; },
         {{13, "Alarm recipients: 2 (phones 1 to 2)"}}},
        {"first and last phone",
         [](Configuration& c) {
             c.phones.phones[0] = "79101234567";
             c.phones.phones[9] = "12345678901";
         },
         {{16, "Phone 1:          79101234567"}, {25, "Phone 10:         12345678901"}}},
    };
    const std::vector<std::string> defaults = linesBeforeFingerprint(kDefaultSettingsTable);
    for (const ChangedLines& c : cases) {
        SCOPED_TRACE(c.what);
        Configuration configuration;
        c.change(configuration);
        std::vector<std::string> expected = defaults;
        // Only the listed lines are replaced, so a change that leaks into another line fails the
        // comparison. The at call throws on a wrong index instead of writing past the end.
        for (const auto& [index, line] : c.lines)
            expected.at(static_cast<std::size_t>(index)) = line;
        EXPECT_EQ(linesBeforeFingerprint(settingsTable(configuration)), expected);
    }
}

// The fingerprints were worked out with Python's zlib.crc32 over the 128
// bytes; a number that is not 11 digits has no bytes, and no line.
TEST(SettingsTable, EndsWithTheFingerprintOfTheEepromBytes)
{
    // Two different configurations are used so that a constant fingerprint could not pass.
    // Changing a default or the order of the stored bytes will change these values too.
    const Configuration changed = velmora::testing::everyValueChanged();
    EXPECT_EQ(linesOf(settingsTable(Configuration{})).back(),
              "fingerprint:      41754ECD (CRC-32 of the settings' 128 EEPROM bytes)");
    EXPECT_EQ(linesOf(settingsTable(changed)).back(),
              "fingerprint:      98E8E13B (CRC-32 of the settings' 128 EEPROM bytes)");

    Configuration shortNumber;
    // Phone 5 gets 4 digits instead of 11. The line and the JSON key must then be left out
    // entirely, not printed with an empty value.
    shortNumber.phones.phones[4] = "7916";
    const std::string table = settingsTable(shortNumber);
    EXPECT_EQ(table.find("fingerprint"), std::string::npos) << table;
    EXPECT_EQ(settingsJson(shortNumber).find("fingerprint"), std::string::npos);
}

TEST(SettingsJson, DefaultSettings)
{
    EXPECT_EQ(settingsJson(Configuration{}), kDefaultSettingsJson);
}

// Every field differs from its default, so a value taken from the wrong place shows up. Numbers
// are written bare while phones and the fingerprint are strings, and the fingerprint equals the
// one the table gives for this configuration.
TEST(SettingsJson, CarriesEveryValue)
{
    const Configuration configuration = velmora::testing::everyValueChanged();
    EXPECT_EQ(settingsJson(configuration),
              "{\"channels\":["
              "{\"channel\":1,\"triggerDelay\":0,\"contact\":\"no\",\"purpose\":\"guard\"},"
              "{\"channel\":2,\"triggerDelay\":1,\"contact\":\"nc\",\"purpose\":\"tech\"},"
              "{\"channel\":3,\"triggerDelay\":2,\"contact\":\"no\",\"purpose\":\"guard\"},"
              "{\"channel\":4,\"triggerDelay\":3,\"contact\":\"nc\",\"purpose\":\"guard\"},"
              "{\"channel\":5,\"triggerDelay\":4,\"contact\":\"nc\",\"purpose\":\"guard\"},"
              "{\"channel\":6,\"triggerDelay\":5,\"contact\":\"nc\",\"purpose\":\"guard\"},"
              "{\"channel\":7,\"triggerDelay\":6,\"contact\":\"nc\",\"purpose\":\"guard\"},"
              "{\"channel\":8,\"triggerDelay\":255,\"contact\":\"nc\",\"purpose\":\"tech\"}],"
              "\"armingDelay\":1,\"smsDelay\":2,\"relayOffDelay\":3,\"alarmRecipients\":0,\"powerRecipients\":10,"
              "\"phones\":[\"79101234560\",\"79101234561\",\"79101234562\",\"79101234563\",\"79101234564\","
              "\"79101234565\",\"79101234566\",\"79101234567\",\"79101234568\",\"79101234569\"],"
              "\"fingerprint\":\"98E8E13B\"}\n");
}

TEST(SettingsJson, StaysOneValidLineWhateverAPhoneFieldHolds)
{
    // Files only give digits; a configuration built in memory may hold anything.
    Configuration configuration;
    // A quote, a backslash, a line feed, a control byte and a byte above 7F: each would break the
    // string or the single line if copied as it is.
    configuration.phones.phones[0] = "a\"b\\c\nd\x01\xD9";
    const std::string json = settingsJson(configuration);
    // The quote and backslash get a backslash in front and the others become four hex digits. D9
    // must give 00D9; widening a signed char directly would give FFD9. The following phone is
    // included to show that the string is closed properly.
    EXPECT_NE(json.find("\"phones\":[\"a\\\"b\\\\c\\u000Ad\\u0001\\u00D9\",\"79160000000\","), std::string::npos)
        << json;
    // The only real line feed is the one that ends the text.
    EXPECT_EQ(json.find('\n'), json.size() - 1) << json;
}

// A site's record holds the settings under the keys and in the form show
// --json prints them, so that a script reads both the same way.
TEST(SettingsJson, IsWhatASiteRecordHolds)
{
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        const Configuration configuration = velmora::testing::randomConfiguration(random);
        EXPECT_EQ(velmora::settingsToJson(configuration, true).dump() + "\n", settingsJson(configuration));
    }
}

} // namespace
