#pragma once

namespace velmora {

// Titles shared by the main window's messages and its file dialogs.
inline constexpr const char* kSaveTitle = "Сохранение конфигурации";

// The name the save dialog offers while no file has been loaded.
inline constexpr const char* kDefaultSaveName = "Config_EEPROM_Velmora.txt";

} // namespace velmora
