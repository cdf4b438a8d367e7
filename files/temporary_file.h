#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "files/removal_on_signal.h"
#include "files/unique_fd.h"

namespace velmora {

// A new file in a folder, written before it gets its final name. Where the
// file system allows, it has no name at all until linkAs() (O_TMPFILE), so
// nothing is left behind even when the program is killed; elsewhere it has
// a short hidden name (see stale_temporary_files.h), removed when the object
// goes, or on SIGINT, SIGTERM, SIGHUP or SIGQUIT. Either way the file is
// locked (flock) while it is open, as the sign of a living writer.
class TemporaryFile {
public:
    // Creates the file in the folder `folderFd` with `mode` (less the umask);
    // see error() for whether that worked.
    TemporaryFile(int folderFd, mode_t mode);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // The errno of the first failure, 0 while all went well.
    int error() const { return error_; }
    int fd() const { return file_.get(); }

    // Buffered: memory stays the same whatever the total size.
    bool write(std::string_view piece);
    // Writes out what is buffered and waits until the file is on disk.
    bool finish();
    // The file from its start, for reading it back; the caller closes it.
    std::FILE* openForReading();
    // Gives the file the name `name` in its folder; an existing file of that
    // name is replaced when `replace`, else the link fails with EEXIST.
    // Returns 0 or the errno.
    int linkAs(const std::string& name, bool replace);

    // Tests use named files everywhere, to cover the form that other file
    // systems get.
    static void allowUnnamedFiles(bool allow);

private:
    bool writeAll(const char* data, std::size_t size);
    int linkUnnamedAs(const std::string& name);
    bool renameToNewName(const std::string& name);

    int folder_;
    UniqueFd file_;
    std::string name_; // empty for an unnamed file, and once it is linked
    std::unique_ptr<RemovalOnSignal> guard_;
    std::string buffer_;
    int error_ = 0;
};

} // namespace velmora
