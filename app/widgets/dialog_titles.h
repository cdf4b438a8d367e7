#pragma once

namespace velmora {

// Titles shared by the main window's messages and its file dialogs.
inline constexpr const char* kSaveTitle = "Сохранение конфигурации";

} // namespace velmora
