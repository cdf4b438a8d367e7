#pragma once

#include <string>

namespace velmora {

// Appends the Intel HEX checksum of a record text that has none yet: the
// two's complement of the low byte of the sum of the twenty digit pairs from
// character 2 on (byte count, address, type and sixteen data bytes), as two
// upper-case hex digits. Pairs are read leniently: either case, reading stops
// at the first character that is not a hex digit ("1G" is 1, "G1" is 0), and
// pairs missing at the end count 0.
void AppendChecksum(std::string& record);

} // namespace velmora
