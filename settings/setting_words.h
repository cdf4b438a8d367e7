#pragma once

// The settings in Russian words a customer reads, in UTF-8: on the settings
// sheet and in the window's comparison with a file.

#include <string>
#include <string_view>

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

// The three timings' names, as the window captions them.
inline constexpr std::string_view kArmingDelayName = "Задержка активации охраны";
inline constexpr std::string_view kSmsDelayName = "Задержка отправки СМС";
inline constexpr std::string_view kRelayOffDelayName = "Задержка отключения реле тревоги";

// A compared setting's name, "Канал 5: нормальное состояние контакта",
// "Номер 3", and one side's value in words, "нормально замкнут", "2,0 с".
std::string russianSettingName(const SettingDifference& difference);
std::string russianValue(const SettingDifference& difference, bool firstSide);

} // namespace velmora
