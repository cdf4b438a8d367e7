#pragma once

#include <string>

namespace velmora {

// The TrueType fonts the sheet is set in (DejaVu Sans: it has Cyrillic, and
// a PDF with the font inside reads the same on every computer). Linux: the
// system's copy (Debian package fonts-dejavu-core); Windows: the fonts
// folder beside the program. Paths as the PDF library opens them.
struct SheetFonts {
    std::string regular;
    std::string bold;
};

SheetFonts sheetFonts();

} // namespace velmora
