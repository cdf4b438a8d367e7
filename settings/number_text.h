#pragma once

// How the program writes numbers in hexadecimal: the EEPROM code, the HEX
// records, and messages that name a byte ("3Ah") or an address ("4228h").

#include <cstdint>
#include <string>

namespace velmora {

// The digits the program writes: upper case.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes one byte as two upper-case digits at `out`.
constexpr void writeHexByte(char* out, unsigned value)
{
    out[0] = kHexDigits[(value >> 4) & 0xFu];
    out[1] = kHexDigits[value & 0xFu];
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

} // namespace velmora
