#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Value of a pair of hex digits read leniently: either case; reading stops at
// the first character that is not a hex digit ("1G" is 1, "G1" is 0, "" is 0).
unsigned lenientPairValue(std::string_view pair);

// Intel HEX checksum of a record text without its checksum: the two's
// complement of the low byte of the sum of the twenty digit pairs from
// character 2 on (byte count, address, type and sixteen data bytes), as two
// upper-case hex digits. Pairs missing at the end count 0.
std::string recordChecksum(std::string_view recordText);

// Appends recordChecksum(record) to the record.
void AppendChecksum(std::string& record);

} // namespace velmora
