#include "files/file_lock.h"

#include <cstdint>
#include <thread>

#include "files/windows_api.h"
#include "files/windows_system.h"

namespace velmora {

namespace {

HANDLE handleOf(long long value)
{
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(value));
}

} // namespace

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_)
{
    other.handle_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        if (handle_ != -1)
            ::CloseHandle(handleOf(handle_));
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

FileLock::~FileLock()
{
    if (handle_ != -1)
        ::CloseHandle(handleOf(handle_)); // closing lets the lock go
}

std::optional<FileLock> FileLock::take(const std::string& path, std::chrono::milliseconds patience, FileError* error)
{
    const std::optional<std::wstring> wide = wideFromUtf8(path);
    if (!wide) {
        if (error)
            *error = FileError{.action = FileAction::Create, .path = path, .problem = Problem::NameNotUtf8};
        return std::nullopt;
    }
    const HANDLE handle = ::CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (error)
            *error = windowsFileError(FileAction::Create, path, ::GetLastError());
        return std::nullopt;
    }
    FileLock lock(static_cast<long long>(reinterpret_cast<std::intptr_t>(handle)));
    // LockFileEx holds for the handle; Windows lets it go when the process
    // ends, however it ends.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        OVERLAPPED whole{};
        if (::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &whole))
            return lock;
        const DWORD cause = ::GetLastError();
        if (cause != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
            if (error)
                *error = windowsFileError(FileAction::Write, path, cause);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace velmora
