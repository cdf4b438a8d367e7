#include "files/file_attributes.h"

#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace velmora {

namespace {

FileError notKept(const std::string& path, Problem problem, ProblemDetails details, int error)
{
    FileError refused = systemFileError(FileAction::Replace, path, error);
    refused.problem = problem;
    refused.details = std::move(details);
    return refused;
}

Account userOf(uid_t uid)
{
    const passwd* user = ::getpwuid(uid);
    return Account{static_cast<unsigned>(uid), user ? std::string(user->pw_name) : std::string()};
}

Account groupOf(gid_t gid)
{
    const group* found = ::getgrgid(gid);
    return Account{static_cast<unsigned>(gid), found ? std::string(found->gr_name) : std::string()};
}

// A list of attribute names or an attribute's value: asks for the size,
// then reads, again if it grew meanwhile. ENODATA reads as empty.
template <typename Read>
bool readSized(std::string& into, int& error, Read read)
{
    // Size and contents come from two calls, and another process can change the attribute between
    // them. Four attempts keep this from going on without end.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            error = errno;
            return false;
        }
        into.resize(static_cast<std::size_t>(size));
        // An empty result skips the second call, because a size of 0 would only ask for the length
        // again.
        const ssize_t got = size == 0 ? 0 : read(into.data(), into.size());
        if (got >= 0) {
            // The contents may have shrunk since the size was asked, so the string is cut to what
            // was really read.
            into.resize(static_cast<std::size_t>(got));
            return true;
        }
        // ERANGE says the buffer has become too small, so the next attempt asks for the new size.
        // Other errors end the read at once.
        if (errno != ERANGE) {
            error = errno;
            return false;
        }
    }
    error = ERANGE;
    return false;
}

// Splits the list the system returns, in which each name ends with a zero byte. For "user.a" and
// "user.b" the first zero is at 6, the next name starts at 7, and the loop ends at 14, the size of
// the list. A last name without a zero byte is taken up to the end.
std::set<std::string> namesIn(const std::string& list)
{
    std::set<std::string> names;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        names.insert(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

// A file system without extended attributes answers ENOTSUP. The callers take that as a file that
// has none, not as a failure.
bool unsupported(int error)
{
    return error == ENOTSUP;
}

std::optional<FileError> keepOwner(int file, const struct stat& existing, const std::string& path)
{
    struct stat now {};
    if (::fstat(file, &now) != 0)
        return systemFileError(FileAction::Replace, path, errno);
    if (now.st_uid == existing.st_uid && now.st_gid == existing.st_gid)
        return std::nullopt;
    if (::fchown(file, existing.st_uid, existing.st_gid) == 0)
        return std::nullopt;
    const int error = errno;
    ProblemDetails owner{.group = groupOf(existing.st_gid)};
    if (now.st_uid != existing.st_uid)
        owner.owner = userOf(existing.st_uid);
    return notKept(path, Problem::OwnerNotKept, std::move(owner), error);
}

// Every attribute of the old file, and none that the new one got from its
// folder (a default ACL) and the old one lacks. Values already equal are
// left alone, so that a security label the caller may not set is no obstacle
// when the new file has it anyway.
std::optional<FileError> keepExtendedAttributes(int file, const std::string& existingPath, const std::string& path)
{
    int error = 0;
    std::string oldList;
    if (!readSized(oldList, error,
                   [&](char* to, std::size_t size) { return ::llistxattr(existingPath.c_str(), to, size); })) {
        if (!unsupported(error))
            return notKept(path, Problem::AttributesNotKept, {}, error);
        oldList.clear();
    }
    std::string newList;
    if (!readSized(newList, error, [&](char* to, std::size_t size) { return ::flistxattr(file, to, size); }) &&
        !unsupported(error))
        return notKept(path, Problem::AttributesNotKept, {}, error);
    const std::set<std::string> oldNames = namesIn(oldList);

    for (const std::string& name : namesIn(newList)) {
        if (oldNames.count(name) || ::fremovexattr(file, name.c_str()) == 0 || errno == ENODATA)
            continue;
        return notKept(path, Problem::AttributesNotKept, {.attribute = name, .inherited = true}, errno);
    }

    for (const std::string& name : oldNames) {
        std::string value;
        if (!readSized(value, error, [&](char* to, std::size_t size) {
                return ::lgetxattr(existingPath.c_str(), name.c_str(), to, size);
            }))
            return notKept(path, Problem::AttributesNotKept, {.attribute = name}, error);
        std::string current;
        if (readSized(current, error,
                      [&](char* to, std::size_t size) { return ::fgetxattr(file, name.c_str(), to, size); }) &&
            current == value)
            continue;
        if (::fsetxattr(file, name.c_str(), value.data(), value.size(), 0) != 0)
            return notKept(path, Problem::AttributesNotKept, {.attribute = name}, errno);
    }
    return std::nullopt;
}

// Last, after the owner (a change of owner clears set-id bits) and the ACL
// (whose mask is the group bits).
std::optional<FileError> keepMode(int file, const struct stat& existing, const std::string& path)
{
    const mode_t wanted = existing.st_mode & 07777;
    if (::fchmod(file, wanted) != 0)
        return notKept(path, Problem::ModeNotKept, {.mode = wanted}, errno);
    struct stat now {};
    if (::fstat(file, &now) != 0)
        return systemFileError(FileAction::Replace, path, errno);
    if ((now.st_mode & 07777) != wanted) {
        // The system drops a set-group-ID bit it does not allow, silently.
        FileError refused{FileAction::Replace, path, Problem::ModeNotKept};
        refused.details.mode = wanted;
        refused.details.newMode = now.st_mode & 07777;
        return refused;
    }
    return std::nullopt;
}

} // namespace

std::optional<FileError> keepAttributes(int file, const std::string& existingPath, const struct stat& existing,
                                        const std::string& path)
{
    if (auto refused = keepOwner(file, existing, path))
        return refused;
    if (auto refused = keepExtendedAttributes(file, existingPath, path))
        return refused;
    return keepMode(file, existing, path);
}

} // namespace velmora
