#pragma once

#include <array>
#include <cstddef>

namespace velmora {

// The longest line a record can have: ':' and 5 + 255 bytes as hex digits.
constexpr std::size_t kMaxRecordLength = 1 + 2 * (5 + 255);

// The Intel HEX checksum of a record whose other bytes add up to `sum`: the
// two's complement of the sum's low byte.
constexpr unsigned intelHexChecksum(unsigned sum)
{
    return (0x100u - (sum & 0xFFu)) & 0xFFu;
}

namespace detail {

constexpr std::array<signed char, 256> makeHexDigitTable()
{
    std::array<signed char, 256> table{};
    for (int c = 0; c < 256; ++c) {
        if (c >= '0' && c <= '9')
            table[c] = static_cast<signed char>(c - '0');
        else if (c >= 'a' && c <= 'f')
            table[c] = static_cast<signed char>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            table[c] = static_cast<signed char>(c - 'A' + 10);
        else
            table[c] = -1;
    }
    return table;
}

inline constexpr std::array<signed char, 256> kHexDigitTable = makeHexDigitTable();

} // namespace detail

// The value of one hexadecimal digit in either case, or -1.
constexpr int hexDigitValue(char c)
{
    return detail::kHexDigitTable[static_cast<unsigned char>(c)];
}

} // namespace velmora
