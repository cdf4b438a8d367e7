#pragma once

// A site's record or a template refused, and a site not written, in
// Russian: the file, the place in the record and the reason, and what to do.

#include <QString>

#include "sites/record_problem.h"
#include "sites/site_folder.h"

namespace velmora {

// The reason alone, one sentence without its file: "в записи нет ключа
// /site/name" — for a line in a list of sites or templates.
QString recordProblemText(const RecordError& error);

// A record that cannot be used, for a message box: what was not done
// (`headline`, «Объект не открыт.»), the file, the place, the reason and
// that the file is left as it is.
QString recordErrorText(const RecordError& error, const QString& headline);

// Why a site or a template was not written (not ChangedOnDisk, which the
// window asks about): `headline` («Объект не сохранён.») first, then the
// folder, the reason and what to do.
QString siteWriteErrorText(const SiteWriteError& error, const QString& headline);

} // namespace velmora
