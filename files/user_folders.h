#pragma once

// The user's own folders as the desktop names them, without Qt, so that the
// tool finds the same places as the window: the documents folder (Linux:
// XDG_DOCUMENTS_DIR from user-dirs.dirs, else ~/Documents; Windows: the
// known folder «Документы») and the folder for the program's own settings
// (Linux: $XDG_CONFIG_HOME or ~/.config; Windows: %APPDATA%).

#include <string>

namespace velmora {

// UTF-8 paths without a separator at the end; empty when the system says
// nothing (no home folder).
std::string documentsFolder();
std::string settingsFolder();

} // namespace velmora
