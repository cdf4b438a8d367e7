#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Appends `value` as upper-case hexadecimal, left-padded with '0' to at
// least `minDigits` digits and never cut.
inline void appendHex(std::string& out, unsigned value, int minDigits = 2)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char buffer[2 * sizeof(unsigned)];
    int count = 0;
    do {
        buffer[count++] = kDigits[value & 0xFu];
        value >>= 4;
    } while (value != 0);
    for (int i = count; i < minDigits; ++i)
        out.push_back('0');
    while (count > 0)
        out.push_back(buffer[--count]);
}

// The value of one hexadecimal digit in either case, or -1.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace velmora
