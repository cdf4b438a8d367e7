#pragma once

// One-field edits of a TrueType font, as the tests damage the sheet's font:
// a number in one of its tables, or a table's length in the directory.

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::testing {

// Where the table `tag` starts in `font`, and its length; none when it has no such table.
struct FontTable {
    std::size_t entry = 0; // its entry in the table directory
    std::size_t offset = 0;
    std::size_t length = 0;
};

inline std::uint32_t fontNumber(const std::string& font, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(font[at + static_cast<std::size_t>(i)]);
    return value;
}

inline std::optional<FontTable> fontTable(const std::string& font, const std::string& tag)
{
    const std::size_t tables = fontNumber(font, 4, 2);
    for (std::size_t entry = 12; entry < 12 + 16 * tables; entry += 16)
        if (font.compare(entry, 4, tag) == 0)
            return FontTable{entry, fontNumber(font, entry + 8, 4), fontNumber(font, entry + 12, 4)};
    return std::nullopt;
}

inline void setFontNumber(std::string& font, std::size_t at, int bytes, std::uint32_t value)
{
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        font[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
}

// `font` with the `bytes`-wide field at `field` of its table `tag` set to `value`.
inline std::string withField(std::string font, const std::string& tag, std::size_t field, std::uint32_t value,
                             int bytes = 2)
{
    if (const std::optional<FontTable> table = fontTable(font, tag))
        setFontNumber(font, table->offset + field, bytes, value);
    return font;
}

// `font` with its table `tag` said to be `length` bytes long.
inline std::string withTableLength(std::string font, const std::string& tag, std::uint32_t length)
{
    if (const std::optional<FontTable> table = fontTable(font, tag))
        setFontNumber(font, table->entry + 12, 4, length);
    return font;
}

} // namespace velmora::testing
