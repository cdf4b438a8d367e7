#pragma once

// A firmware text copied line by line with its EEPROM area replaced: the
// heart of patching a firmware file, fed lines and handing out text, so
// that it works the same on a file read in pieces and on a text in memory.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hex/eeprom_read_back.h"
#include "hex/hex_reader.h"
#include "settings/eeprom_bytes.h"
#include "settings/problem.h"

namespace velmora {

// Where the copy goes, piece by piece; false when a piece could not be taken.
using TextSink = std::function<bool(std::string_view piece)>;

// The bytes outside the EEPROM area in the order a text gives them, folded
// into one number (FNV-1a): a written copy that gives the same bytes at the
// same addresses in the same order folds to the same number.
class OutsideBytes {
public:
    void add(std::uint32_t address, const std::uint8_t* data, unsigned count);
    bool operator==(const OutsideBytes&) const = default;

private:
    void mix(std::uint64_t value) { hash_ = (hash_ ^ value) * 0x100000001B3ull; }

    std::uint64_t hash_ = 0xCBF29CE484222325ull;
    std::uint64_t next_ = ~std::uint64_t{0};
    std::uint64_t count_ = 0;
};

// What rewriting a firmware text found. Every line that carries nothing of
// 4200h to 42FFh is kept byte for byte (header and comment lines, records,
// address records, digits, line ends); the area's bytes go where the first
// record that touches it was, in records of 16 bytes in the text's line end
// and digit case, and a record reaching into the area from outside keeps its
// outside part as a record of its own. A firmware without an EEPROM area gets
// one before its end record. An extended address record comes before the
// area's records when the address base in force cannot reach them, and the
// base is given back after them.
struct FirmwareRewrite {
    HexLinesReading reading;            // the firmware text's refusal or read error, if any
    bool written = true;                // false when the sink refused a piece (the copy is incomplete)
    bool programMemory = false;         // the firmware sets a byte at 0000h to 3FFFh
    bool configurationWord = false;     // it sets both bytes 400Eh and 400Fh
    OutsideBytes outside;               // its bytes outside the EEPROM area
    std::optional<EepromForm> readBack; // the text is an EEPROM read-back, not a firmware
};
FirmwareRewrite rewriteFirmware(const LinesOpener& firmware, const EepromBytes& bytes, const TextSink& sink);

// The same for a text in memory, as the file patch writes it: what the
// tests and the fuzzer hold the patched files to.
struct PatchedFirmwareText {
    std::string text;
    std::optional<HexError> error;  // the firmware text is refused; `text` is incomplete
    bool programMemory = false;     // it sets a byte at 0000h to 3FFFh
    bool configurationWord = false; // it sets both bytes 400Eh and 400Fh
};
PatchedFirmwareText patchFirmwareText(std::string_view firmware, const EepromBytes& bytes);

// Why a written copy is not the one intended.
struct WrittenCopyProblem {
    Problem problem = Problem::Unspecified; // WrittenDoesNotReadBack or WrittenDiffers
    std::size_t line = 0;
    ProblemDetails details{};
};

// Reads a written copy back and holds it to the intended one: its EEPROM
// area must hold `bytes` and its bytes outside the area must be `outside`.
std::optional<WrittenCopyProblem> checkWrittenCopy(const LinesOpener& written, const OutsideBytes& outside,
                                                   const EepromBytes& bytes);

} // namespace velmora
