#pragma once

// The names the window's file actions offer, and the file a drop carries:
// text and addresses only, no widgets.

#include <QString>

class QMimeData;

namespace velmora {

// Today as YYYY-MM-DD, as the offered file names carry it.
QString isoDateToday();

// What tells a patched copy's or a sheet's name apart: the site, or the date
// when there is none, with the characters a file system refuses in a name
// replaced by '_'.
QString nameMark(const QString& site);

// The name the sheet's save dialog offers: "Лист_настроек_<site>_<date>.pdf"
// ("Лист_настроек_<date>.pdf" without a site), so that the next site's sheet
// does not replace it.
QString offeredSheetName(const QString& site);

// Where the firmware's patched copy is offered: beside the delivered file,
// under a new name made from its own, the site or the date
// (settings/firmware_copy_name.h); never the delivered file's own name, which
// a copy made earlier for the same site would give: then the date follows the
// site, and a number after that when the date is there already.
QString offeredFirmwareCopy(const QString& firmware, const QString& site);

// The one local file a drag carries, if it carries exactly one; empty
// otherwise. Its name keeps bytes that are not UTF-8 (see local_path.h).
QString droppedFile(const QMimeData* data);

} // namespace velmora
