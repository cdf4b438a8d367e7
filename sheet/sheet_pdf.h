#pragma once

#include <optional>
#include <string>

#include "sheet/settings_sheet.h"
#include "sheet/sheet_fonts.h"

namespace velmora {

// Why no PDF was made.
struct SheetPdfError {
    enum class Kind {
        FontUnreadable, // `path` cannot be read (`reason` is the system's) or is no usable TrueType font
        MissingLetter,  // the font has no letter for `code`, a character (`reason`, UTF-8) of the site's
                        // text `text` (`textIndex`: a label's channel or number, 0 for the first)
        PdfFailed,      // the PDF library failed; `code` is its error number, 0 when it gave none
        DoesNotFit,     // the sheet would not fit one page even in its smallest type: the site's texts are
                        // longer than kSiteTextTable lets them be
    };
    Kind kind = Kind::PdfFailed;
    std::string path;
    std::string reason;
    unsigned code = 0;
    // FontUnreadable: the errno value; 0 when the file is read but is no font
    // the PDF library can use (`reason` says why, in English; `code` is the
    // library's error number where it refused the font itself)
    int systemError = 0;
    SiteText text = SiteText::Name;
    int textIndex = 0;

    // "the font '/usr/share/…/DejaVuSans.ttf' cannot be read: No such file or directory",
    // "the font '…' is not a usable TrueType font: its head table gives 0 units per em, …"
    std::string message() const;
    // U+1F600
    std::string codeText() const;
    // MissingLetter: where the character is, "site line", "address", "channel name 5"
    std::string textName() const;
};

struct SheetPdf {
    std::string bytes; // the whole PDF file
    std::optional<SheetPdfError> error;
    float scale = 1.0f; // the type's size over its full size: smaller where the sheet would not fit otherwise
};

// The sheet laid out on one A4 page, the fonts inside the file, the type
// made smaller where it would not fit at full size. The same sheet and
// fonts give the same bytes. A site's text with a character the font has
// no letter for is refused: it would be left out of the page.
SheetPdf sheetPdf(const SettingsSheet& sheet, const SheetFonts& fonts);

} // namespace velmora
