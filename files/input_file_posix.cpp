/*
 * Opens and reads regular files through a POSIX descriptor. The constructor checks the type by
 * name, opens without waiting, then checks again what it actually opened. On any failure `error_`
 * is set and `descriptor_` stays or becomes -1, which makes rewind do nothing and read fail with
 * EBADF.
 */
#include "files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

namespace {

// Why a file of this type is not read; none for a regular file.
std::optional<FileError> typeRefusal(const std::string& path, mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return FileError{FileAction::Read, path, "it is a folder", 0, Problem::IsFolder};
    const char* kind = S_ISFIFO(mode)                     ? "a named pipe (FIFO)"
                       : S_ISSOCK(mode)                   ? "a socket"
                       : (S_ISCHR(mode) || S_ISBLK(mode)) ? "a device"
                                                          : "a special file";
    return FileError{FileAction::Read, path, std::string("it is ") + kind + ", not a regular file", 0,
                     Problem::NotRegularFile};
}

} // namespace

InputFile::InputFile(std::string path) : path_(std::move(path))
{
    struct stat status {};
    // Checked before opening, since merely opening a device can have effects. If stat itself
    // fails, open is left to report why.
    if (::stat(path_.c_str(), &status) == 0 && (error_ = typeRefusal(path_, status.st_mode)))
        return;
    // O_NONBLOCK: should the name turn into a pipe meanwhile, opening it does not wait.
    descriptor_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ < 0) {
        error_ = systemFileError(FileAction::Open, path_, errno);
        return;
    }
    // The descriptor is asked this time, not the name, so a file swapped in between the two calls
    // is judged for what it is.
    if (::fstat(descriptor_, &status) != 0) {
        error_ = systemFileError(FileAction::Read, path_, errno);
    } else if ((error_ = typeRefusal(path_, status.st_mode))) {
    } else {
        // Non-blocking mode was wanted for the opening alone; reads go back to the normal mode.
        const int flags = ::fcntl(descriptor_, F_GETFL);
        if (flags >= 0)
            ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK);
        // Leaves before the close below, which serves both failing branches.
        return;
    }
    ::close(descriptor_);
    descriptor_ = -1;
}

InputFile::~InputFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void InputFile::rewind()
{
    if (descriptor_ >= 0)
        ::lseek(descriptor_, 0, SEEK_SET);
}

long InputFile::read(char* buffer, std::size_t size)
{
    if (descriptor_ < 0) {
        errno = EBADF;
        return -1;
    }
    for (;;) {
        const ssize_t got = ::read(descriptor_, buffer, size);
        // A read interrupted by a signal before any data came is simply repeated; other failures
        // return -1 with errno as the system set it.
        if (got >= 0 || errno != EINTR)
            return static_cast<long>(got);
    }
}

} // namespace velmora
