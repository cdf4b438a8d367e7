#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "files/file_error.h"

namespace velmora {

// A file opened for reading in pieces. Only a regular file is opened: a
// folder, a named pipe, a device or a socket is refused at once, and opening
// never waits (a named pipe without a writer would block for good).
class InputFile {
public:
    explicit InputFile(std::string path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Why the file could not be opened: FileAction::Open with the system's
    // words, or FileAction::Read for what is not a regular file.
    const std::optional<FileError>& error() const { return error_; }
    const std::string& path() const { return path_; }

    // Goes back to the start of the file.
    void rewind();
    // Reads up to `size` bytes into `buffer`: their number, 0 at the end of
    // the file, -1 on failure (with errno set).
    long read(char* buffer, std::size_t size);

private:
    std::string path_;
#ifdef _WIN32
    void* handle_ = nullptr; // a HANDLE; none while null
#else
    int descriptor_ = -1;
#endif
    std::optional<FileError> error_;
};

} // namespace velmora
