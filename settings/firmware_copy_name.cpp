#include "settings/firmware_copy_name.h"

#include <cstdint>

#include "settings/firmware_variant.h"

namespace velmora {

namespace {

// A site mark is cut to this many characters: the name must stay short
// enough for a programmer's file dialog and a Windows path.
constexpr std::size_t kMarkCharacters = 60;

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithCaseAside(std::string_view text, std::string_view start)
{
    if (text.size() < start.size())
        return false;
    for (std::size_t i = 0; i < start.size(); ++i)
        if (lower(text[i]) != lower(start[i]))
            return false;
    return true;
}

bool isAsciiKept(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

// The Cyrillic block's letters (А-я, Ё, ё and the other languages' ones),
// not its signs and combining marks (U+0482-U+0489).
bool isCyrillicLetter(std::uint32_t code)
{
    return (code >= 0x400 && code <= 0x481) || (code >= 0x48A && code <= 0x4FF);
}

// The length of the valid two-byte UTF-8 sequence at `at` when it is a
// Cyrillic letter, else 0. Every Cyrillic letter takes two bytes.
std::size_t cyrillicLetterAt(std::string_view text, std::size_t at)
{
    if (at + 1 >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto trail = static_cast<unsigned char>(text[at + 1]);
    if ((lead & 0xE0) != 0xC0 || (trail & 0xC0) != 0x80)
        return 0;
    const std::uint32_t code = ((lead & 0x1Fu) << 6) | (trail & 0x3Fu);
    return isCyrillicLetter(code) ? 2 : 0;
}

// The bytes of the character at `at`: a UTF-8 sequence's whole length, or
// 1 for a byte that does not start one.
std::size_t characterLengthAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 1;
    if (at + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// `text` with every character a command line would need quoted as '_', at
// most `limit` characters, runs of '_' made one, and no '_', '.' or '-' at
// either end ('-' first reads as an option, '.' first hides the file,
// Windows drops '.' last).
std::string plainName(std::string_view text, std::size_t limit)
{
    std::string name;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size() && characters < limit; ++characters) {
        std::size_t length = 1;
        if (isAsciiKept(text[at])) {
            name += text[at];
        } else if (const std::size_t letter = cyrillicLetterAt(text, at); letter != 0) {
            name.append(text.substr(at, letter));
            length = letter;
        } else {
            name += '_';
            length = characterLengthAt(text, at);
        }
        if (name.size() >= 2 && name.back() == '_' && name[name.size() - 2] == '_')
            name.pop_back();
        at += length;
    }
    const auto edge = [](char c) { return c == '_' || c == '.' || c == '-'; };
    while (!name.empty() && edge(name.back()))
        name.pop_back();
    std::size_t first = 0;
    while (first < name.size() && edge(name[first]))
        ++first;
    return name.substr(first);
}

// "_YYYY-MM-DD" at the end of `stem`, as a copy made without a site got it.
bool endsWithDateMark(std::string_view stem)
{
    constexpr std::string_view kPattern = "_0000-00-00";
    if (stem.size() < kPattern.size())
        return false;
    const std::string_view end = stem.substr(stem.size() - kPattern.size());
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        const bool digit = end[i] >= '0' && end[i] <= '9';
        if (kPattern[i] == '0' ? !digit : end[i] != kPattern[i])
            return false;
    }
    return true;
}

bool endsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The delivered file's own name: a maker's name alone, else without the
// marks an earlier copy may have got.
std::string deliveredName(std::string_view stem, const std::string& siteMark)
{
    for (const FirmwareVariantInfo& info : firmwareVariants())
        if (startsWithCaseAside(stem, info.fileStem) &&
            (stem.size() == info.fileStem.size() || stem[info.fileStem.size()] == '_'))
            return std::string(stem.substr(0, info.fileStem.size()));
    for (bool cut = true; cut;) {
        cut = false;
        if (endsWithDateMark(stem)) {
            stem.remove_suffix(std::string_view("_0000-00-00").size());
            cut = true;
        } else if (!siteMark.empty() && stem.size() > siteMark.size() + 1 && endsWith(stem, "_" + siteMark)) {
            stem.remove_suffix(siteMark.size() + 1);
            cut = true;
        }
    }
    return std::string(stem);
}

} // namespace

std::string firmwareCopyName(std::string_view deliveredStem, std::string_view site, std::string_view isoDate)
{
    const std::string mark = plainName(site.empty() ? isoDate : site, kMarkCharacters);
    const std::string stem = deliveredName(plainName(deliveredStem, std::string_view::npos), mark);
    if (stem.empty())
        return (mark.empty() ? std::string(isoDate) : mark) + ".hex";
    return stem + '_' + (mark.empty() ? std::string(isoDate) : mark) + ".hex";
}

} // namespace velmora
