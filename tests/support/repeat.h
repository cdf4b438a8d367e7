#pragma once

// Long test texts made of a repeated piece.

#include <cstddef>
#include <string>

namespace velmora::testing {

// `piece` repeated and cut to exactly `length` characters.
inline std::string repeat(const std::string& piece, std::size_t length)
{
    std::string text;
    while (text.size() < length)
        text += piece;
    text.resize(length);
    return text;
}

} // namespace velmora::testing
