#pragma once

#include <QString>

namespace velmora {

// Today as YYYY-MM-DD, as the offered file names carry it.
QString isoDateToday();

// What tells a patched copy's or a sheet's name apart: the site, or the date
// when there is none, with the characters a file system refuses in a name
// replaced by '_'.
QString nameMark(const QString& site);

} // namespace velmora
