#pragma once

// The site line at the top of the sheet, as the tool and the window both
// take it from what the user typed: white space trimmed at both ends, then
// checked for what the page cannot show as typed.

#include <string>
#include <string_view>

namespace velmora {

// What a site name may hold: a line of at most kMaxSiteCharacters
// characters of valid UTF-8 without control characters, and without the
// invisible characters that reorder or join text: on the page they show
// nothing, yet text copied from the sheet comes out reversed or split.
// Nor letters of the scripts written from right to left (Hebrew, Arabic,
// Syriac, Thaana, N'Ko and the rest): the page sets its line left to right
// and does not join letters, so such words would come out reversed.
inline constexpr int kMaxSiteCharacters = 120;
enum class SiteProblem { None, NotUtf8, ControlCharacter, InvisibleCharacter, RightToLeft, TooLong, TooManyLines };

struct SiteCheck {
    SiteProblem problem = SiteProblem::None;
    char32_t code = 0; // InvisibleCharacter, RightToLeft: the first one

    bool operator==(const SiteCheck&) const = default;
};

SiteCheck checkSite(std::string_view site);

// The same rules for any of a site's texts: at most `maxCharacters`
// characters, and at most `maxLines` lines (more than one: a line feed
// separates them, and stays the only control character allowed).
SiteCheck checkSiteText(std::string_view text, int maxCharacters, int maxLines = 1);

// `typed` without the white space at its ends: the Unicode White_Space
// characters (space, tab, no-break space, the spaces U+2000 to U+200A,
// U+3000 and the rest), as a site name is typed or pasted. Text that is not
// valid UTF-8 loses only the ASCII white space; checkSite refuses it.
std::string trimmedSite(std::string_view typed);

// "U+202E".
std::string codePointText(char32_t code);

// The character `code` in UTF-8, as a message can show it next to its code.
std::string characterText(char32_t code);

} // namespace velmora
