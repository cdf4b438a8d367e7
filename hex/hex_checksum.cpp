#include "hex/hex_checksum.h"

#include "hex/hex_text.h"
#include "settings/number_text.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::size_t kSummedPairs = 20; // byte count, two address bytes, type, 16 data bytes

// The lenient value of the pair a, b; '\0' stands for a missing character.
inline unsigned pairValue(char a, char b)
{
    const int high = hexDigitValue(a);
    if (high < 0)
        return 0;
    const int low = hexDigitValue(b);
    return low < 0 ? static_cast<unsigned>(high) : static_cast<unsigned>(high * 16 + low);
}

// (-sum) mod 256 over the twenty pairs from character 2 on.
unsigned checksumValue(std::string_view text)
{
    constexpr std::size_t kSummedEnd = 1 + 2 * kSummedPairs; // after the ':'
    const std::size_t end = std::min(text.size(), kSummedEnd);
    unsigned sum = 0;
    std::size_t pos = 1;
    for (; pos + 1 < end; pos += 2)
        sum += pairValue(text[pos], text[pos + 1]);
    if (pos < end) // a lone last character
        sum += pairValue(text[pos], '\0');
    return intelHexChecksum(sum);
}

} // namespace

void AppendChecksum(std::string& record)
{
    char checksum[2];
    writeHexByte(checksum, checksumValue(record));
    record.append(checksum, 2);
}

} // namespace velmora
