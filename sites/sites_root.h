#pragma once

// Where the sites are: the sites folder the window and the tool share. By
// default «Velmora/Объекты» in the user's documents folder; the window lets
// the user choose another (a network share among them), remembered in the
// file kSitesRootFile in the program's settings folder, which the tool
// reads too.

#include <optional>
#include <string>

#include "files/file_error.h"

namespace velmora {

inline constexpr const char* kSitesRootFile = "sites-folder.txt"; // under <settings folder>/Velmora

// <documents>/Velmora/Объекты.
std::string defaultSitesRoot();

// The folder last chosen, else the default.
std::string sitesRoot();

// Remembers `root` for the window and the tool (written whole or not at all).
std::optional<FileError> rememberSitesRoot(const std::string& root);

// The templates' folder in a sites folder: «<root>/Шаблоны».
std::string templatesFolder(const std::string& root);

} // namespace velmora
