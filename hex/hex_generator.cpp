#include "hex/hex_generator.h"

#include "hex/hex_checksum.h"
#include "hex/hex_text.h"

#include <cstring>

namespace velmora {

namespace {

constexpr unsigned kFirstRecordWord = 0x200; // ":104" + "200" -> byte address 4200h
constexpr std::size_t kRecordLength = 43;

unsigned recordWord(int recordIndex)
{
    return kFirstRecordWord + 0x10u * static_cast<unsigned>(recordIndex);
}

// The usual record, sixteen hex digits and a three-digit address, written
// whole with its checksum in one pass: besides the chunk's eight pairs, the
// line holds 10h, 4Xh, the address's low byte and zero bytes, so the sum is
// known without reading the text back. Returns false for any other record,
// which then goes the long way (appendRecordText, AppendChecksum).
bool writeFullRecordLine(char (&line)[kRecordLength], std::string_view chunk, int recordIndex)
{
    const unsigned word = recordWord(recordIndex);
    if (chunk.size() < kDigitsPerRecord || word > 0xFFFu)
        return false;
    unsigned sum = 0x10u + 0x40u + (word >> 8) + (word & 0xFFu);
    char* p = line;
    for (char c :
         {':', '1', '0', '4', kHexDigits[word >> 8], kHexDigits[(word >> 4) & 0xFu], kHexDigits[word & 0xFu], '0', '0'})
        *p++ = c;
    int invalid = 0;
    for (std::size_t k = 0; k < kDigitsPerRecord; k += 2) {
        const int high = hexDigitValue(chunk[k]);
        const int low = hexDigitValue(chunk[k + 1]);
        invalid |= high | low; // negative once a character is not a hex digit
        sum += static_cast<unsigned>(high * 16 + low);
        const char group[4] = {chunk[k], chunk[k + 1], '0', '0'};
        std::memcpy(p, group, 4);
        p += 4;
    }
    if (invalid < 0)
        return false;
    writeHexByte(p, intelHexChecksum(sum));
    return true;
}

} // namespace

void appendRecordText(std::string& out, std::string_view chunk, int recordIndex)
{
    out += ":104";
    appendHex(out, recordWord(recordIndex), 3);
    out += "00";
    for (std::size_t k = 0; k < kDigitsPerRecord / 2; ++k) {
        std::size_t start = 2 * k;
        if (start < chunk.size())
            out.append(chunk.substr(start, 2));
        out += "00";
    }
}

void generateHexLines(std::string_view imageDigits, int lastRecord, std::string_view headerLine, HexLineSink& sink)
{
    sink.ClearLines();
    sink.InsertLine(0, headerLine);

    std::string record;
    for (int i = 0; i <= lastRecord; ++i) {
        std::size_t start = static_cast<std::size_t>(i) * kDigitsPerRecord;
        if (start >= imageDigits.size())
            continue;
        const std::string_view chunk = imageDigits.substr(start, kDigitsPerRecord);
        char line[kRecordLength];
        if (writeFullRecordLine(line, chunk, i)) {
            sink.InsertLine(i + 1, std::string_view(line, kRecordLength));
            continue;
        }
        record.clear();
        appendRecordText(record, chunk, i);
        AppendChecksum(record);
        sink.InsertLine(i + 1, record);
    }
    sink.InsertLine(lastRecord + 2, kEndRecord);
}

} // namespace velmora
