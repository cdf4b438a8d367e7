#pragma once

#include <QString>

#include "settings/site_line.h"
#include "sheet/settings_sheet.h"
#include "sheet/sheet_pdf.h"

namespace velmora {

// Why a site line cannot go on the settings sheet, and what to do about it;
// `code`: the invisible character found.
QString siteProblemText(SiteProblem problem, char32_t code = 0);

// Why no settings sheet was made: the font file and the reason, or the PDF
// library's code, and what to do about it.
QString sheetPdfErrorText(const SheetPdfError& error);

} // namespace velmora
