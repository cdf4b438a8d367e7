// The site line as the tool and the window take it: trimmed of white space
// by one rule, and refused where the page cannot show it as typed.

#include <string>

#include <gtest/gtest.h>

#include "settings/site_line.h"

namespace velmora {
namespace {

TEST(SiteLine, HoldsOnePrintableLine)
{
    const std::string longest(120, 'x');
    struct Site {
        std::string text;
        SiteProblem problem;
        char32_t code = 0;
    };
    const Site cases[] = {
        {"", SiteProblem::None},
        {"ул. Ленина, д. 5 — «Дача»", SiteProblem::None},
        {longest, SiteProblem::None},
        {std::string(60, 'x') + std::string(30, 'x') + "Ж" + std::string(29, 'x'), SiteProblem::None},
        {longest + "x", SiteProblem::TooLong},
        {"Ж" + longest, SiteProblem::TooLong},
        {"a\tb", SiteProblem::ControlCharacter},
        {"a\nb", SiteProblem::ControlCharacter},
        {"a\x7F", SiteProblem::ControlCharacter},
        {"a\xC2\x85", SiteProblem::ControlCharacter},     // U+0085, next line
        {"a\xE2\x80\xA8", SiteProblem::ControlCharacter}, // U+2028, line separator
        {"\xD0", SiteProblem::NotUtf8},                   // cut short
        {"\xC0\xAF", SiteProblem::NotUtf8},               // overlong '/'
        {"\xED\xA0\x80", SiteProblem::NotUtf8},           // a surrogate
        {"\xF4\x90\x80\x80", SiteProblem::NotUtf8},       // past U+10FFFF
        {"\xCF\xF0\xE8", SiteProblem::NotUtf8},           // Windows-1251 "При"
        // Marks that reorder copied text, and characters of no width: the
        // page shows nothing of them. The first is named.
        {"Склад \xE2\x80\xAE"
         "2 ДОМ",
         SiteProblem::InvisibleCharacter, 0x202E}, // right-to-left override
        {"\xE2\x80\xAA"
         "a",
         SiteProblem::InvisibleCharacter, 0x202A},                  // left-to-right embedding
        {"a\xE2\x80\xAC", SiteProblem::InvisibleCharacter, 0x202C}, // pop directional formatting
        {"a\xE2\x80\xAD"
         "b",
         SiteProblem::InvisibleCharacter, 0x202D}, // left-to-right override
        {"a\xE2\x80\x8B"
         "b",
         SiteProblem::InvisibleCharacter, 0x200B}, // zero-width space
        {"a\xE2\x80\x8D"
         "b",
         SiteProblem::InvisibleCharacter, 0x200D}, // zero-width joiner
        {"a\xE2\x80\x8F"
         "b",
         SiteProblem::InvisibleCharacter, 0x200F}, // right-to-left mark
        {"a\xE2\x81\xA0"
         "b",
         SiteProblem::InvisibleCharacter, 0x2060}, // word joiner
        {"a\xEF\xBB\xBF"
         "b",
         SiteProblem::InvisibleCharacter, 0xFEFF}, // byte order mark
        {"a\xE2\x81\xA6"
         "b\xE2\x81\xA9",
         SiteProblem::InvisibleCharacter, 0x2066}, // left-to-right isolate
        {"a\xD8\x9C"
         "b",
         SiteProblem::InvisibleCharacter, 0x061C},                              // Arabic letter mark
        {"a\xE2\x80\x8B\xE2\x80\xAE", SiteProblem::InvisibleCharacter, 0x200B}, // the first of two
        // Letters of scripts written from right to left, which the page would
        // set reversed and unjoined: the first is named.
        {"שלום עולם 12", SiteProblem::RightToLeft, 0x05E9},   // Hebrew
        {"Дача مرحبا", SiteProblem::RightToLeft, 0x0645},     // Arabic
        {"ܐܒ", SiteProblem::RightToLeft, 0x0710},             // Syriac
        {"ހ", SiteProblem::RightToLeft, 0x0780},              // Thaana
        {"ߊ", SiteProblem::RightToLeft, 0x07CA},              // N'Ko
        {"12 \u08A0", SiteProblem::RightToLeft, 0x08A0},      // Arabic Extended-A
        {"\uFB1D", SiteProblem::RightToLeft, 0xFB1D},         // Hebrew presentation form
        {"a \uFEFC", SiteProblem::RightToLeft, 0xFEFC},       // Arabic presentation form, lam-alef
        {"\U00010900", SiteProblem::RightToLeft, 0x10900},    // Phoenician
        {"\U0001E900", SiteProblem::RightToLeft, 0x1E900},    // Adlam
        {"\u200Fש", SiteProblem::InvisibleCharacter, 0x200F}, // the mark is named first
        {"\u058F \uFB17 \uFB1C", SiteProblem::None},          // Armenian sign and ligature: left to right
        {"\U00011000", SiteProblem::None},                    // Brahmi, past the right-to-left plane
        // Their neighbours are printed.
        {"a\xE2\x80\x8A"
         "b",
         SiteProblem::None}, // hair space
        {"a\xE2\x80\x90"
         "b",
         SiteProblem::None}, // hyphen
        {"a\xE2\x80\xAF"
         "b",
         SiteProblem::None}, // narrow no-break space
    };
    for (const Site& c : cases) {
        SCOPED_TRACE(c.text);
        const SiteCheck check = checkSite(c.text);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.code, c.code);
    }
    EXPECT_EQ(codePointText(0x202E), "U+202E");
    EXPECT_EQ(codePointText(0xFEFF), "U+FEFF");
    EXPECT_EQ(codePointText(0x61C), "U+061C");
}

// Unicode's White_Space at both ends, whatever the keyboard or the paste
// put there; inside the text, and other invisible characters, stay.
TEST(SiteLine, TrimsUnicodeWhiteSpaceAtBothEnds)
{
    struct Typed {
        std::string text;
        std::string site;
    };
    const Typed cases[] = {
        {"", ""},
        {"Дача", "Дача"},
        {"  ул. Садовая, 7 ", "ул. Садовая, 7"},
        {"\tДача\t", "Дача"},
        {"\r\n\v\fДача\n", "Дача"},
        {"\xC2\xA0Дача\xC2\xA0", "Дача"},                 // no-break space
        {"\xE3\x80\x80Склад №2\xE3\x80\x80", "Склад №2"}, // ideographic space
        {"\xE2\x80\x80\xE2\x80\x8A"
         "a\xE2\x80\x83",
         "a"}, // en quad, hair space, em space
        {"\xE2\x80\xAF"
         "a\xE2\x81\x9F",
         "a"}, // narrow no-break space, medium mathematical space
        {"\xE1\x9A\x80"
         "a\xC2\x85",
         "a"}, // ogham space mark, next line
        {"\xE2\x80\xA8"
         "a\xE2\x80\xA9",
         "a"},                                // line and paragraph separators
        {"a \xC2\xA0\t b", "a \xC2\xA0\t b"}, // inside: kept, and then refused if need be
        {" \xC2\xA0\xE3\x80\x80\t", ""},      // white space alone: no site
        {"\xE2\x80\x8B"
         "a\xE2\x80\x8B",
         "\xE2\x80\x8B"
         "a\xE2\x80\x8B"}, // zero-width space is no white space
        {"\xEF\xBB\xBF"
         "a",
         "\xEF\xBB\xBF"
         "a"},                            // nor is the byte order mark
        {"\xD0\x9A\xD0", "\xD0\x9A\xD0"}, // not UTF-8: as typed
        {" \t\xD0 ", "\xD0"},             // ASCII white space only
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trimmedSite(c.text), c.site);
    }
}

} // namespace
// A site's other texts: the notes take several lines, a label is shorter.
TEST(SiteLine, OtherTextsKeepTheirOwnLimits)
{
    struct Case {
        std::string text;
        int maxCharacters;
        int maxLines;
        SiteProblem problem;
    };
    const Case cases[] = {
        {"ключ у соседа\nсобака во дворе", 400, 6, SiteProblem::None},
        {"1\n2\n3\n4\n5\n6", 400, 6, SiteProblem::None},
        {"1\n2\n3\n4\n5\n6\n7", 400, 6, SiteProblem::TooManyLines},
        {"a\r\nb", 400, 6, SiteProblem::ControlCharacter},
        {"a\tb", 400, 6, SiteProblem::ControlCharacter},
        {"a\nb", 40, 1, SiteProblem::ControlCharacter},
        {std::string(40, 'x'), 40, 1, SiteProblem::None},
        {std::string(41, 'x'), 40, 1, SiteProblem::TooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(checkSiteText(c.text, c.maxCharacters, c.maxLines).problem, c.problem);
    }
}

} // namespace velmora
