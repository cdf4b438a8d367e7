#pragma once

#include <optional>
#include <string>

#include "sheet/settings_sheet.h"
#include "sheet/sheet_fonts.h"

namespace velmora {

// Why no PDF was made.
struct SheetPdfError {
    enum class Kind {
        FontUnreadable, // `path` cannot be read (`reason` is the system's) or is no TrueType font
        PdfFailed,      // the PDF library failed; `code` is its error number
    };
    Kind kind = Kind::PdfFailed;
    std::string path;
    std::string reason;
    unsigned code = 0;
    int systemError = 0; // FontUnreadable: the errno value; 0 when the file is read but no font

    // "the font '/usr/share/…/DejaVuSans.ttf' cannot be read: No such file or directory"
    std::string message() const;
};

struct SheetPdf {
    std::string bytes; // the whole PDF file
    std::optional<SheetPdfError> error;
};

// The sheet laid out on one A4 page, the fonts inside the file. The same
// sheet and fonts give the same bytes.
SheetPdf sheetPdf(const SettingsSheet& sheet, const SheetFonts& fonts);

} // namespace velmora
