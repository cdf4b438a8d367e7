#pragma once

namespace velmora {

// Titles shared by the main window's messages and its file dialogs.
inline constexpr const char* kSaveTitle = "Сохранение конфигурации";
inline constexpr const char* kSheetTitle = "Лист настроек";
inline constexpr const char* kComparisonTitle = "Сравнение с файлом";

// The name the save dialog offers while no file has been loaded.
inline constexpr const char* kDefaultSaveName = "Config_EEPROM_Velmora.txt";

} // namespace velmora
