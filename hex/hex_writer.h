#pragma once

#include <string>

#include "hex/memory_image.h"

namespace velmora {

// Writes a memory image as Intel HEX text, whole, in memory: what the tests
// and the fuzzer read back to check the readers (the program itself writes
// files through the firmware rewriter). Data records of up to 16 bytes in
// ascending address order, each within one 16-byte aligned block (so runs
// start on the same boundaries as the EEPROM records), the end record last,
// every line ending in `contents.lineEnd`, digits in upper case. An extended
// linear address record comes before the first record of every 64 KiB
// segment above the first, and also before the first record at all when
// `contents.extendedAddressing` is set, as toolchains writing INHX32 do.
std::string writeIntelHex(const HexContents& contents);

} // namespace velmora
