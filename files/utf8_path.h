#pragma once

// Paths as the program holds them, UTF-8 text, to and from std::filesystem,
// whose narrow strings are the ANSI code page on Windows, not UTF-8.

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

inline std::filesystem::path pathFromUtf8(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace velmora
