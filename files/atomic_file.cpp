#include "files/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <unistd.h>
#define VELMORA_HAVE_FSYNC 1
#endif

namespace fs = std::filesystem;

namespace velmora {

namespace {

// Opens a new, not yet existing file next to the target.
std::FILE* createTemporary(const fs::path& target, std::string& tempPath, int& error)
{
    std::random_device seed;
    std::mt19937 random(seed());
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp-";
        name += suffix;
        tempPath = (folder / name).string();
        errno = 0;
        if (std::FILE* file = std::fopen(tempPath.c_str(), "wbx"))
            return file;
        error = errno;
        if (error != EEXIST)
            return nullptr;
    }
    return nullptr;
}

// Flushes to disk and closes; false with `error` set on the first failure.
bool flushAndClose(std::FILE* file, int& error)
{
    errno = 0;
    bool ok = std::fflush(file) == 0;
#ifdef VELMORA_HAVE_FSYNC
    ok = ok && ::fsync(fileno(file)) == 0;
#endif
    if (!ok)
        error = errno;
    errno = 0;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok;
}

// Makes the rename itself durable. Best effort: the file is complete either way.
void syncFolder(const fs::path& target)
{
#ifdef VELMORA_HAVE_FSYNC
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)target;
#endif
}

} // namespace

std::optional<FileError> writeFileAtomically(const std::string& path, const ContentProducer& produce,
                                             const WrittenFileCheck& check)
{
    std::error_code ec;
    fs::path target(path);
    // Replace the file a link points to, not the link.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }

    const fs::file_status existing = fs::status(target, ec);
    const bool exists = !ec && fs::exists(existing);
    if (exists) {
        if (fs::is_directory(existing))
            return FileError{FileAction::Write, path, "it is a folder"};
        // A device or a pipe would be replaced by a plain file.
        if (!fs::is_regular_file(existing))
            return FileError{FileAction::Write, path, "not a regular file"};
        // The user may have protected the file; renaming over it would not ask.
        errno = 0;
        std::FILE* probe = std::fopen(target.string().c_str(), "ab");
        if (!probe)
            return systemFileError(FileAction::Write, path, errno);
        std::fclose(probe);
    }

    std::string tempPath;
    int error = 0;
    std::FILE* file = createTemporary(target, tempPath, error);
    if (!file)
        return systemFileError(FileAction::Create, path, error);

    // Each piece goes straight to the file's buffer; the first failure stops the rest.
    int writeError = 0;
    const ContentSink sink = [file, &writeError](std::string_view piece) {
        if (writeError != 0)
            return false;
        errno = 0;
        if (std::fwrite(piece.data(), 1, piece.size(), file) == piece.size())
            return true;
        writeError = errno != 0 ? errno : EIO;
        return false;
    };
    std::optional<FileError> refusal = produce(sink);
    if (refusal || writeError != 0) {
        std::fclose(file);
        fs::remove(tempPath, ec);
        if (writeError != 0)
            return systemFileError(FileAction::Write, path, writeError);
        return refusal;
    }
    if (!flushAndClose(file, writeError)) {
        fs::remove(tempPath, ec);
        return systemFileError(FileAction::Write, path, writeError);
    }

    if (check) {
        std::optional<std::string> trouble;
        errno = 0;
        if (std::FILE* written = std::fopen(tempPath.c_str(), "rb")) {
            trouble = check(written);
            std::fclose(written);
        } else {
            trouble = systemFileError(FileAction::Open, tempPath, errno).reason;
        }
        if (trouble) {
            fs::remove(tempPath, ec);
            return FileError{FileAction::Verify, path, *trouble};
        }
    }

    if (exists)
        fs::permissions(tempPath, existing.permissions(), ec);

    fs::rename(tempPath, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tempPath, ignored);
        return FileError{FileAction::Replace, path, ec.message(), ec.value()};
    }
    syncFolder(target);
    return std::nullopt;
}

std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes, const WrittenCheck& check)
{
    const ContentProducer produce = [bytes](const ContentSink& write) -> std::optional<FileError> {
        write(bytes);
        return std::nullopt;
    };
    if (!check)
        return writeFileAtomically(path, produce);
    // Reads one byte past the intended size, so that a longer file shows as different.
    return writeFileAtomically(path, produce, [&check, &bytes](std::FILE* written) {
        std::string back(bytes.size() + 1, '\0');
        back.resize(std::fread(back.data(), 1, back.size(), written));
        if (std::ferror(written))
            return std::optional<std::string>("the written file cannot be read back");
        return check(back);
    });
}

} // namespace velmora
