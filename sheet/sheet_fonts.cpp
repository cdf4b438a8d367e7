#include "sheet/sheet_fonts.h"

#ifdef _WIN32
#include "files/windows_api.h"
#include "files/windows_system.h"
#include <vector>
#endif

namespace velmora {

namespace {

constexpr const char* kRegularFile = "DejaVuSans.ttf";
constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

#ifdef _WIN32
// The fonts folder beside the running program. The PDF library opens files
// by narrow name, in the ANSI code page, so a path with other letters goes
// in its short (8.3) form where the volume keeps one.
std::string fontPath(const char* file)
{
    std::vector<wchar_t> module(MAX_PATH);
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()))) == module.size())
        module.resize(module.size() * 2);
    std::wstring path(module.data(), length);
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + L"fonts\\" + wideFromUtf8(file).value_or(L"");
    const DWORD shortLength = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (shortLength > 0) {
        std::wstring shortPath(shortLength, L'\0');
        const DWORD written = GetShortPathNameW(path.c_str(), shortPath.data(), shortLength);
        if (written > 0 && written < shortLength) {
            shortPath.resize(written);
            path = shortPath;
        }
    }
    const int bytes = WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(bytes > 0 ? static_cast<std::size_t>(bytes) : 0, '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, narrow.data(), bytes, nullptr, nullptr);
    if (!narrow.empty())
        narrow.pop_back(); // the terminating zero
    return narrow;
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

} // namespace velmora
