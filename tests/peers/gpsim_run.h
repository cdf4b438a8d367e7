#pragma once

// Loading a HEX file into gpsim's PIC16F628A and reading back what the
// simulated chip holds: its EEPROM, its program memory, its configuration
// word, and its RAM after the program has run for a while.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/peers/expected_eeprom.h"

namespace velmora::peers {

// Enough instructions for the copying stub's loop (about 17 per byte) to end.
constexpr int kStepsToCopyAll = 4000;

struct GpsimView {
    std::string output;                   // everything gpsim printed
    std::string problems;                 // load or command errors, empty if none
    std::optional<EepromBytes> eeprom;    // from "dump e"
    std::map<unsigned, unsigned> program; // word address -> word, from "disassemble"
    std::map<unsigned, std::uint8_t> ram; // file register -> value, from "dump"
    // The configuration word as gpsim shows it. Its 16F628A shows only bits
    // 0-11: 3F10h, 2F10h and 1F10h all show as F10h, and a file without a
    // configuration word shows FFFh.
    std::optional<unsigned> configWord;
};

// Loads `hexFile` (in `dir`) into a simulated PIC16F628A, lists program
// words 0 to `lastProgramWord`, runs kStepsToCopyAll instructions and dumps.
GpsimView runGpsim(const std::filesystem::path& dir, const std::string& hexFile, unsigned lastProgramWord);

// The bytes the copying stub copied to RAM, in EEPROM order; nothing if the
// copy loop did not finish or a cell is missing from the dump.
std::optional<EepromBytes> copiedBytes(const GpsimView& view);

} // namespace velmora::peers
