#include "settings/windows_1251.h"

#include <algorithm>
#include <iterator>

#include "settings/utf8.h"

namespace velmora {

namespace {

// Bytes 80h to FFh as Unicode.
constexpr char16_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80h
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88h
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90h
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98h
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0h
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8h
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0h
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8h
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0h: А to я
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// What isLeftOutOfWindows1251 leaves out: the ranges ICU's converter skips.
constexpr CodePointRange kLeftOut[] = {
    {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x200B, 0x200F},
    {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

} // namespace

char32_t windows1251Character(unsigned char byte)
{
    return byte < 0x80 ? char32_t(byte) : kUpperHalf[byte - 0x80];
}

std::optional<char> windows1251Byte(char32_t character)
{
    if (character < 0x80)
        return static_cast<char>(character);
    const auto* found = std::find(std::begin(kUpperHalf), std::end(kUpperHalf), character);
    if (found == std::end(kUpperHalf))
        return std::nullopt;
    return static_cast<char>(0x80 + (found - std::begin(kUpperHalf)));
}

bool isLeftOutOfWindows1251(char32_t character)
{
    return std::any_of(std::begin(kLeftOut), std::end(kLeftOut), [character](CodePointRange range) {
        return range.first <= character && character <= range.last;
    });
}

std::string utf8FromWindows1251(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += encodeUtf8(windows1251Character(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<std::string> windows1251FromUtf8(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(utf8, at);
        if (!character)
            return std::nullopt;
        const std::optional<char> byte = windows1251Byte(character->code);
        if (!byte)
            return std::nullopt;
        bytes += *byte;
        at += character->length;
    }
    return bytes;
}

} // namespace velmora
