#include "hex/hex_generator.h"

#include "hex/hex_checksum.h"
#include "hex/hex_text.h"

#include <algorithm>
#include <cstring>

namespace velmora {

namespace {

constexpr unsigned kFirstRecordWord = 0x200; // ":104" + "200" -> byte address 4200h
constexpr std::size_t kRecordLength = 43;

// Writes `value` in upper-case hex, at least `minDigits` digits; returns the end.
char* writeHex(char* out, unsigned value, int minDigits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    int count = 1;
    while (count < 2 * static_cast<int>(sizeof value) && (value >> (4 * count)) != 0)
        ++count;
    if (count < minDigits)
        count = minDigits;
    for (int i = count - 1; i >= 0; --i)
        *out++ = i < 2 * static_cast<int>(sizeof value) ? kDigits[(value >> (4 * i)) & 0xFu] : '0';
    return out;
}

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
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const unsigned word = recordWord(recordIndex);
    if (chunk.size() < kDigitsPerRecord || word > 0xFFFu)
        return false;
    unsigned sum = 0x10u + 0x40u + (word >> 8) + (word & 0xFFu);
    char* p = line;
    for (char c : {':', '1', '0', '4', kDigits[word >> 8], kDigits[(word >> 4) & 0xFu],
                   kDigits[word & 0xFu], '0', '0'})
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
    const unsigned checksum = (0x100u - (sum & 0xFFu)) & 0xFFu;
    p[0] = kDigits[checksum >> 4];
    p[1] = kDigits[checksum & 0xFu];
    return true;
}

} // namespace

void appendRecordText(std::string& out, std::string_view chunk, int recordIndex)
{
    // ":104", the address word's low digits (at least three), record type "00",
    // then each EEPROM byte's two characters followed by its 00h high byte.
    char text[kRecordLength + 2 * sizeof(unsigned)];
    char* p = text;
    for (char c : {':', '1', '0', '4'})
        *p++ = c;
    p = writeHex(p, recordWord(recordIndex), 3);
    *p++ = '0';
    *p++ = '0';
    if (chunk.size() >= kDigitsPerRecord) {
        for (std::size_t k = 0; k < kDigitsPerRecord; k += 2) {
            const char pair[4] = {chunk[k], chunk[k + 1], '0', '0'};
            std::memcpy(p, pair, 4);
            p += 4;
        }
    } else {
        for (std::size_t k = 0; k < kDigitsPerRecord; k += 2) {
            if (k < chunk.size())
                *p++ = chunk[k];
            if (k + 1 < chunk.size())
                *p++ = chunk[k + 1];
            *p++ = '0';
            *p++ = '0';
        }
    }
    out.append(text, static_cast<std::size_t>(p - text));
}

void generateHexLines(std::string_view imageDigits, int lastRecord, std::string_view headerLine,
                      HexLineSink& sink)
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
