/*
 * Holds the expected output for one set of settings twice, as an aligned text table and as a
 * single line of JSON. Both are literal text that nothing here derives from the defaults, so a
 * changed default, label or column width has to be carried into each string by hand. Being inline,
 * the strings can be included from several test sources without clashing definitions.
 */
#pragma once

// What velmora-eeprom show prints for the default settings, written out by hand.

#include <string>

namespace velmora::testing {

// A trigger delay appears as the stored tenths and as seconds, so 20 reads 2.0 s. The fingerprint
// is plain text too: a default that alters the 128 bytes needs a new value here and in
// kDefaultSettingsJson.
inline const std::string kDefaultSettingsTable =
    "Channel  Trigger delay  Contact               Purpose\n"
    "1        20 (2.0 s)     nc (normally closed)  guard\n"
    "2        20 (2.0 s)     nc (normally closed)  tech (technological)\n"
    "3        20 (2.0 s)     nc (normally closed)  tech (technological)\n"
    "4        20 (2.0 s)     nc (normally closed)  tech (technological)\n"
    "5        20 (2.0 s)     nc (normally closed)  tech (technological)\n"
    "6        20 (2.0 s)     nc (normally closed)  tech (technological)\n"
    "7        20 (2.0 s)     nc (normally closed)  tech (technological)\n"
    "8        20 (2.0 s)     nc (normally closed)  tech (technological)\n"
    "\n"
    "Arming delay:     60 s\n"
    "SMS delay:        25 s\n"
    "Relay off delay:  120 s\n"
    "Alarm recipients: 1 (phone 1)\n"
    "Power recipients: 1 (phone 1)\n"
    "\n"
    "Phone 1:          79160000000\n"
    "Phone 2:          79160000000\n"
    "Phone 3:          79160000000\n"
    "Phone 4:          79160000000\n"
    "Phone 5:          79160000000\n"
    "Phone 6:          79160000000\n"
    "Phone 7:          79160000000\n"
    "Phone 8:          79160000000\n"
    "Phone 9:          79160000000\n"
    "Phone 10:         79160000000\n"
    "\n"
    "fingerprint:      41754ECD (CRC-32 of the settings' 128 EEPROM bytes)\n";

// The adjacent literals join into one line with a single newline at its end. Phones have no number
// of their own; the place in the array gives it.
inline const std::string kDefaultSettingsJson =
    "{\"channels\":["
    "{\"channel\":1,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"guard\"},"
    "{\"channel\":2,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
    "{\"channel\":3,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
    "{\"channel\":4,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
    "{\"channel\":5,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
    "{\"channel\":6,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
    "{\"channel\":7,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"},"
    "{\"channel\":8,\"triggerDelay\":20,\"contact\":\"nc\",\"purpose\":\"tech\"}],"
    "\"armingDelay\":60,\"smsDelay\":25,\"relayOffDelay\":120,\"alarmRecipients\":1,\"powerRecipients\":1,"
    "\"phones\":[\"79160000000\",\"79160000000\",\"79160000000\",\"79160000000\",\"79160000000\","
    "\"79160000000\",\"79160000000\",\"79160000000\",\"79160000000\",\"79160000000\"],"
    "\"fingerprint\":\"41754ECD\"}\n";

} // namespace velmora::testing
