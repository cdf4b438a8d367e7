#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hex/line_splitter.h"
#include "hex/memory_image.h"
#include "settings/problem.h"

namespace velmora {

// Why a HEX text was refused; line 0 for a problem of the whole text.
struct HexError {
    std::size_t line = 0;
    Problem problem = Problem::Unspecified;
    ProblemDetails details{};
};

struct HexReading {
    HexContents contents; // complete only when there is no error
    std::optional<HexError> error;
};

// Reads a whole Intel HEX text held in memory. The program reads files in
// pieces (readHexLines); this is the reference the tests and the fuzzer hold
// those readers to. Reads data (00), end (01), extended segment address (02)
// and extended linear address (04) records, and passes over start address
// records (03, 05), with CR LF or LF line ends, hexadecimal digits in either
// case and blanks after the checksum. Lines before the first record that
// plainly carry none (a header line, comment text, of any length) are passed
// over; a line there that holds a ':' or only hexadecimal digits is a record
// or a refusal. Between the records blank lines are passed over; after the
// end record only empty lines and one Ctrl-Z (1Ah) end-of-file mark may
// follow. Data that runs past the end of a 64 KiB block goes on into the
// next one, as it does for the chip programmers, unless an extended segment
// address is in force: readers differ on where such data goes, so it is
// refused. Every record is checked in full and the first fault refuses the
// whole text.
HexReading readIntelHex(std::string_view text);

// A record as read: the bytes of its data and where they go.
struct HexRecord {
    unsigned type = 0;         // 00h data, 01h end, 02h/04h extended address, 03h/05h start address
    std::uint16_t offset = 0;  // the record's address field
    std::uint32_t address = 0; // data: the byte address of its first byte (base + offset)
    const std::uint8_t* data = nullptr;
    unsigned count = 0;
};

// Checks a HEX text line by line and hands out each record. A byte given
// twice with different values is refused wherever a PIC16 has memory
// (0000h to FFFFh), with the value given first; above, where no PIC16 has
// any, bytes are only passed on, so memory stays the same for any text.
class HexReader {
public:
    enum class Step { Passed, Record, Refused };

    HexReader();

    Step read(const HexLine& line);
    // After the last line: the refusal of the whole text, if any.
    std::optional<HexError> finish();

    const HexRecord& record() const { return record_; }
    const std::optional<HexError>& error() const { return error_; }

    // The form of the text so far: the first record's line end, whether a
    // record used lower-case digits, whether there was an extended address record.
    std::string_view lineEnd() const { return lineEnd_; }
    bool lowerCase() const { return lowerCase_; }
    bool extendedAddressing() const { return extendedAddressing_; }
    std::uint32_t base() const { return base_; }

    // Addresses below this are checked for bytes given twice.
    static constexpr std::uint32_t kCheckedAddresses = 0x10000;

private:
    Step refuse(Problem problem, ProblemDetails details = {});
    Step readBeforeRecords(std::string_view line, std::size_t column, bool more);
    Step readRecord(std::string_view digits);
    Step noteData();

    HexRecord record_;
    std::optional<HexError> error_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::uint8_t> firstValues_; // what each checked address got first
    std::vector<bool> given_;               // which checked addresses were given
    std::size_t lineNumber_ = 0;
    std::string_view lineEnd_ = "\r\n";
    std::uint32_t base_ = 0;
    bool segmentBase_ = false; // the base came from an extended segment address
    bool seenRecord_ = false;
    bool ended_ = false;
    bool endMark_ = false;
    bool lowerCase_ = false;
    bool extendedAddressing_ = false;
    // A line before the records read in pieces: what its pieces so far hold.
    std::string lineStart_;       // its first characters, for a refusal
    std::size_t skippedMark_ = 0; // the byte order mark taken off line 1
    bool blankSoFar_ = true;
    bool hexDigitsSoFar_ = true;
    // The column of a CR that ended the last piece: what comes next decides
    // whether it ends the line (CR-only line ends) or is binary data.
    std::optional<std::size_t> pendingCr_;
};

struct HexLinesReading {
    std::optional<HexError> error; // the first refusal of the text
    int readError = 0;             // errno when the text could not be read
    bool stopped = false;          // `each` stopped the reading
};

// Reads every line of a text: `open` gives a splitter at its start, `each`
// sees every line (or piece of a long line) with its step and may stop the
// reading by returning false.
HexLinesReading readHexLines(const LinesOpener& open,
                             const std::function<bool(const HexLine&, const HexReader&, HexReader::Step)>& each);

} // namespace velmora
