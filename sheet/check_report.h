#pragma once

// The printed report of a check («Акт проверки»): one A4 page with the
// site, the time, the firmware and the settings' fingerprint, the result and
// every difference in the installer's words (channel names and owners), so
// that it can be handed over and kept with the site.

#include "sheet/sheet_fonts.h"
#include "sheet/sheet_pdf.h"
#include "sites/site_record.h"

namespace velmora {

// `check` is an entry of `site`'s history whose action is a check.
SheetPdf checkReportPdf(const SiteRecord& site, const HistoryEntry& check, const SheetFonts& fonts);

} // namespace velmora
