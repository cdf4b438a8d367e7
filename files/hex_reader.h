#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/memory_image.h"

namespace velmora {

// Why a HEX text was refused; line 0 for a problem of the whole text.
struct HexError {
    std::size_t line = 0;
    std::string reason;

    std::string message() const;
};

struct HexReading {
    HexContents contents; // complete only when there is no error
    std::optional<HexError> error;
};

// The longest line a record can have: ':' and 5 + 255 bytes as hex digits.
constexpr std::size_t kMaxRecordLength = 1 + 2 * (5 + 255);

// Reads an Intel HEX text: data (00), end (01), extended segment address (02)
// and extended linear address (04) records, with CR LF or LF line ends and
// hexadecimal digits in either case. Lines before the first record that are
// not records (a header line, for instance) are passed over; after it every
// line must be a record, up to the end record, after which only empty lines
// may follow. Every record is checked in full and the first fault refuses
// the whole text.
HexReading readIntelHex(std::string_view text);

} // namespace velmora
