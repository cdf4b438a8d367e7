#include "files/stale_temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "files/unique_fd.h"

namespace velmora {

namespace {

constexpr std::string_view kPrefix = ".velmora-";
constexpr std::size_t kDigits = 6;

// A writer's file changes while the content is made; one untouched for
// this long is not in the instant between its creation and its lock.
constexpr std::time_t kStaleSeconds = 60;

bool isLowerHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool stale(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_mtime < std::time(nullptr) - kStaleSeconds;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::vector<std::string> temporaryNamesIn(int folderFd)
{
    std::vector<std::string> names;
    const int listing = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return names;
    DIR* folder = ::fdopendir(listing);
    if (!folder) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(folder))
        if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) && isTemporaryFileName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(folder);
    return names;
}

void removeIfStale(int folderFd, const std::string& name)
{
    struct stat named {};
    if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !stale(named))
        return;
    // O_NONBLOCK: a pipe that took the name meanwhile does not stop the write.
    const UniqueFd file(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!file || ::fstat(file.get(), &opened) != 0 || !sameFile(named, opened) || !stale(opened))
        return;
    // A shared lock is refused while a writer holds its exclusive one; on a
    // file system without locks it is refused too, and the file stays.
    if (::flock(file.get(), LOCK_SH | LOCK_NB) != 0)
        return;
    // The name still leads to the file looked at.
    struct stat now {};
    if (::fstatat(folderFd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, opened))
        ::unlinkat(folderFd, name.c_str(), 0);
}

} // namespace

std::string randomTemporaryFileName()
{
    static thread_local std::mt19937 random(std::random_device{}());
    char name[24];
    std::snprintf(name, sizeof name, ".velmora-%06x", static_cast<unsigned>(random() & 0xFFFFFF));
    return name;
}

bool isTemporaryFileName(std::string_view name)
{
    if (name.size() != kPrefix.size() + kDigits || name.substr(0, kPrefix.size()) != kPrefix)
        return false;
    for (const char c : name.substr(kPrefix.size()))
        if (!isLowerHexDigit(c))
            return false;
    return true;
}

void removeStaleTemporaryFiles(int folderFd, std::string_view kept)
{
    for (const std::string& name : temporaryNamesIn(folderFd))
        if (name != kept)
            removeIfStale(folderFd, name);
}

} // namespace velmora
