#pragma once

// The differences velmora-eeprom diff prints: one line each for people, or
// one JSON object for scripts.

#include <string>
#include <vector>

#include "settings/settings_comparison.h"

namespace velmora::tool {

// "channel 5 contact: nc → no", "phone 3: 79101234567 → 79160000000",
// "arming delay: 60 s → 30 s"; the words are those show and the settings
// options use. Every line ends in "\n"; nothing when there are no differences.
std::string differenceLines(const std::vector<SettingDifference>& differences);

// One line, ending in "\n":
//   {"equal":false,"differences":[{"setting":"channel 5 contact","a":"nc","b":"no"},
//    {"setting":"arming delay","a":60,"b":30},...]}
// Delays and counts are the stored numbers (tenths of a second for the
// channels), contact and purpose the words, phones strings.
std::string differencesJson(const std::vector<SettingDifference>& differences);

} // namespace velmora::tool
