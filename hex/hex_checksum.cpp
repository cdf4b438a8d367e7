#include "hex/hex_checksum.h"

#include "hex/hex_text.h"

namespace velmora {

namespace {

constexpr std::size_t kSummedPairs = 20; // byte count, two address bytes, type, 16 data bytes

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
    unsigned sum = 0;
    for (std::size_t stage = 0; stage < kSummedPairs; ++stage) {
        std::size_t start = 1 + 2 * stage; // after the ':'
        if (start >= recordText.size())
            break;
        sum += lenientPairValue(recordText.substr(start, 2));
    }
    std::string checksum;
    appendHex(checksum, (0x100u - (sum & 0xFFu)) & 0xFFu);
    return checksum;
}

void AppendChecksum(std::string& record)
{
    record += recordChecksum(record);
}

} // namespace velmora
