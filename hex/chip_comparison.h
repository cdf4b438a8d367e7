#pragma once

// A programmer's whole-chip read compared with the firmware the chip should
// hold: the program words (0000h to 3FFFh in the HEX file, two bytes a word,
// low byte first) and the configuration word (400Eh to 400Fh). The EEPROM
// is compared setting by setting elsewhere (compareSettings).
//
// A PIC16 word has 14 bits: words are compared as the chip holds them
// (the two top bits of the file's high byte left aside), and an erased word
// reads 3FFFh. Three states of a word are kept apart, never taken for one
// another: a value, a blank (erased) word, and a word the file does not hold
// at all (not read, or not written by the firmware).

#include <cstdint>
#include <optional>

#include "hex/memory_image.h"

namespace velmora {

inline constexpr std::uint32_t kProgramBytesEnd = 0x4000;              // program memory: 0000h up to here
inline constexpr std::uint32_t kConfigurationWordByteAddress = 0x400E; // in the HEX file
inline constexpr unsigned kWordMask = 0x3FFF;                          // the 14 bits a word has
inline constexpr unsigned kBlankWord = 0x3FFF;                         // an erased word

enum class ChipArea { Program, Configuration };

// One area of the chip, read against expected. Addresses are the chip's
// word addresses, as programmer software shows them (0000h to 1FFFh for the
// program, 2007h for the configuration word): the HEX file's byte address / 2.
struct AreaComparison {
    ChipArea area = ChipArea::Program;
    bool inReadBack = false; // the read-back holds at least one byte of the area
    // Words read whose value is not the one expected: a different value, a
    // blank word where the firmware has one, or a value where it has none
    // (the chip should be blank there).
    int differing = 0;
    std::optional<unsigned> firstAddress{};  // the first such word
    std::optional<unsigned> firstRead{};     // its value in the read-back (kBlankWord: blank)
    std::optional<unsigned> firstExpected{}; // its value in the firmware; none: the firmware sets no word there
    // Words the firmware sets that the read-back does not hold (not read):
    // nothing can be said of them, so the chip is not proven right.
    int unread = 0;
    std::optional<unsigned> firstUnread{};

    bool matches() const { return inReadBack && differing == 0 && unread == 0; }
    bool operator==(const AreaComparison&) const = default;
};

struct ChipComparison {
    AreaComparison program{.area = ChipArea::Program};
    AreaComparison configuration{.area = ChipArea::Configuration};

    bool operator==(const ChipComparison&) const = default;
};

// Compares the program and the configuration word of `readBack` with those
// of `expected` (the firmware copy made for the site). A byte of a word
// missing from a file counts as the word missing. A word the firmware does
// not set is expected blank. An area the read-back holds nothing of is
// reported with inReadBack false and no counts (an EEPROM-only read).
ChipComparison compareChip(const MemoryImage& readBack, const MemoryImage& expected);

// Whether `image` holds any program word (a firmware or a whole-chip read,
// not an EEPROM read-back or settings lines).
bool holdsProgram(const MemoryImage& image);

} // namespace velmora
