/*
 * Loads a file into memory up to a byte limit and gives back either its whole content or an error
 * with no bytes. The limit is applied to the bytes that arrive, block by block, and not to a size
 * asked for beforehand.
 */
#include "files/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace velmora {

FileReading readWholeFile(const std::string& path, std::uintmax_t maxBytes)
{
    FileReading reading;
    std::error_code ec;
    // A failing status is not reported here: fopen then meets the same path and supplies the
    // errno.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        reading.error = FileError{FileAction::Read, path, "it is a folder"};
        return reading;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        reading.error = systemFileError(FileAction::Open, path, errno);
        return reading;
    }
    char buffer[65536];
    std::size_t got = 0;
    errno = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // Checked before appending, so the string never outgrows maxBytes; a file of exactly
        // maxBytes is still accepted.
        if (reading.bytes.size() + got > maxBytes) {
            std::fclose(file);
            reading.bytes.clear();
            const std::uintmax_t mebibyte = 1024 * 1024;
            const std::string limit = maxBytes % mebibyte == 0 ? std::to_string(maxBytes / mebibyte) + " MiB"
                                                               : std::to_string(maxBytes) + " bytes";
            reading.error = FileError{FileAction::Read, path, "the file is larger than " + limit};
            return reading;
        }
        reading.bytes.append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) {
        reading.bytes.clear();
        reading.error = systemFileError(FileAction::Read, path, error);
    }
    return reading;
}

} // namespace velmora
