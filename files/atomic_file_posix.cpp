// The safe file writer on Linux (and other POSIX systems with O_TMPFILE or
// without): descriptors relative to the target's folder throughout.

#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "files/file_attributes.h"
#include "files/stale_temporary_files.h"
#include "files/temporary_file.h"
#include "files/write_target.h"

namespace velmora {

namespace {

// Makes the new name itself durable. Best effort: the file is complete either way.
void syncFolder(const WriteTarget& target)
{
    const UniqueFd folder(::openat(target.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder)
        ::fsync(folder.get());
}

// The temporary file could not be made beside the target. For an existing
// file the folder is what refused, so the message names it.
FileError creationError(const std::string& path, const WriteTarget& target, int error)
{
    if (!target.existing)
        return systemFileError(FileAction::Create, path, error);
    return folderNotWritableRefusal(systemFileError(FileAction::Replace, path, error), target.folderPath);
}

// The checks were made on the file that was there when the write began.
bool stillThere(const WriteTarget& target)
{
    struct stat now {};
    return ::fstatat(target.folder.get(), target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           now.st_dev == target.existing->st_dev && now.st_ino == target.existing->st_ino;
}

// The old file's path, for the attribute calls that take one. A path the
// system would refuse as too long (PATH_MAX) goes through the open folder's
// descriptor, as the rest of the write does.
std::string existingPathOf(const WriteTarget& target)
{
    std::string path = target.folderPath == "/" ? "/" + target.name : target.folderPath + "/" + target.name;
    if (path.size() >= PATH_MAX)
        path = "/proc/self/fd/" + std::to_string(target.folder.get()) + "/" + target.name;
    return path;
}

} // namespace

std::optional<FileError> writeFileAtomically(const std::string& path, const ContentProducer& produce,
                                             const WrittenFileCheck& check)
{
    WriteTargetInspection inspection = inspectWriteTarget(path);
    if (inspection.error)
        return inspection.error;
    const WriteTarget& target = *inspection.target;
    if (target.existing)
        if (auto refused = refusalToReplace(path, target))
            return refused;

    // Readable by its owner only until it has the target's mode; a new file
    // gets what any new file gets (the umask, a default ACL of the folder).
    TemporaryFile temporary(target.folder.get(), target.existing ? 0600 : 0666);
    if (temporary.error() != 0)
        return creationError(path, target, temporary.error());
    const std::string existingPath = existingPathOf(target);
    // Tried at once, so that a target whose owner or ACL cannot be kept is
    // refused before the content is made.
    if (target.existing)
        if (auto refused = keepAttributes(temporary.fd(), existingPath, *target.existing, path))
            return refused;

    const ContentSink sink = [&temporary](std::string_view piece) { return temporary.write(piece); };
    std::optional<FileError> refusal = produce(sink);
    if (temporary.error() != 0 || (!refusal && !temporary.finish()))
        return systemFileError(FileAction::Write, path, temporary.error());
    if (refusal)
        return refusal;

    if (check) {
        std::FILE* written = temporary.openForReading();
        if (!written)
            return systemFileError(FileAction::Verify, path, temporary.error());
        std::optional<FileError> trouble = check(written);
        std::fclose(written);
        if (trouble) {
            trouble->action = FileAction::Verify;
            trouble->path = path;
            return trouble;
        }
    }

    // Again: writing cleared set-id bits and file capabilities.
    if (target.existing)
        if (auto refused = keepAttributes(temporary.fd(), existingPath, *target.existing, path))
            return refused;

    if (target.existing && !stillThere(target)) {
        return FileError{FileAction::Replace, path, Problem::TargetChanged};
    }
    if (const int error = temporary.linkAs(target.name, target.existing.has_value())) {
        if (!target.existing && error == EEXIST)
            return createdMeanwhileRefusal(systemFileError(FileAction::Create, path, error));
        return systemFileError(target.existing ? FileAction::Replace : FileAction::Create, path, error);
    }
    syncFolder(target);
    // What writers killed outright left here earlier; only now, so that an
    // input file of such a name has been read, and never the target itself.
    removeStaleTemporaryFiles(target.folder.get(), target.name);
    return std::nullopt;
}

} // namespace velmora
