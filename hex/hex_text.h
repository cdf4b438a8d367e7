#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The digits the program writes: upper case.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes one byte as two upper-case digits at `out`.
constexpr void writeHexByte(char* out, unsigned value)
{
    out[0] = kHexDigits[(value >> 4) & 0xFu];
    out[1] = kHexDigits[value & 0xFu];
}

// The Intel HEX checksum of a record whose other bytes add up to `sum`: the
// two's complement of the sum's low byte.
constexpr unsigned intelHexChecksum(unsigned sum)
{
    return (0x100u - (sum & 0xFFu)) & 0xFFu;
}

// Appends `value` as upper-case hexadecimal, left-padded with '0' to at
// least `minDigits` digits and never cut.
inline void appendHex(std::string& out, unsigned value, int minDigits = 2)
{
    char buffer[2 * sizeof(unsigned)];
    int count = 0;
    do {
        buffer[count++] = kHexDigits[value & 0xFu];
        value >>= 4;
    } while (value != 0);
    for (int i = count; i < minDigits; ++i)
        out.push_back('0');
    while (count > 0)
        out.push_back(buffer[--count]);
}

// `value` as upper-case hexadecimal, at least `minDigits` digits ("0C", "4228").
inline std::string hexText(unsigned value, int minDigits = 2)
{
    std::string text;
    appendHex(text, value, minDigits);
    return text;
}

// How messages name a byte and an address: "3Ah", "4228h".
inline std::string hexByteText(unsigned value)
{
    return hexText(value & 0xFFu) + "h";
}

inline std::string hexAddressText(std::uint32_t address)
{
    return hexText(address, 4) + "h";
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
