#include "files/windows_system.h"

#include "files/windows_api.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace velmora {

namespace {

struct ErrnoOf {
    DWORD code;
    int error;
};

// The codes a file operation gives that have a plain errno counterpart; the
// rest keep the system's own words.
constexpr ErrnoOf kErrnoOf[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},
    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_NETWORK_ACCESS_DENIED, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILE_EXISTS, EEXIST},
    {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE},
    {ERROR_WRITE_FAULT, EIO},
    {ERROR_READ_FAULT, EIO},
    {ERROR_CRC, EIO},
    {ERROR_GEN_FAILURE, EIO},
};

// 0 means that the code has no counterpart; windowsFileError then falls back on the system's
// words.
int errnoOf(DWORD code)
{
    for (const ErrnoOf& row : kErrnoOf)
        if (row.code == code)
            return row.error;
    return 0;
}

std::string messageIn(DWORD code, DWORD language)
{
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // `text`, hence the cast and the LocalFree. Placeholders such as %1 stay as they are, since no
    // arguments are passed for them.
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || !text)
        return {};
    std::wstring words(text, length);
    ::LocalFree(text);
    while (!words.empty() &&
           (words.back() == L'\r' || words.back() == L'\n' || words.back() == L' ' || words.back() == L'.'))
        words.pop_back();
    return utf8FromWide(words);
}

} // namespace

std::optional<std::wstring> wideFromUtf8(std::string_view utf8)
{
    // Answered here because MultiByteToWideChar fails on a length of 0, which would look like
    // invalid UTF-8.
    if (utf8.empty())
        return std::wstring();
    if (utf8.find('\0') != std::string_view::npos || utf8.size() > INT_MAX)
        return std::nullopt;
    const int size = static_cast<int>(utf8.size());
    // The first call only measures, and returns 0 for invalid UTF-8. As the size is passed
    // explicitly, the length counts no terminating NUL.
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string utf8FromWide(std::wstring_view wide)
{
    // One UTF-16 unit becomes at most three UTF-8 bytes, so this bound keeps the measured length
    // within an int.
    if (wide.empty() || wide.size() > INT_MAX / 3)
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string windowsErrorText(unsigned long code)
{
    std::string words = messageIn(code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    // Language 0 leaves the choice to the system, for installations without the English messages.
    if (words.empty())
        words = messageIn(code, 0);
    return words.empty() ? "Windows error " + std::to_string(code) : words;
}

std::string windowsErrorTextInUserLanguage(unsigned long code)
{
    return messageIn(code, 0);
}

FileError windowsFileError(FileAction action, const std::string& path, unsigned long code)
{
    const int error = errnoOf(code);
    FileError failed{action, path, Problem::Unspecified, error,
                     error != 0 ? std::strerror(error) : windowsErrorText(code)};
    failed.nativeError = code;
    return failed;
}

} // namespace velmora
