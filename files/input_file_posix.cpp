#include "files/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "files/unique_fd.h"

namespace velmora {

namespace {

// Why a file of this type is not read; none for a regular file.
std::optional<FileError> typeRefusal(const std::string& path, mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return FileError{FileAction::Read, path, Problem::IsFolder};
    FileError refused{FileAction::Read, path, Problem::NotRegularFile};
    refused.details.special = S_ISFIFO(mode)                     ? SpecialFile::NamedPipe
                              : S_ISSOCK(mode)                   ? SpecialFile::Socket
                              : (S_ISCHR(mode) || S_ISBLK(mode)) ? SpecialFile::Device
                                                                 : SpecialFile::Other;
    return refused;
}

// A path as long as the system's limit (PATH_MAX) or longer is opened as
// the writer makes such a file: its folder first, then the name in it. The
// folder stays open while it is in use; a shorter path is opened at once.
struct PathInFolder {
    UniqueFd folder;
    int at = AT_FDCWD;
    std::string name;
    int error = 0;
};

PathInFolder pathInFolder(const std::string& path)
{
    PathInFolder split;
    const std::size_t slash = path.rfind('/');
    if (path.size() < PATH_MAX || slash == std::string::npos) {
        split.name = path;
        return split;
    }
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    split.folder.reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    split.error = split.folder ? 0 : errno;
    split.at = split.folder.get();
    split.name = path.substr(slash + 1);
    return split;
}

} // namespace

InputFile::InputFile(std::string path) : path_(std::move(path))
{
    const PathInFolder split = pathInFolder(path_);
    if (split.error != 0) {
        error_ = systemFileError(FileAction::Open, path_, split.error);
        return;
    }
    struct stat status {};
    if (::fstatat(split.at, split.name.c_str(), &status, 0) == 0 && (error_ = typeRefusal(path_, status.st_mode)))
        return;
    // O_NONBLOCK: should the name turn into a pipe meanwhile, opening it does not wait.
    descriptor_ = ::openat(split.at, split.name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor_ < 0) {
        error_ = systemFileError(FileAction::Open, path_, errno);
        return;
    }
    if (::fstat(descriptor_, &status) != 0) {
        error_ = systemFileError(FileAction::Read, path_, errno);
    } else if ((error_ = typeRefusal(path_, status.st_mode))) {
    } else {
        const int flags = ::fcntl(descriptor_, F_GETFL);
        if (flags >= 0)
            ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK);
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
