#pragma once

// Each setting in words, written once: in Russian (UTF-8) as the customer's
// sheet, the window's comparison and its messages say them, and in English
// as the tool says them.

#include <string>
#include <string_view>

#include "settings/eeprom_layout.h"
#include "settings/settings_comparison.h"

namespace velmora {

// 20 tenths -> "2,0 с"; whole seconds -> "60 с".
std::string tenthsAsSeconds(unsigned tenths);
std::string secondsText(unsigned seconds);

// "нормально разомкнут" / "нормально замкнут".
std::string_view contactWords(bool normallyOpen);

// "технологический" / "охранный", and with what it means for the alarm:
// "технологический — контролируется всегда" / "охранный — только под охраной".
std::string_view purposeWords(bool technological);
std::string_view purposeMeaning(bool technological);

// An EEPROM field's Russian name as it stands inside a sentence:
// "задержка активации охраны", "число получателей СМС о сработке каналов".
std::string_view russianFieldName(eeprom::Field field);

// The same with a capital first letter, as a caption or a table row starts:
// "Задержка активации охраны".
std::string russianFieldCaption(eeprom::Field field);

// What each channel row holds, as a sentence names it: "задержка
// срабатывания", "нормальное состояние контакта", "назначение" (for
// Setting::TriggerDelay, Contact and Purpose); and as a column heading,
// with a capital first letter.
std::string_view russianChannelColumnName(Setting setting);
std::string russianChannelColumnCaption(Setting setting);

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
