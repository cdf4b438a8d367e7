#include "hex/hex_text_kind.h"

#include <string_view>

#include "hex/eeprom_area.h"
#include "hex/eeprom_read_back.h"
#include "hex/hex_reader.h"

namespace velmora {

namespace {

constexpr std::uint32_t kProgramEnd = 0x4000;                // program memory: 0000h to 3FFFh
constexpr std::uint32_t kReadBackEnd = 2 * kEepromAreaBytes; // a read-back sets 0000h to 00FFh at most

bool inEepromArea(std::uint32_t address)
{
    return address >= kEepromAreaAddress && address < kEepromAreaEnd;
}

// What the data records set, as far as the kinds tell them apart.
class DataSeen {
public:
    void add(const HexRecord& record)
    {
        readBack_.add(record.address, record.count);
        for (unsigned i = 0; i < record.count; ++i)
            note(record.address + i);
    }

    // Program memory and a byte no read-back holds: nothing else is left to learn.
    bool settled() const { return programMemory_ && beyondReadBack_; }

    HexTextClass judged(bool complete) const
    {
        if (!outside_)
            return {records_ || complete ? HexTextKind::Settings : HexTextKind::NotHex};
        if (complete && readBack_.form())
            return {HexTextKind::ReadBack};
        // Cut short, only a byte no read-back holds tells a firmware.
        if (!complete && !beyondReadBack_)
            return {HexTextKind::NotHex};
        return {HexTextKind::Firmware, programMemory_ ? programAddress_ : firstOutside_, programMemory_};
    }

    void noteRecord() { records_ = true; }

private:
    void note(std::uint32_t address)
    {
        if (inEepromArea(address))
            return;
        if (!outside_)
            firstOutside_ = address;
        outside_ = true;
        beyondReadBack_ = beyondReadBack_ || address >= kReadBackEnd;
        if (address < kProgramEnd && !programMemory_)
            programAddress_ = address;
        programMemory_ = programMemory_ || address < kProgramEnd;
    }

    ReadBackShape readBack_;
    bool records_ = false;
    bool outside_ = false;        // a byte outside the EEPROM area
    bool beyondReadBack_ = false; // ... and outside what a read-back holds
    bool programMemory_ = false;
    std::uint32_t firstOutside_ = 0;
    std::uint32_t programAddress_ = 0;
};

// A line that starts like a record, blanks and a byte order mark aside.
bool recordLine(const HexLine& line)
{
    std::string_view text = line.text;
    if (line.number == 1 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t");
    return line.column == 0 && first != std::string_view::npos && text[first] == ':';
}

} // namespace

HexTextClass classifyHexText(const LinesOpener& open)
{
    DataSeen seen;
    bool records = false;
    const HexLinesReading reading =
        readHexLines(open, [&seen, &records](const HexLine& line, const HexReader& reader, HexReader::Step step) {
            records = records || recordLine(line);
            if (step != HexReader::Step::Record)
                return true;
            seen.noteRecord();
            if (reader.record().type == 0)
                seen.add(reader.record());
            return !seen.settled();
        });
    if (reading.stopped)
        return seen.judged(false);
    HexTextClass found = seen.judged(reading.readError == 0 && !reading.error);
    // Records that do not read whole may be what is left of a firmware.
    if (reading.error && records && found.kind != HexTextKind::Firmware)
        found = {HexTextKind::Damaged, 0, false, reading.error->line};
    return found;
}

} // namespace velmora
