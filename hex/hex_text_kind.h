#pragma once

// What a HEX text already on the disk is, as far as replacing it goes: the
// settings lines or an EEPROM read-back can give way to new output, a
// firmware must not, since the program in it would be lost.

#include <cstddef>
#include <cstdint>

#include "hex/line_splitter.h"

namespace velmora {

enum class HexTextKind {
    NotHex,   // not a HEX text: no line of it starts like a record
    Settings, // data in the EEPROM area (4200h to 42FFh) alone, or none: the settings lines
    ReadBack, // an EEPROM read-back at address 0 (see ReadBackShape)
    Firmware, // anything else: a firmware, or data that is not this program's
    Damaged,  // records that cannot be read whole, too few to tell: a firmware, perhaps
};

struct HexTextClass {
    HexTextKind kind = HexTextKind::NotHex;
    // Firmware: the first byte it sets in program memory (0000h to 3FFFh), or
    // without any, the first byte it sets outside the EEPROM area.
    std::uint32_t address = 0;
    bool programMemory = false; // Firmware: it sets a byte in 0000h to 3FFFh
    std::size_t line = 0;       // Damaged: the line of the fault
};

// Reads the text that `open` gives. A text refused part way is judged by the
// records before its fault: one that sets a byte no read-back or settings
// file holds is still a firmware (a damaged one); one with a record line
// (a line that starts with ':') is damaged, whatever it was; anything else
// is not HEX.
// Stops once program memory and a byte past 00FFh outside the EEPROM area
// are seen, which settles it.
HexTextClass classifyHexText(const LinesOpener& open);

} // namespace velmora
