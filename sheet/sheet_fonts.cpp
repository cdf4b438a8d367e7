/*
 * Names the two font files in UTF-8, then turns such a path into the narrow name a file is opened
 * by. On Windows libraryPath goes from UTF-8 to UTF-16 to the ANSI code page, trying the short
 * path only when the full one does not convert; elsewhere the path passes through unchanged.
 */
#include "sheet/sheet_fonts.h"

#ifdef _WIN32
#include "files/windows_api.h"
#include "files/windows_system.h"
#include <optional>
#include <vector>
#endif

namespace velmora {

namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

#ifdef _WIN32
// `path` in the ANSI code page, or nothing where a character has no place there.
std::optional<std::string> ansiPath(const std::wstring& path)
{
    BOOL lossy = FALSE;
    // This call only measures; the -1 counts the terminating zero in. Without the no-best-fit flag
    // a character could turn into a look-alike and name another file; with it, `lossy` is set.
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, nullptr, 0, nullptr, &lossy);
    if (bytes <= 0 || lossy)
        return std::nullopt;
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path.c_str(), -1, narrow.data(), bytes, nullptr, &lossy);
    narrow.pop_back(); // the terminating zero
    return narrow;
}

std::wstring shortPathOf(const std::wstring& path)
{
    const DWORD length = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (length == 0)
        return path;
    std::wstring shortPath(length, L'\0');
    const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), length);
    // The measured length includes the terminating zero, a successful result does not: 5, then 4
    // for a path of four characters. A result no smaller than the buffer means it did not fit.
    if (written == 0 || written >= length)
        return path;
    shortPath.resize(written);
    return shortPath;
}

// The fonts folder beside the running program.
std::string fontPath(const char* file)
{
    std::vector<wchar_t> module(MAX_PATH);
    DWORD length = 0;
    // A result equal to the buffer size means the path was cut off, so the buffer doubles: 260,
    // 520 and so on.
    while ((length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()))) == module.size())
        module.resize(module.size() * 2);
    const std::wstring path(module.data(), length);
    return utf8FromWide(path.substr(0, path.find_last_of(L"\\/") + 1)) + "fonts\\" + file;
}
#else
std::string fontPath(const char* file)
{
    return std::string(VELMORA_SHEET_FONT_DIR) + "/" + file;
}
#endif

} // namespace

SheetFonts sheetFonts()
{
    return {fontPath(kRegularFile), fontPath(kBoldFile)};
}

std::string libraryPath(const std::string& path)
{
#ifdef _WIN32
    const std::optional<std::wstring> wide = wideFromUtf8(path);
    if (!wide)
        return path;
    if (auto narrow = ansiPath(*wide))
        return *narrow;
    if (auto narrow = ansiPath(shortPathOf(*wide)))
        return *narrow;
#endif
    return path;
}

} // namespace velmora
