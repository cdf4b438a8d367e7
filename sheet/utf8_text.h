#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The code points of UTF-8 text; none when it is not valid UTF-8 (a cut
// sequence, an overlong form, a surrogate, a value past U+10FFFF).
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

// One code point (at most U+10FFFF) in UTF-8.
std::string encodeUtf8(char32_t code);

} // namespace velmora
