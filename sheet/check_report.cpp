#include "sheet/check_report.h"

namespace velmora {

// Not yet made: a stand-in so that the programs link.
SheetPdf checkReportPdf(const SiteRecord&, const HistoryEntry&, const SheetFonts&)
{
    SheetPdf pdf;
    pdf.error = SheetPdfError{};
    return pdf;
}

} // namespace velmora
