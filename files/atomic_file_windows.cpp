// The safe file writer on Windows: the same promises as on other systems
// (readers see the old file or the complete new one; nothing is left half
// written), kept with Windows' own calls. Names go to the system as UTF-16,
// never through the ANSI code page.

#include "files/atomic_file.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <variant>

#include "files/windows_api.h"
#include "files/windows_system.h"

namespace velmora {

namespace {

// A handle closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    void reset()
    {
        if (*this)
            ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

// The file a name leads to (links followed), to see what is there.
Handle openToInspect(const std::wstring& name)
{
    return Handle(::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

struct Existing {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
};

struct Target {
    std::wstring name;                // where the file goes: a link's target, not the link
    std::optional<Existing> existing; // the file there now, when there is one
};

// What the user's name leads to, or why it must not be written.
std::variant<Target, FileError> inspectTarget(const std::string& path)
{
    const std::optional<std::wstring> wide = wideFromUtf8(path);
    if (!wide || wide->empty())
        return FileError{FileAction::Create, path, Problem::NameNotUtf8};
    // Whole from here on: ReplaceFileW wants full names, and the folder of
    // the temporary file is then never empty.
    Target target{*wide, std::nullopt};
    if (const DWORD length = ::GetFullPathNameW(wide->c_str(), 0, nullptr, nullptr)) {
        std::wstring full(length, L'\0');
        const DWORD written = ::GetFullPathNameW(wide->c_str(), length, full.data(), nullptr);
        if (written > 0 && written < length) {
            full.resize(written);
            target.name = full;
        }
    }
    const Handle file = openToInspect(target.name);
    if (!file) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return target;
        return windowsFileError(error == ERROR_PATH_NOT_FOUND ? FileAction::Create : FileAction::Write, path, error);
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        return FileError{FileAction::Write, path, Problem::NotRegularFile};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info))
        return windowsFileError(FileAction::Write, path, ::GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileError{FileAction::Write, path, Problem::IsFolder};
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return FileError{FileAction::Write, path, Problem::ReadOnlyFile};
    if (info.nNumberOfLinks > 1)
        return hardLinksRefusal(path, info.nNumberOfLinks);
    target.existing = Existing{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};

    // A symbolic link is not replaced by a plain file: the file it leads to is.
    const DWORD attributes = ::GetFileAttributesW(target.name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        std::wstring final(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = ::GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()),
                                                             FILE_NAME_NORMALIZED);
            if (length == 0)
                return windowsFileError(FileAction::Write, path, ::GetLastError());
            if (length < final.size()) {
                final.resize(length);
                break;
            }
            final.resize(length);
        }
        target.name = final;
    }
    return target;
}

// The existing file is still the one that was inspected.
bool stillThere(const Target& target)
{
    const Handle file = openToInspect(target.name);
    BY_HANDLE_FILE_INFORMATION info{};
    return file && ::GetFileInformationByHandle(file.get(), &info) &&
           info.dwVolumeSerialNumber == target.existing->volume && info.nFileIndexHigh == target.existing->indexHigh &&
           info.nFileIndexLow == target.existing->indexLow;
}

// Ctrl-C, Ctrl-Break or closing the console ends the program from a thread
// of its own: the temporary file being written, if any, goes first. It is
// opened with FILE_SHARE_DELETE, so it can go while still open.
std::mutex pendingLock;
std::wstring pendingName;

BOOL WINAPI removePendingFile(DWORD)
{
    const std::lock_guard<std::mutex> lock(pendingLock);
    if (!pendingName.empty())
        ::DeleteFileW(pendingName.c_str());
    return FALSE; // and the program ends as it would have
}

void setPendingFile(const std::wstring& name)
{
    static const bool handlerSet = ::SetConsoleCtrlHandler(removePendingFile, TRUE) != 0;
    (void)handlerSet;
    const std::lock_guard<std::mutex> lock(pendingLock);
    pendingName = name;
}

// The new contents, under a name of their own beside the target until they
// are complete; removed unless they were given the target's name.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::wstring& target)
    {
        const std::filesystem::path folder = std::filesystem::path(target).parent_path();
        static unsigned counter = 0;
        for (int attempt = 0; attempt < 100 && file_ == INVALID_HANDLE_VALUE; ++attempt) {
            const std::wstring base = L".velmora-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                      std::to_wstring(::GetTickCount()) + L"-" + std::to_wstring(++counter) + L".tmp";
            name_ = folder.empty() ? base : (folder / base).wstring();
            // FILE_SHARE_DELETE: removable while open, should the program be stopped.
            file_ = ::CreateFileW(name_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file_ == INVALID_HANDLE_VALUE) {
                error_ = ::GetLastError();
                if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS)
                    break;
            } else {
                error_ = 0;
            }
        }
        if (file_ == INVALID_HANDLE_VALUE)
            name_.clear();
        else
            setPendingFile(name_);
    }
    ~TemporaryFile()
    {
        setPendingFile({});
        close();
        if (!name_.empty())
            ::DeleteFileW(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    DWORD error() const { return error_; }
    const std::wstring& name() const { return name_; }

    bool write(std::string_view piece)
    {
        if (error_ != 0)
            return false;
        buffer_.append(piece);
        return buffer_.size() < kBufferSize || flushBuffer();
    }
    // Writes out what is buffered and waits until the file is on disk.
    bool finish() { return flushBuffer() && (::FlushFileBuffers(file_) || fail()); }

    // The file from its start, for reading it back; the caller closes it.
    std::FILE* openForReading()
    {
        HANDLE copy = nullptr;
        LARGE_INTEGER start{};
        if (!::SetFilePointerEx(file_, start, nullptr, FILE_BEGIN) ||
            !::DuplicateHandle(::GetCurrentProcess(), file_, ::GetCurrentProcess(), &copy, 0, FALSE,
                               DUPLICATE_SAME_ACCESS)) {
            fail();
            return nullptr;
        }
        const int descriptor = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(copy), _O_RDONLY | _O_BINARY);
        if (descriptor < 0) {
            ::CloseHandle(copy);
            return nullptr;
        }
        std::FILE* stream = ::_fdopen(descriptor, "rb");
        if (!stream)
            ::_close(descriptor);
        return stream;
    }

    void close()
    {
        if (file_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }
    // The name is the target's now: nothing to remove.
    void keep()
    {
        setPendingFile({});
        name_.clear();
    }

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    bool fail()
    {
        if (error_ == 0)
            error_ = ::GetLastError();
        return false;
    }
    bool flushBuffer()
    {
        std::size_t done = 0;
        while (done < buffer_.size()) {
            DWORD written = 0;
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(buffer_.size() - done, 1u << 30));
            if (!::WriteFile(file_, buffer_.data() + done, chunk, &written, nullptr))
                return fail();
            done += written;
        }
        buffer_.clear();
        return true;
    }

    HANDLE file_ = INVALID_HANDLE_VALUE;
    std::wstring name_;
    std::string buffer_;
    DWORD error_ = 0;
};

} // namespace

