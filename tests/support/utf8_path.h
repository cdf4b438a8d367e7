#pragma once

// File names as the engine and the tool take them: UTF-8 text. A path's
// string() is in the system's narrow encoding, which on Windows is the ANSI
// code page (where "Конфиг.txt" may lose its letters), not UTF-8.

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora::testing {

inline std::string utf8Path(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

inline std::filesystem::path pathFromUtf8(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace velmora::testing
