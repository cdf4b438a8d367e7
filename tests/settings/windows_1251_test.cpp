// The engine's Windows-1251 table, both ways, with rows a reader can check
// against the code page; tests/window/cp1251_test.cpp compares the window's
// conversions over it with ICU's converter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "settings/windows_1251.h"

namespace velmora {
namespace {

using namespace std::string_view_literals;

TEST(Windows1251, HandCheckedBothWays)
{
    struct Case {
        const char* name;
        std::string_view utf8;
        std::string_view bytes;
    };
    const Case cases[] = {
        {"А", "А", "\xC0"},
        {"я", "я", "\xFF"},
        {"Ё", "Ё", "\xA8"},
        {"ё", "ё", "\xB8"},
        {"№", "№", "\xB9"},
        {"€", "€", "\x88"},
        {"no-break space, en and em dash", "\xC2\xA0–—", "\xA0\x96\x97"},
        {"ASCII and NUL", "x7 ~\0"sv, "x7 ~\0"sv},
        {"unassigned 98h", "\xC2\x98", "\x98"},
        {"file header", "Замените эти", "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 \xFD\xF2\xE8"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8FromWindows1251(c.bytes), c.utf8) << c.name;
        EXPECT_EQ(windows1251FromUtf8(c.utf8), std::string(c.bytes)) << c.name;
    }
}

// Each byte stands for its own character: no two share one, so every byte
// comes back from the character it stands for.
TEST(Windows1251, EveryByteComesBack)
{
    for (int code = 0; code < 256; ++code) {
        const char32_t character = windows1251Character(static_cast<unsigned char>(code));
        ASSERT_EQ(windows1251Byte(character), static_cast<char>(code)) << std::hex << code;
    }
    std::string all;
    for (int code = 0; code < 256; ++code)
        all += static_cast<char>(code);
    EXPECT_EQ(windows1251FromUtf8(utf8FromWindows1251(all)), all);
}

TEST(Windows1251, TextWithoutBytesIsRefusedWhole)
{
    const std::string_view cases[] = {
        "xäy",            // a letter the code page lacks
        "x😀",             // beyond the BMP
        "x\xE2\x80\x8By", // a zero-width space has no byte either
        "\xC0",           // Windows-1251 itself, not UTF-8
        "Дача\xD0",       // a cut character
    };
    for (const std::string_view text : cases)
        EXPECT_EQ(windows1251FromUtf8(text), std::nullopt) << text;
}

TEST(Windows1251, InvisibleCharactersAreLeftOut)
{
    struct Case {
        char32_t character;
        bool leftOut;
    };
    const Case cases[] = {
        {0x200B, true},   {0x200F, true},  {0x202A, true},  {0x2060, true},  {0xFE0F, true},
        {0xFEFF, true},   {0xE0001, true}, {0x034F, true},  {0x2010, false}, {U'ä', false},
        {0x1F600, false}, {0x200A, false}, {0x2070, false}, {0x0041, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isLeftOutOfWindows1251(c.character), c.leftOut) << std::hex << static_cast<unsigned>(c.character);
}

} // namespace
} // namespace velmora
