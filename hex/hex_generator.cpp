#include "hex/hex_generator.h"

#include "hex/hex_checksum.h"
#include "hex/hex_text.h"
#include "hex/record_writer.h"
#include "settings/number_text.h"

#include <cstdint>

namespace velmora {

namespace {

constexpr unsigned kFirstRecordWord = 0x200; // ":104" + "200" -> byte address 4200h
constexpr std::size_t kRecordLength = 43;

unsigned recordWord(int recordIndex)
{
    return kFirstRecordWord + 0x10u * static_cast<unsigned>(recordIndex);
}

// The usual record, sixteen upper-case hex digits and a three-digit address,
// written from its bytes by the record writer. Returns false for any other
// record, which then goes the long way (appendRecordText, AppendChecksum),
// copying its characters as they stand: lower-case digits stay lower case.
bool writeFullRecordLine(char (&line)[kMaxRecordLength], std::string_view chunk, int recordIndex)
{
    const unsigned word = recordWord(recordIndex);
    if (chunk.size() < kDigitsPerRecord || word > 0xFFFu)
        return false;
    std::uint8_t data[kDigitsPerRecord] = {}; // each EEPROM byte, then its 00h high byte
    for (std::size_t k = 0; k < kDigitsPerRecord; k += 2) {
        const int high = hexDigitValue(chunk[k]);
        const int low = hexDigitValue(chunk[k + 1]);
        if ((high | low) < 0 || chunk[k] >= 'a' || chunk[k + 1] >= 'a')
            return false;
        data[k] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return writeRecord(line, RecordType::Data, static_cast<std::uint16_t>(0x4000u | word), data, kDigitsPerRecord) ==
           kRecordLength;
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
        char line[kMaxRecordLength];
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
