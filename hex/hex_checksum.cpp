#include "hex/hex_checksum.h"

#include "hex/hex_text.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::size_t kSummedPairs = 20; // byte count, two address bytes, type, 16 data bytes

// lenientPairValue of the two characters a and b.
inline unsigned pairValue(char a, char b)
{
    const int high = hexDigitValue(a);
    if (high < 0)
        return 0;
    const int low = hexDigitValue(b);
    return low < 0 ? static_cast<unsigned>(high) : static_cast<unsigned>(high * 16 + low);
}

// (-sum) mod 256 over the twenty pairs from character 2 on; a lone last
// character counts as one digit, missing pairs count 0.
unsigned checksumValue(std::string_view recordText)
{
    constexpr std::size_t kSummedEnd = 1 + 2 * kSummedPairs; // after the ':'
    const char* text = recordText.data();
    unsigned sum = 0;
    if (recordText.size() >= kSummedEnd) {
        for (std::size_t pos = 1; pos < kSummedEnd; pos += 2)
            sum += pairValue(text[pos], text[pos + 1]);
    } else {
        std::size_t pos = 1;
        for (; pos + 1 < recordText.size(); pos += 2)
            sum += pairValue(text[pos], text[pos + 1]);
        if (pos < recordText.size())
            sum += pairValue(text[pos], '\0');
    }
    return (0x100u - (sum & 0xFFu)) & 0xFFu;
}

} // namespace

unsigned lenientPairValue(std::string_view pair)
{
    unsigned value = 0;
    for (char c : pair.substr(0, 2)) {
        int digit = hexDigitValue(c);
        if (digit < 0)
            break;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

std::string recordChecksum(std::string_view recordText)
{
    std::string checksum;
    appendHex(checksum, checksumValue(recordText));
    return checksum;
}

void AppendChecksum(std::string& record)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const unsigned value = checksumValue(record);
    const char checksum[2] = {kDigits[value >> 4], kDigits[value & 0xFu]};
    record.append(checksum, 2);
}

} // namespace velmora
