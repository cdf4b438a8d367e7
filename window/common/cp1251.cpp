#include "window/common/cp1251.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace velmora {

namespace {

// Bytes 80h to FFh of Windows-1251 as Unicode; 00h to 7Fh are ASCII. Byte
// 98h, which the code page leaves unassigned, stands for U+0098 both ways,
// as ICU's converter has it (the one the window used on Linux).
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

constexpr char kSubstitute = '\x1A';

// Characters that are dropped rather than substituted when the code page
// lacks them (zero-width and joining marks, direction marks, variation
// selectors, the byte order mark, tags): the list ICU's converter skips.
struct CodePointRange {
    char32_t first;
    char32_t last;
};

constexpr CodePointRange kDroppedWhenUnmapped[] = {
    {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x200B, 0x200F},
    {0x202A, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool droppedWhenUnmapped(char32_t character)
{
    return std::any_of(
        std::begin(kDroppedWhenUnmapped), std::end(kDroppedWhenUnmapped),
        [character](CodePointRange range) { return range.first <= character && character <= range.last; });
}

// The byte for a character the code page has; nothing when it has none.
std::optional<char> byteOf(char32_t character)
{
    if (character < 0x80)
        return static_cast<char>(character);
    const auto* found = std::find(std::begin(kUpperHalf), std::end(kUpperHalf), character);
    if (found == std::end(kUpperHalf))
        return std::nullopt;
    return static_cast<char>(0x80 + (found - std::begin(kUpperHalf)));
}

} // namespace

QByteArray toCp1251(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        char32_t character = text[index].unicode();
        if (QChar::isHighSurrogate(character)) {
            // A high surrogate that ends the text is dropped: the converter
            // waited for its other half.
            if (index + 1 == text.size())
                break;
            if (text[index + 1].isLowSurrogate()) {
                character = QChar::surrogateToUcs4(text[index], text[index + 1]);
                ++index;
            }
        }
        if (const std::optional<char> byte = byteOf(character))
            bytes += *byte;
        else if (!droppedWhenUnmapped(character))
            bytes += kSubstitute;
    }
    return bytes;
}

QString fromCp1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = QChar(code < 0x80 ? char16_t(code) : kUpperHalf[code - 0x80]);
    }
    return text;
}

} // namespace velmora
