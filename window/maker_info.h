#pragma once

#include "velmora_version.h"

// Who makes the alarm and its configurator: shown in the window caption,
// the status bar, the help text and the about box.
namespace velmora::maker {

inline constexpr const char* kWebSite = "www.velmora.example";
inline constexpr const char* kContact = "support@velmora.example";
inline constexpr const char* kYear = "2026";
inline constexpr const char* kProgramName = "Конфигуратор EEPROM для GSM сигнализации Velmora";
inline constexpr const char* kVersion = kProjectVersion; // the project's version, set in CMakeLists.txt

} // namespace velmora::maker
