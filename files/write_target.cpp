#include "files/write_target.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace velmora {

namespace {

// As many links as the kernel follows before it gives up (MAXSYMLINKS).
constexpr int kMaxLinks = 40;

struct SplitPath {
    std::string folder;
    std::string name;
};

// Cuts at the last slash: "/a/b" gives "/a" and "b", "/b" gives "/" and "b", and a bare "b" gives
// "." and "b". A path that ends in a slash gets an empty name, which inspectWriteTarget handles
// apart.
SplitPath splitPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Undoes splitPath, so that messages show "b" and not "./b", and "/b" and not "//b".
std::string joined(const std::string& folder, const std::string& name)
{
    if (folder == ".")
        return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string realPathOf(const std::string& folder)
{
    char resolved[PATH_MAX];
    // Falls back on the path as given, so a folder that cannot be resolved still has a name for
    // messages.
    return ::realpath(folder.c_str(), resolved) ? std::string(resolved) : folder;
}

// Empty parts are dropped, so repeated slashes do not change the count. The views point into
// `path`, whose text must outlive them.
std::vector<std::string_view> partsOf(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty())
            parts.push_back(part);
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

// /proc/<pid>/fd and /proc/<pid>/task/<tid>/fd hold a process's open files;
// /dev/fd leads there (or is such a folder itself).
bool isDescriptorFolder(const std::string& realFolder)
{
    if (realFolder == "/dev/fd")
        return true;
    const std::vector<std::string_view> parts = partsOf(realFolder);
    if (parts.empty() || parts.front() != "proc" || parts.back() != "fd")
        return false;
    // "/proc/12/fd" has three parts and "/proc/12/task/34/fd" has five with "task" in the middle;
    // a folder called "fd" at another depth is not taken for one of these.
    return parts.size() == 3 || (parts.size() == 5 && parts[2] == "task");
}

// The kernel's protected-symlinks rule: in a sticky folder anyone may write
// to, a link is followed only when it belongs to the caller or to the
// folder's owner; anyone else may have put it there to redirect the write.
bool mayFollow(const struct stat& link, const struct stat& folder)
{
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

FileError refusal(const std::string& path, Problem problem, std::string otherPath = {})
{
    FileError refused{FileAction::Write, path, problem};
    refused.otherPath = std::move(otherPath);
    return refused;
}

// A link is never replaced by a plain file, nor is its target created.
FileError danglingLink(const std::string& path, const std::string& link, const std::string& target, int error)
{
    FileError refused = systemFileError(FileAction::Write, path, error);
    refused.problem = Problem::DanglingLink;
    refused.otherPath = link;
    refused.details.linkTarget = target;
    refused.details.readError = error == ENOENT ? 0 : error;
    return refused;
}

std::optional<std::string> linkText(int folder, const std::string& name, int& error)
{
    std::string text(PATH_MAX, '\0');
    // readlinkat writes no terminating NUL, so the returned size alone tells where the text ends.
    const ssize_t size = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    if (size < 0) {
        error = errno;
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(size));
    return text;
}

} // namespace

WriteTargetInspection inspectWriteTarget(const std::string& path)
{
    std::string current = path;
    std::string lastLink; // the link that led to `current`, if any
    for (int links = 0;; ++links) {
        SplitPath split = splitPath(current);
        if (split.name.empty() || split.name == "." || split.name == "..") {
            struct stat st {};
            if (::stat(current.c_str(), &st) != 0)
                return {std::nullopt, systemFileError(FileAction::Write, path, errno)};
            if (S_ISDIR(st.st_mode))
                return {std::nullopt, FileError{FileAction::Write, path, Problem::IsFolder}};
            return {std::nullopt, systemFileError(FileAction::Write, path, ENOTDIR)};
        }

        UniqueFd folder(::open(split.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!folder) {
            const int error = errno;
            if (lastLink.empty())
                return {std::nullopt, systemFileError(FileAction::Create, path, error)};
            return {std::nullopt, danglingLink(path, lastLink, current, error)};
        }
        const std::string realFolder = realPathOf(split.folder);
        if (isDescriptorFolder(realFolder))
            return {std::nullopt, refusal(path, Problem::OpenStream)};

        struct stat st {};
        if (::fstatat(folder.get(), split.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int error = errno;
            if (error != ENOENT)
                return {std::nullopt, systemFileError(FileAction::Write, path, error)};
            if (!lastLink.empty())
                return {std::nullopt, danglingLink(path, lastLink, current, error)};
            return {WriteTarget{std::move(folder), realFolder, split.name, std::nullopt}, std::nullopt};
        }
        if (!S_ISLNK(st.st_mode))
            return {WriteTarget{std::move(folder), realFolder, split.name, st}, std::nullopt};

        const std::string link = joined(split.folder, split.name);
        if (links == kMaxLinks)
            return {std::nullopt, refusal(path, Problem::LinkLoop, link)};
        struct stat folderStat {};
        if (::fstat(folder.get(), &folderStat) != 0)
            return {std::nullopt, systemFileError(FileAction::Write, path, errno)};
        if (!mayFollow(st, folderStat))
            return {std::nullopt, refusal(path, Problem::ForeignLink, link)};
        int error = 0;
        std::optional<std::string> target = linkText(folder.get(), split.name, error);
        if (!target)
            return {std::nullopt, systemFileError(FileAction::Write, path, error)};
        if (target->empty())
            return {std::nullopt, refusal(path, Problem::DanglingLink, link)};
        current = target->front() == '/' ? *target : joined(split.folder, *target);
        lastLink = link;
    }
}

std::optional<FileError> refusalToReplace(const std::string& path, const WriteTarget& target)
{
    const struct stat& st = *target.existing;
    if (S_ISDIR(st.st_mode))
        return FileError{FileAction::Write, path, Problem::IsFolder};
    // A device or a pipe would be replaced by a plain file.
    if (!S_ISREG(st.st_mode))
        return FileError{FileAction::Write, path, Problem::NotRegularFile};
    // Checked on the bits, since root may write anyway.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return refusal(path, Problem::ReadOnlyFile);
    // The user may have protected the file; renaming over it would not ask.
    if (::faccessat(target.folder.get(), target.name.c_str(), W_OK, AT_EACCESS) != 0)
        return systemFileError(FileAction::Write, path, errno);
    if (st.st_nlink > 1)
        return hardLinksRefusal(path, st.st_nlink);
    return std::nullopt;
}

} // namespace velmora
