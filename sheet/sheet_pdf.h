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
        MissingLetter,  // the font has no letter for `code`, a character of the site line (`reason`, UTF-8)
        PdfFailed,      // the PDF library failed; `code` is its error number
    };
    Kind kind = Kind::PdfFailed;
    std::string path;
    std::string reason;
    unsigned code = 0;
    int systemError = 0; // FontUnreadable: the errno value; 0 when the file is read but no font

    // "the font '/usr/share/…/DejaVuSans.ttf' cannot be read: No such file or directory"
    std::string message() const;
    // U+1F600
    std::string codeText() const;
};

struct SheetPdf {
    std::string bytes; // the whole PDF file
    std::optional<SheetPdfError> error;
};

// The sheet laid out on one A4 page, the fonts inside the file. The same
// sheet and fonts give the same bytes. A site line with a character the
// font has no letter for is refused: it would be left out of the page.
SheetPdf sheetPdf(const SettingsSheet& sheet, const SheetFonts& fonts);

} // namespace velmora
