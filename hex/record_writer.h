#pragma once

// The one place Intel HEX records are written from bytes: the saved
// configuration's records, a memory image written out, the EEPROM area a
// patched firmware gets. (The record generator keeps a text path of its own
// for image digits that are not bytes at all: it copies such characters
// into the record as the code view shows them.)

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hex/hex_text.h"

namespace velmora {

// Record types the program writes.
enum class RecordType : unsigned { Data = 0, End = 1, ExtendedLinearAddress = 4 };

enum class DigitCase { Upper, Lower };

// Writes the record of `count` (at most 255) bytes of `data` at `offset`
// to `out`, which has room for kMaxRecordLength characters: ':', the byte
// count, the offset, the type, the data and the checksum, without a line
// end. Returns the characters written.
std::size_t writeRecord(char* out, RecordType type, std::uint16_t offset, const std::uint8_t* data, unsigned count,
                        DigitCase digits = DigitCase::Upper);

// The same appended to `out`, followed by `lineEnd`.
void appendRecord(std::string& out, RecordType type, std::uint16_t offset, const std::uint8_t* data, unsigned count,
                  std::string_view lineEnd, DigitCase digits = DigitCase::Upper);

} // namespace velmora
