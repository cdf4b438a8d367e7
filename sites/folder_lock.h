#pragma once

// The lock a folder's writers take turns by (files/file_lock.h): a site's,
// or the sites folder's for what it keeps for all its sites.

#include <string>
#include <variant>

#include "files/file_lock.h"
#include "sites/site_folder.h"

namespace velmora {

// The lock on `lockFileName` in `folder`, waiting up to kSiteLockPatience;
// Kind::Locked when another program held it all that time, Kind::File
// when it cannot be made.
std::variant<FileLock, SiteWriteError> lockFolder(const std::string& folder, const char* lockFileName);

} // namespace velmora
