#pragma once

// Each setting in words, taken from its row of the setting table: in
// Russian (UTF-8) as the customer's sheet, the window's comparison and its
// messages say them, and in English as the tool says them.

#include <string>
#include <string_view>

#include "settings/setting_table.h"
#include "settings/settings_comparison.h"

namespace velmora {

// 20 tenths -> "2,0 с"; whole seconds -> "60 с".
std::string tenthsAsSeconds(unsigned tenths);
std::string secondsText(unsigned seconds);

// A setting's Russian name as it stands inside a sentence:
// "задержка активации охраны", "число получателей СМС о сработке каналов".
std::string_view russianFieldName(Setting setting);

// The same with a capital first letter, as a caption or a table row starts:
// "Задержка активации охраны".
std::string russianFieldCaption(Setting setting);

// What a channel row's setting is, as a sentence names it: "задержка
// срабатывания", "нормальное состояние контакта", "назначение"; and as a
// column heading, with a capital first letter.
std::string_view russianChannelColumnName(Setting setting);
std::string russianChannelColumnCaption(Setting setting);

// A value of the setting in words, as the comparison gives it: "2,0 с",
// "60 с", "нормально замкнут", "3"; and as the sheet gives it, a channel's
// purpose with what it means: "охранный — только под охраной". Not for the
// numbers, which are text.
std::string russianValueWords(const SettingRow& row, unsigned value);
std::string russianSheetWords(const SettingRow& row, unsigned value);

// What the byte at a settings offset holds, in Russian: "задержка
// срабатывания канала 3", "номер 1, цифра 6"; empty past the settings.
std::string russianByteName(int offset);

// A compared setting's name, "Канал 5: нормальное состояние контакта",
// "Номер 3", and one side's value in words, "нормально замкнут", "2,0 с".
std::string russianSettingName(const SettingDifference& difference);
std::string russianValue(const SettingDifference& difference, bool firstSide);

// A compared setting's name in English, as the tool prints it: "channel 5
// contact", "arming delay", "phone 3".
std::string englishSettingName(const SettingDifference& difference);

} // namespace velmora
