#pragma once

#include <string>

namespace velmora {

// The TrueType fonts the sheet is set in (DejaVu Sans: it has Cyrillic, and
// a PDF with the font inside reads the same on every computer). Linux: the
// system's copy (Debian package fonts-dejavu-core); Windows: the fonts
// folder beside the program. Paths in UTF-8, as messages show them.
struct SheetFonts {
    std::string regular;
    std::string bold;
};

SheetFonts sheetFonts();

// A font's path as the PDF library opens it, by narrow name: as it is on
// Linux; on Windows in the ANSI code page where every character has its
// place there, else in its short (8.3) form where the volume keeps short
// names, else as it is (it then fails to open, and is named).
std::string libraryPath(const std::string& path);

} // namespace velmora
