#pragma once

// The differences velmora-eeprom diff prints: one line each for people, or
// one JSON object for scripts.

#include <string>
#include <vector>

#include "settings/settings_comparison.h"
#include "sites/site_record.h"

namespace velmora::tool {

// "channel 5 contact: nc → no", "phone 3: 79101234567 → 79160000000",
// "arming delay: 60 s → 30 s"; the words are those show and the settings
// options use. With a site's `texts`, a channel or a number it names gets its
// label after it: "channel 5 (Water leak) contact: nc → no", "phone 3
// (Petrov, husband): ...". Every line ends in "\n"; nothing when there are
// no differences.
std::string differenceLines(const std::vector<SettingDifference>& differences, const SiteTexts* texts = nullptr);

// A compared setting's name as differenceLines gives it.
std::string differenceName(const SettingDifference& difference, const SiteTexts* texts = nullptr);

// One line, ending in "\n":
//   {"equal":false,"differences":[{"setting":"contact","channel":5,"description":"channel 5 contact",
//    "a":"nc","b":"no"},{"setting":"phones","phone":3,"description":"phone 3","a":"79101234567",
//    "b":"79160000000"}]}
// "setting" is the key show --json holds the value under (jsonKey), with
// "channel" (1 to 8) for a channel's setting, as in show's "channels",
// "phone" (1 to 10) for a number's place in show's "phones", and neither
// for a setting held once, such as the arming delay; "description"
// is the setting as differenceLines names it, and "label" the site's label of
// its channel or number where `texts` give one. Delays and counts are the
// stored numbers (tenths of a second for the channels), contact and purpose
// the words, phones strings.
std::string differencesJson(const std::vector<SettingDifference>& differences, const SiteTexts* texts = nullptr);

} // namespace velmora::tool
