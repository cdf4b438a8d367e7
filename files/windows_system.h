#pragma once

// Windows only: file names between the engine's UTF-8 and the system's
// UTF-16, and the system's error codes in the engine's terms.

#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace velmora {

// None when `utf8` is not valid UTF-8 (or holds a NUL, which no name can).
std::optional<std::wstring> wideFromUtf8(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string utf8FromWide(std::wstring_view wide);

// The system's words for `code` (a GetLastError() value), in English where
// the system has them, without the final full stop.
std::string windowsErrorText(unsigned long code);
// The same in the user's own language (Russian on a Russian Windows), for
// the window; empty where the system has no words for `code`.
std::string windowsErrorTextInUserLanguage(unsigned long code);

// A problem the system reported with `code`: `systemError` is its errno
// equivalent where there is one (ERROR_ACCESS_DENIED is EACCES), and the
// reason then the same words as on other systems.
FileError windowsFileError(FileAction action, const std::string& path, unsigned long code);

} // namespace velmora
