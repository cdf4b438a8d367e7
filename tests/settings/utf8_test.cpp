// The one UTF-8 reader: each valid sequence with its length, each kind of
// invalid byte refused where it starts, and the way back over a character.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "settings/utf8.h"

namespace velmora {
namespace {

TEST(Utf8, CharacterAtEachKindOfSequence)
{
    struct Case {
        const char* name;
        std::string_view text;
        std::size_t at;
        std::optional<char32_t> code; // none: no valid sequence starts there
        std::size_t length;
    };
    using namespace std::string_view_literals;
    const Case cases[] = {
        {"NUL", "\0"sv, 0, U'\0', 1},
        {"ASCII", "x", 0, U'x', 1},
        {"smallest of two bytes", "\xC2\x80", 0, 0x80, 2},
        {"Cyrillic", "\xD0\xAF", 0, U'Я', 2},
        {"smallest of three bytes", "\xE0\xA0\x80", 0, 0x800, 3},
        {"arrow", "\xE2\x86\x92", 0, U'→', 3},
        {"last before the surrogates", "\xED\x9F\xBF", 0, 0xD7FF, 3},
        {"first after the surrogates", "\xEE\x80\x80", 0, 0xE000, 3},
        {"smallest of four bytes", "\xF0\x90\x80\x80", 0, 0x10000, 4},
        {"largest", "\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4},
        {"after another character", "a\xD0\xAF", 1, U'Я', 2},
        {"at the end", "ab", 2, std::nullopt, 0},
        {"continuation byte", "\x80", 0, std::nullopt, 0},
        {"inside a character", "\xD0\xAF", 1, std::nullopt, 0},
        {"overlong two bytes", "\xC0\x80", 0, std::nullopt, 0},
        {"overlong C1", "\xC1\xBF", 0, std::nullopt, 0},
        {"overlong three bytes", "\xE0\x9F\xBF", 0, std::nullopt, 0},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0, std::nullopt, 0},
        {"surrogate", "\xED\xA0\x80", 0, std::nullopt, 0},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 0, std::nullopt, 0},
        {"lead byte F5", "\xF5\x80\x80\x80", 0, std::nullopt, 0},
        {"byte FF", "\xFF", 0, std::nullopt, 0},
        {"cut at the end", "\xE2\x86", 0, std::nullopt, 0},
        {"cut by ASCII", "\xE2\x86x", 0, std::nullopt, 0},
        {"Windows-1251 text", "\xC4\xE0\xF7\xE0", 0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Utf8Character> character = utf8CharacterAt(c.text, c.at);
        ASSERT_EQ(character.has_value(), c.code.has_value()) << c.name;
        if (character) {
            EXPECT_EQ(character->code, *c.code) << c.name;
            EXPECT_EQ(character->length, c.length) << c.name;
        }
    }
}

TEST(Utf8, WholeTextDecodedOrRefused)
{
    EXPECT_EQ(decodeUtf8(""), std::vector<char32_t>{});
    EXPECT_EQ(decodeUtf8("Дача 7→"), (std::vector<char32_t>{U'Д', U'а', U'ч', U'а', U' ', U'7', U'→'}));
    EXPECT_EQ(decodeUtf8("ok\xF0\x9F\x98\x80"), (std::vector<char32_t>{U'o', U'k', 0x1F600}));
    EXPECT_EQ(decodeUtf8("Дача\xFF"), std::nullopt);
    EXPECT_EQ(decodeUtf8("\xED\xB0\x80"), std::nullopt);
}

// Every code point but the surrogates goes to UTF-8 and back unchanged.
TEST(Utf8, EveryCodePointEncodedAndReadBack)
{
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const std::string text = encodeUtf8(code);
        const std::optional<Utf8Character> character = utf8CharacterAt(text, 0);
        ASSERT_TRUE(character) << std::hex << static_cast<unsigned>(code);
        ASSERT_EQ(character->code, code);
        ASSERT_EQ(character->length, text.size());
    }
}

TEST(Utf8, BackToTheStartOfTheCharacterBefore)
{
    struct Case {
        std::string_view text;
        std::size_t at;
        std::size_t start;
    };
    const Case cases[] = {
        {"abc", 3, 2},
        {"aЯ", 3, 1},
        {"a→", 4, 1},
        {"\xF0\x9F\x98\x80", 4, 0},
        {"Я", 1, 0},        // from inside a character: its own start
        {"\x80\x80", 2, 0}, // continuation bytes alone: the start of the text
        {"x\xD0\xD0\xAF", 4, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8CharacterStartBefore(c.text, c.at), c.start) << c.text << " at " << c.at;
}

} // namespace
} // namespace velmora
