#include "hex/hex_generator.h"

#include "hex/hex_checksum.h"
#include "hex/hex_text.h"

namespace velmora {

namespace {

constexpr unsigned kFirstRecordWord = 0x200; // ":104" + "200" -> byte address 4200h
constexpr std::size_t kRecordLength = 43;

} // namespace

void appendRecordText(std::string& out, std::string_view chunk, int recordIndex)
{
    out += ":104";
    appendHex(out, kFirstRecordWord + 0x10u * static_cast<unsigned>(recordIndex), 3);
    out += "00";
    for (std::size_t k = 0; k < kDigitsPerRecord / 2; ++k) {
        std::size_t start = 2 * k;
        if (start < chunk.size())
            out.append(chunk.substr(start, 2));
        out += "00";
    }
}

void generateHexLines(std::string_view imageDigits, int lastRecord, std::string_view headerLine,
                      HexLineSink& sink)
{
    sink.ClearLines();
    sink.InsertLine(0, headerLine);

    std::string record;
    record.reserve(kRecordLength);
    for (int i = 0; i <= lastRecord; ++i) {
        std::size_t start = static_cast<std::size_t>(i) * kDigitsPerRecord;
        if (start >= imageDigits.size())
            continue;
        record.clear();
        appendRecordText(record, imageDigits.substr(start, kDigitsPerRecord), i);
        AppendChecksum(record);
        sink.InsertLine(i + 1, record);
    }
    sink.InsertLine(lastRecord + 2, kEndRecord);
}

} // namespace velmora
