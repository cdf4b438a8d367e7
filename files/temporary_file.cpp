#include "files/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "files/stale_temporary_files.h"

namespace velmora {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

std::atomic<bool> unnamedAllowed{true};

// O_TMPFILE files are named through /proc/self/fd unless the caller may use
// AT_EMPTY_PATH; without either the file could never be named.
bool unnamedFilesCanBeLinked()
{
    return ::geteuid() == 0 || ::access("/proc/self/fd", X_OK) == 0;
}

// Held as long as the file is open: what tells removeStaleTemporaryFiles in
// another writer that this one lives, should the file get a name. A file
// system without locks goes without; its stray files are then kept.
void holdWriterLock(int fd)
{
    ::flock(fd, LOCK_EX | LOCK_NB);
}

} // namespace

void TemporaryFile::allowUnnamedFiles(bool allow)
{
    unnamedAllowed = allow;
}

TemporaryFile::TemporaryFile(int folderFd, mode_t mode) : folder_(folderFd)
{
#ifdef O_TMPFILE
    if (unnamedAllowed && unnamedFilesCanBeLinked()) {
        file_.reset(::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (file_) {
            holdWriterLock(file_.get());
            return;
        }
        // These say that the file system has no unnamed files; try a named one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
            error_ = errno;
            return;
        }
    }
#endif
    const SignalsDeferred deferred;
    for (int attempt = 0; attempt < 32; ++attempt) {
        std::string name = randomTemporaryFileName();
        file_.reset(::openat(folderFd, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, mode));
        if (file_) {
            holdWriterLock(file_.get());
            name_ = std::move(name);
            guard_ = std::make_unique<RemovalOnSignal>(folder_, name_.c_str());
            return;
        }
        if (errno != EEXIST)
            break;
    }
    error_ = errno;
}

TemporaryFile::~TemporaryFile()
{
    if (!name_.empty())
        ::unlinkat(folder_, name_.c_str(), 0);
}

bool TemporaryFile::writeAll(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(file_.get(), data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return false;
        }
        if (written == 0) {
            error_ = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool TemporaryFile::write(std::string_view piece)
{
    if (error_ != 0)
        return false;
    if (buffer_.size() + piece.size() <= kBufferSize) {
        if (buffer_.capacity() < kBufferSize)
            buffer_.reserve(kBufferSize);
        buffer_.append(piece);
        return true;
    }
    if (!writeAll(buffer_.data(), buffer_.size()))
        return false;
    buffer_.clear();
    if (piece.size() >= kBufferSize)
        return writeAll(piece.data(), piece.size());
    buffer_.append(piece);
    return true;
}

bool TemporaryFile::finish()
{
    if (error_ != 0 || !writeAll(buffer_.data(), buffer_.size()))
        return false;
    buffer_.clear();
    buffer_.shrink_to_fit();
    if (::fsync(file_.get()) != 0) {
        error_ = errno;
        return false;
    }
    return true;
}

std::FILE* TemporaryFile::openForReading()
{
    UniqueFd copy(::fcntl(file_.get(), F_DUPFD_CLOEXEC, 0));
    if (!copy || ::lseek(copy.get(), 0, SEEK_SET) != 0) {
        error_ = errno;
        return nullptr;
    }
    std::FILE* reading = ::fdopen(copy.get(), "rb");
    if (!reading) {
        error_ = errno;
        return nullptr;
    }
    copy.release();
    return reading;
}

// A new name must stay new: a file that appeared meanwhile was never looked at.
bool TemporaryFile::renameToNewName(const std::string& name)
{
    if (::renameat2(folder_, name_.c_str(), folder_, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that flag: a hard link cannot replace either.
    if (::linkat(folder_, name_.c_str(), folder_, name.c_str(), 0) == 0) {
        ::unlinkat(folder_, name_.c_str(), 0);
        return true;
    }
    if (errno == EEXIST)
        return false;
    return ::renameat(folder_, name_.c_str(), folder_, name.c_str()) == 0;
}

int TemporaryFile::linkUnnamedAs(const std::string& name)
{
    if (::linkat(file_.get(), "", folder_, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return errno;
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    return errno;
}

int TemporaryFile::linkAs(const std::string& name, bool replace)
{
    if (!name_.empty()) {
        if (replace ? ::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0 : !renameToNewName(name))
            return errno;
        name_.clear();
        guard_.reset();
        return 0;
    }
    if (!replace)
        return linkUnnamedAs(name);
    // A link cannot replace a file: the unnamed file gets a short name for the
    // moment, which is then renamed over the target.
    for (int attempt = 0; attempt < 32; ++attempt) {
        const std::string between = randomTemporaryFileName();
        std::optional<SignalsDeferred> deferred(std::in_place);
        const int linked = linkUnnamedAs(between);
        if (linked == EEXIST)
            continue;
        if (linked != 0)
            return linked;
        RemovalOnSignal guard(folder_, between.c_str());
        deferred.reset();
        if (::renameat(folder_, between.c_str(), folder_, name.c_str()) == 0)
            return 0;
        const int failure = errno;
        ::unlinkat(folder_, between.c_str(), 0);
        return failure;
    }
    return EEXIST;
}

} // namespace velmora
