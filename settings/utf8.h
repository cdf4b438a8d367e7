#pragma once

// UTF-8, read one character at a time: the one place that knows its byte
// sequences. Valid means the shortest form of a code point up to U+10FFFF
// that is not a surrogate; everything else is an invalid byte, and each
// caller decides what such a byte becomes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A character read from UTF-8 text: its code point and its bytes.
struct Utf8Character {
    char32_t code;
    std::size_t length; // 1 to 4
};

// The character whose valid sequence starts at `at`; none where none does
// (a continuation byte, a cut sequence, an overlong form, a surrogate, a
// value past U+10FFFF) or at the end of the text.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t at);

// Whether `byte` can only continue a sequence (10xxxxxx), never start one.
bool isUtf8Continuation(char byte);

// Where the character that ends just before `at` (at least 1) starts: back
// over the continuation bytes, to the start of the text at the latest.
std::size_t utf8CharacterStartBefore(std::string_view text, std::size_t at);

// The code points of UTF-8 text; none when it is not valid UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

// One code point (at most U+10FFFF) in UTF-8.
std::string encodeUtf8(char32_t code);

} // namespace velmora
