#pragma once

// What differs between the site the window holds and its record on disk,
// in Russian, one line each, for the question asked when the record changed
// on disk since the window read it.

#include <QString>
#include <QStringList>

#include "sites/site_record.h"

namespace velmora {

// "Адрес: в окне «ул. Лесная, 3», на диске «ул. Лесная, 5»", "Канал 5:
// задержка срабатывания: в окне 2,0 с, на диске 0,5 с": the site's texts
// and labels in the record's order, the variant, the firmware, then each
// setting as the comparison orders them. Empty when only the times differ.
// Given the record as the window `read` it, each line also says who changed
// it since: « (изменено в этом окне)», « (изменено другой программой)» or
// both.
QStringList siteDifferences(const SiteRecord& inWindow, const SiteRecord& onDisk, const SiteRecord* read = nullptr);

// The question's text: the site, that another window or program wrote its
// record, and the differences (at most `shown` of them, then how many more).
QString changedRecordText(const QString& siteName, const QStringList& differences, int shown = 20);

} // namespace velmora
