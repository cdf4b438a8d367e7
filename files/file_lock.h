#pragma once

// An exclusive lock between processes, on a lock file of its own beside
// what it guards (the guarded file is replaced by renaming, so it cannot
// carry the lock itself). The system holds it for the process and lets it
// go when the process ends, however it ends: a lock left by a dead process
// never blocks. Works on a network share where the share locks files.

#include <chrono>
#include <optional>
#include <string>

#include "files/file_error.h"

namespace velmora {

class FileLock {
public:
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock(); // lets it go

    // Takes the lock on `path` (made when missing), waiting up to `patience`
    // for another process to let it go; none, with `error` set, when it
    // cannot be made or is still held then.
    static std::optional<FileLock> take(const std::string& path, std::chrono::milliseconds patience, FileError* error);

private:
    explicit FileLock(long long handle) : handle_(handle) {}
    long long handle_ = -1; // a descriptor, or a Windows HANDLE
};

} // namespace velmora
