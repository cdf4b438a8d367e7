#include "files/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace velmora {

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_)
{
    other.handle_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        if (handle_ >= 0)
            ::close(static_cast<int>(handle_));
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

FileLock::~FileLock()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_)); // closing lets the lock go
}

std::optional<FileLock> FileLock::take(const std::string& path, std::chrono::milliseconds patience, FileError* error)
{
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor < 0) {
        if (error)
            *error = systemFileError(FileAction::Create, path, errno);
        return std::nullopt;
    }
    FileLock lock(descriptor);
    // flock() belongs to the open file: another open of the same file, in
    // this process or another, waits for it; it goes with the process.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return lock;
        const int cause = errno;
        if (cause != EWOULDBLOCK && cause != EINTR) {
            if (error)
                *error = systemFileError(FileAction::Write, path, cause);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (error)
                *error = systemFileError(FileAction::Write, path, EWOULDBLOCK);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace velmora
