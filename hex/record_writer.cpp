/*
 * Builds Intel HEX record text from bytes. writeRecord fills the caller's buffer while summing
 * every byte it writes, and appendRecord lends it a stack buffer, then adds the result and a line
 * end to a string.
 */
#include "hex/record_writer.h"

#include "hex/hex_text.h"
#include "settings/number_text.h"

namespace velmora {

std::size_t writeRecord(char* out, RecordType type, std::uint16_t offset, const std::uint8_t* data, unsigned count,
                        DigitCase digits)
{
    static constexpr char kLower[] = "0123456789abcdef";
    const char* alphabet = digits == DigitCase::Lower ? kLower : kHexDigits;
    char* p = out;
    unsigned sum = 0;
    auto put = [&](unsigned value) {
        *p++ = alphabet[(value >> 4) & 0xFu];
        *p++ = alphabet[value & 0xFu];
        sum += value;
    };
    *p++ = ':';
    put(count);
    put(offset >> 8u);
    put(offset & 0xFFu);
    put(static_cast<unsigned>(type));
    for (unsigned i = 0; i < count; ++i)
        put(data[i]);
    // The sum is read before put adds to it, so the checksum covers everything but itself: an end
    // record sums to 1 and closes with FF.
    put(intelHexChecksum(sum));
    return static_cast<std::size_t>(p - out);
}

void appendRecord(std::string& out, RecordType type, std::uint16_t offset, const std::uint8_t* data, unsigned count,
                  std::string_view lineEnd, DigitCase digits)
{
    char line[kMaxRecordLength];
    out.append(line, writeRecord(line, type, offset, data, count, digits));
    out += lineEnd;
}

} // namespace velmora
