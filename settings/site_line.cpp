#include "settings/site_line.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "settings/utf8.h"

namespace velmora {

namespace {

// Unicode's White_Space property.
bool isWhiteSpace(char32_t code)
{
    return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680 ||
           (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F || code == 0x205F ||
           code == 0x3000;
}

bool isControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code < 0xA0) || code == 0x2028 || code == 0x2029;
}

// The marks that set the direction of text (embeddings, overrides,
// isolates, the Arabic letter mark) and the characters of no width (spaces,
// joiners, direction marks, the word joiner and the invisible operators,
// the byte order mark).
bool isInvisible(char32_t code)
{
    return code == 0x061C || (code >= 0x200B && code <= 0x200F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x2064) || (code >= 0x2066 && code <= 0x2069) || code == 0xFEFF;
}

// The blocks of the scripts written from right to left: Hebrew, Arabic and
// its supplements, Syriac, Thaana, N'Ko, Samaritan, Mandaic; their
// presentation forms; and the historic and other right-to-left scripts of
// the supplementary planes (Phoenician to Old Uyghur, Adlam, Mende Kikakui,
// Arabic mathematical letters). The marks that set a direction are
// invisible characters, refused before.
struct CodeRange {
    char32_t first;
    char32_t last;
};
constexpr CodeRange kRightToLeft[] = {
    {0x0590, 0x08FF}, {0xFB1D, 0xFB4F}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFE}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF},
};

bool isRightToLeft(char32_t code)
{
    for (const CodeRange& range : kRightToLeft)
        if (code >= range.first && code <= range.last)
            return true;
    return false;
}

bool isAsciiWhiteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

SiteCheck checkSite(std::string_view site)
{
    return checkSiteText(site, kMaxSiteCharacters);
}

SiteCheck checkSiteText(std::string_view text, int maxCharacters, int maxLines)
{
    const std::optional<std::vector<char32_t>> codes = decodeUtf8(text);
    if (!codes)
        return {SiteProblem::NotUtf8};
    int lines = 1;
    for (char32_t code : *codes) {
        if (code == U'\n' && maxLines > 1) {
            ++lines;
            continue;
        }
        if (isControl(code))
            return {SiteProblem::ControlCharacter};
    }
    for (char32_t code : *codes)
        if (isInvisible(code))
            return {SiteProblem::InvisibleCharacter, code};
    for (char32_t code : *codes)
        if (isRightToLeft(code))
            return {SiteProblem::RightToLeft, code};
    if (codes->size() > static_cast<std::size_t>(maxCharacters))
        return {SiteProblem::TooLong};
    if (lines > maxLines)
        return {SiteProblem::TooManyLines};
    return {};
}

std::string trimmedSite(std::string_view typed)
{
    const std::optional<std::vector<char32_t>> codes = decodeUtf8(typed);
    if (!codes) {
        while (!typed.empty() && isAsciiWhiteSpace(typed.front()))
            typed.remove_prefix(1);
        while (!typed.empty() && isAsciiWhiteSpace(typed.back()))
            typed.remove_suffix(1);
        return std::string(typed);
    }
    std::size_t first = 0;
    std::size_t start = 0; // in bytes
    while (first < codes->size() && isWhiteSpace((*codes)[first]))
        start += encodeUtf8((*codes)[first++]).size();
    std::size_t last = codes->size();
    std::size_t end = typed.size();
    while (last > first && isWhiteSpace((*codes)[last - 1]))
        end -= encodeUtf8((*codes)[--last]).size();
    return std::string(typed.substr(start, end - start));
}

std::string codePointText(char32_t code)
{
    char text[12];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

std::string characterText(char32_t code)
{
    return encodeUtf8(code);
}

} // namespace velmora
