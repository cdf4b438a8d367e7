#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hex/address_ranges.h"
#include "hex/line_splitter.h"
#include "hex/memory_image.h"
#include "settings/problem.h"

namespace velmora {

// Why a HEX text was refused; line 0 for a problem of the whole text.
// `problem` and `values` say the same as `reason`, as data (see Problem).
struct HexError {
    std::size_t line = 0;
    std::string reason;
    Problem problem = Problem::Unspecified;
    std::vector<std::int64_t> values{};

    std::string message() const;
};

struct HexReading {
    HexContents contents; // complete only when there is no error
    std::optional<HexError> error;
};

// Reads a whole Intel HEX text held in memory. The program reads files in
// pieces (readHexLines); this is the reference the tests and the fuzzer hold
// those readers to. Reads data (00), end (01), extended segment address (02)
// and extended linear address (04) records, with CR LF or LF line ends and
// hexadecimal digits in either case. Lines before the first record that
// plainly carry none (a header line, comment text) are passed over; a line
// there that holds a ':' or only hexadecimal digits is a record or a
// refusal. Between the records blank lines are passed over; after the end
// record only empty lines and one Ctrl-Z (1Ah) end-of-file mark may follow.
// Every record is checked in full and the first fault refuses the whole text.
HexReading readIntelHex(std::string_view text);

// A record as read: the bytes of its data and where they go.
struct HexRecord {
    unsigned type = 0;         // 00h data, 01h end, 02h/04h extended address
    std::uint16_t offset = 0;  // the record's address field
    std::uint32_t address = 0; // data: the byte address of its first byte (base + offset)
    const std::uint8_t* data = nullptr;
    unsigned count = 0;
};

// Checks a HEX text line by line and hands out each record. Refusing a byte
// given twice with different values takes the value given first; so that
// memory does not grow with the text, a first reading only notes the
// addresses given more than once (repeatedAddresses()), and when there are
// any a second reading with them (the second constructor) decides.
class HexReader {
public:
    enum class Step { Passed, Record, Refused };

    HexReader() = default;
    explicit HexReader(AddressRanges watched);

    Step read(const HexLine& line);
    // After the last line: the refusal of the whole text, if any.
    std::optional<HexError> finish();

    const HexRecord& record() const { return record_; }
    const std::optional<HexError>& error() const { return error_; }
    const AddressRanges& repeatedAddresses() const { return repeated_; }
    bool secondReadingNeeded() const { return !watching_ && !repeated_.empty(); }

    // The form of the text so far: the first record's line end, whether a
    // record used lower-case digits, whether there was an extended address record.
    std::string_view lineEnd() const { return lineEnd_; }
    bool lowerCase() const { return lowerCase_; }
    bool extendedAddressing() const { return extendedAddressing_; }
    std::uint32_t base() const { return base_; }

private:
    Step refuse(Problem problem, std::string reason, std::vector<std::int64_t> values = {});
    Step readBeforeRecords(std::string_view line);
    Step readRecord(std::string_view digits);
    Step noteData();

    HexRecord record_;
    std::optional<HexError> error_;
    std::vector<std::uint8_t> bytes_;
    AddressRanges covered_;
    AddressRanges repeated_;
    bool watching_ = false;
    std::map<std::uint32_t, std::uint8_t> firstValues_; // second reading: what the repeated addresses got first
    std::size_t lineNumber_ = 0;
    std::string_view lineEnd_ = "\r\n";
    std::uint32_t base_ = 0;
    bool seenRecord_ = false;
    bool ended_ = false;
    bool endMark_ = false;
    bool lowerCase_ = false;
    bool extendedAddressing_ = false;
};

struct HexLinesReading {
    std::optional<HexError> error; // the first refusal of the text
    int readError = 0;             // errno when the text could not be read
    bool stopped = false;          // `each` stopped the reading
};

// Reads every line of a text: `open` gives a splitter at its start (once,
// or twice when a second reading is needed), `each` sees every line with its
// step in the first reading and may stop it by returning false.
HexLinesReading readHexLines(const LinesOpener& open,
                             const std::function<bool(const HexLine&, const HexReader&, HexReader::Step)>& each);

} // namespace velmora
