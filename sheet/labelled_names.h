#pragma once

// A channel or a number named with what the site's record says of it:
// what is wired to the channel, whose the number is. One way of writing it
// for the comparison, the sheet and the window's messages.

#include <string>
#include <string_view>

#include "settings/settings_comparison.h"
#include "sites/site_record.h"

namespace velmora {

// `noun` and `number`, then the label in brackets when there is one:
// labelledName("канал", 5, "Протечка, ванная") -> "канал 5 (Протечка, ванная)",
// labelledName("номер", 3, "Петров — муж") -> "номер 3 (Петров — муж)",
// labelledName("канал", 5, "") -> "канал 5". The noun as the sentence needs it.
std::string labelledName(std::string_view noun, int number, std::string_view label);

// The site's label of the channel or number a compared setting belongs to:
// empty for a setting held once, without texts, or where the site gives none.
std::string_view differenceLabel(const SettingDifference& difference, const SiteTexts* texts);

// A compared setting's Russian name with that label:
// "Канал 5 (Протечка, ванная): задержка срабатывания", "Номер 3 (Петров — муж)";
// without a label as russianSettingName names it.
std::string labelledSettingName(const SettingDifference& difference, const SiteTexts* texts);

} // namespace velmora
