#include "sites/folder_lock.h"

#include <cerrno>

#include "files/utf8_path.h"

namespace velmora {

std::variant<FileLock, SiteWriteError> lockFolder(const std::string& folder, const char* lockFileName)
{
    FileError error;
    std::optional<FileLock> lock =
        FileLock::take(utf8Of(pathFromUtf8(folder) / lockFileName), kSiteLockPatience, &error);
    if (lock)
        return std::move(*lock);
    SiteWriteError refused;
    refused.folder = folder;
#ifdef _WIN32
    const bool held = error.nativeError == 33; // ERROR_LOCK_VIOLATION
#else
    const bool held = error.systemError == EWOULDBLOCK;
#endif
    refused.kind = held ? SiteWriteError::Kind::Locked : SiteWriteError::Kind::File;
    if (!held)
        refused.file = error;
    return refused;
}

} // namespace velmora
