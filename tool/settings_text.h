#pragma once

// The settings of one configuration as velmora-eeprom show prints them: a
// table for people, or one JSON object for scripts.

#include <string>
#include <string_view>

#include "settings/configuration.h"
#include "settings/settings_comparison.h"
#include "sites/site_record.h"

namespace velmora::tool {

// "20 (2.0 s)": stored tenths of a second and the time they make.
std::string tenthsText(unsigned tenths);

// A JSON string of ASCII alone. Phone fields read from a file are digits
// only; a character of UTF-8 text (a site's label) is escaped as its code
// point, and any other byte as itself, so that the object stays valid
// whatever a field holds.
void appendJsonString(std::string& out, std::string_view text);

// The key under which settingsJson holds a setting, its row's jsonKey in
// the setting table: a channel's settings in each of "channels", the
// numbers in "phones". diff --json names its differences by the same keys,
// so that a script can join the two.
std::string_view jsonKey(Setting setting);

// "name":value
void appendJsonNumber(std::string& out, std::string_view name, unsigned value);

// The channel table, the timings and recipient counts, and the ten phone
// numbers; every line ends in "\n". For example:
//
//   Channel  Trigger delay  Contact               Purpose
//   1        20 (2.0 s)     nc (normally closed)  guard
//   ...
//   Arming delay:     60 s
//   Alarm recipients: 1 (phone 1)
//   ...
//   Phone 10:         79160000000
//
//   fingerprint:      3A5F09C2 (CRC-32 of the settings' 128 EEPROM bytes)
// The fingerprint is the one the settings sheet prints; settings whose
// numbers are not all 11 digits have none, and the line is left out.
std::string settingsTable(const Configuration& configuration);
// The same with a site's labels: each channel's name in a last column
// ("Name", only when a channel has one), each number's owner after it.
std::string settingsTable(const Configuration& configuration, const SiteTexts& labels);

// One line, ending in "\n": {"channels":[...],...,"phones":[...],"fingerprint":"3A5F09C2"}.
// "channels" holds an object per channel, {"channel":1,...} with each
// channel setting under its key; then come the settings held once under
// their keys, in the setting table's order, and the numbers. Delays are the
// stored numbers (tenths of a second for the channels, seconds for the
// rest); contact is "nc" or "no", purpose "guard" or "tech", the same words
// the settings options take.
std::string settingsJson(const Configuration& configuration);

} // namespace velmora::tool
