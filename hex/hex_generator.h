#pragma once

#include <string>
#include <string_view>

namespace velmora {

// EEPROM data records: record i carries EEPROM bytes 8i..8i+7 at byte address
// 4200h + 10h*i, each EEPROM byte followed by its 00h high byte, the way PIC16
// HEX files hold the data EEPROM (word address 2100h).
constexpr int kDigitsPerRecord = 16;
constexpr std::string_view kEndRecord = ":00000001FF";

// Receives the generator's output, line by line, in the order produced.
class HexLineSink {
public:
    virtual ~HexLineSink() = default;
    virtual void ClearLines() = 0;
    virtual void InsertLine(int index, std::string_view line) = 0;
};

// Appends the text of record `recordIndex` without its checksum: ":104",
// the address, "00", then each of the chunk's (up to eight) digit pairs
// followed by "00". The chunk's characters are copied unchecked; a short
// chunk leaves its missing characters out.
void appendRecordText(std::string& out, std::string_view chunk, int recordIndex);

// One run of the generator: clears the sink, then inserts the header line at
// index 0, record i at index i + 1 for i = 0..lastRecord (none for a chunk
// that lies past the end of imageDigits), and the end record at index
// lastRecord + 2.
void generateHexLines(std::string_view imageDigits, int lastRecord, std::string_view headerLine, HexLineSink& sink);

} // namespace velmora
