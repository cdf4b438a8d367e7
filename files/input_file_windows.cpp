// Opening a file for reading on Windows: the name goes to the system as
// UTF-16, and only a file on disk is read (not a device such as CON, nor a pipe).

#include "files/input_file.h"

#include "files/windows_api.h"

#include <algorithm>
#include <cerrno>

#include "files/windows_system.h"

namespace velmora {

InputFile::InputFile(std::string path) : path_(std::move(path))
{
    const std::optional<std::wstring> wide = wideFromUtf8(path_);
    if (!wide || wide->empty()) {
        error_ = FileError{FileAction::Open, path_, Problem::NameNotUtf8};
        return;
    }
    const DWORD attributes = ::GetFileAttributesW(wide->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error_ = FileError{FileAction::Read, path_, Problem::IsFolder};
        return;
    }
    HANDLE file = ::CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error_ = windowsFileError(FileAction::Open, path_, ::GetLastError());
        return;
    }
    const DWORD type = ::GetFileType(file);
    if (type != FILE_TYPE_DISK) {
        error_ = FileError{FileAction::Read, path_, Problem::NotRegularFile};
        error_->details.special = type == FILE_TYPE_PIPE ? SpecialFile::NamedPipe : SpecialFile::Device;
        ::CloseHandle(file);
        return;
    }
    handle_ = file;
}

InputFile::~InputFile()
{
    if (handle_)
        ::CloseHandle(handle_);
}

void InputFile::rewind()
{
    if (handle_) {
        LARGE_INTEGER start{};
        ::SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN);
    }
}

long InputFile::read(char* buffer, std::size_t size)
{
    if (!handle_) {
        errno = EBADF;
        return -1;
    }
    DWORD got = 0;
    // The cap of 1 GiB keeps the count within a long, which has 32 bits on Windows; a larger
    // request gets a short read.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    if (!::ReadFile(handle_, buffer, wanted, &got, nullptr)) {
        // Callers look at errno, which ReadFile does not set. The end of the file is no failure:
        // the call succeeds with `got` at 0.
        errno = EIO;
        return -1;
    }
    return static_cast<long>(got);
}

} // namespace velmora
