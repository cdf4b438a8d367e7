#pragma once

#include <QString>

#include <string>

#include "settings/configuration.h"

namespace velmora {

class SiteSession;

// A settings sheet saved for a site with a folder goes into its history
// (written under the site's lock, the record's other fields as the disk has
// them): when, the file (its name when it is in the site's folder), the
// SHA-256 of its bytes and the fingerprint of `settings`. The window's
// unsaved changes stay as they are. Empty when it was kept, else why not.
QString recordSheetInHistory(SiteSession& site, const QString& sheet, const std::string& bytes,
                             const Configuration& settings);

} // namespace velmora