std::optional<FileError> writeFileAtomically(const std::string& path, const ContentProducer& produce,
                                             const WrittenFileCheck& check)
{
    auto inspection = inspectTarget(path);
    if (auto* refused = std::get_if<FileError>(&inspection))
        return *refused;
    const Target& target = std::get<Target>(inspection);

    TemporaryFile temporary(target.name);
    if (temporary.error() != 0) {
        if (!target.existing)
            return windowsFileError(FileAction::Create, path, temporary.error());
        const std::string folder = utf8FromWide(std::filesystem::path(target.name).parent_path().wstring());
        return folderNotWritableRefusal(windowsFileError(FileAction::Replace, path, temporary.error()), folder);
    }

    const ContentSink sink = [&temporary](std::string_view piece) { return temporary.write(piece); };
    std::optional<FileError> refusal = produce(sink);
    if (temporary.error() != 0 || (!refusal && !temporary.finish()))
        return windowsFileError(FileAction::Write, path, temporary.error());
    if (refusal)
        return refusal;

    if (check) {
        std::FILE* written = temporary.openForReading();
        if (!written)
            return windowsFileError(FileAction::Verify, path, temporary.error());
        std::optional<FileError> trouble = check(written);
        std::fclose(written);
        if (trouble) {
            trouble->action = FileAction::Verify;
            trouble->path = path;
            return trouble;
        }
    }
    temporary.close();

    if (target.existing) {
        if (!stillThere(target)) {
            return FileError{FileAction::Replace, path, Problem::TargetChanged};
        }
        // Keeps the old file's attributes, security and streams.
        if (!::ReplaceFileW(target.name.c_str(), temporary.name().c_str(), nullptr, 0, nullptr, nullptr))
            return windowsFileError(FileAction::Replace, path, ::GetLastError());
    } else if (!::MoveFileExW(temporary.name().c_str(), target.name.c_str(), MOVEFILE_WRITE_THROUGH)) {
        // Not MOVEFILE_REPLACE_EXISTING: a file that took the name meanwhile stays.
        FileError failure = windowsFileError(FileAction::Create, path, ::GetLastError());
        return failure.systemError == EEXIST ? createdMeanwhileRefusal(std::move(failure)) : failure;
    }
    temporary.keep();
    return std::nullopt;
}

} // namespace velmora
