#pragma once

// PIC16F628A assembly sources for the peer tests and a gpasm runner.

#include <filesystem>
#include <map>
#include <string>

#include "tests/peers/expected_eeprom.h"

namespace velmora::peers {

constexpr const char* kProcessor = "p16f628a"; // 2K words of program, 128 bytes of data EEPROM

// "org 0x2100" and sixteen "de" lines of eight bytes each.
std::string eepromDirectives(const EepromBytes& bytes);

// A few program words, a config word and the given EEPROM contents.
std::string plainFirmwareSource(const EepromBytes& eeprom);

// A firmware stub that does what the alarm does at start: it reads every
// EEPROM byte through EEADR/EECON1/EEDATA and copies offsets 0-79 to RAM
// 20h-6Fh and offsets 80-127 to RAM A0h-CFh, counting in RAM 70h up to 80h,
// then loops forever. Its own EEPROM area holds `eeprom`.
std::string copyingFirmwareSource(const EepromBytes& eeprom);

// The copying stub without its EEPROM area and without the closing "end",
// for sources that add other memory before ending.
std::string copyingProgram();

// Contents of the stubs' own EEPROM area; no configuration gives these (byte
// 13, a recipient count, is 24h).
EepromBytes stubEeprom();

// RAM address that receives EEPROM offset n in copyingFirmwareSource().
unsigned copyAddressOf(std::size_t offset);
constexpr unsigned kCopyCounterAddress = 0x70;

struct Assembly {
    bool ok = false;
    std::string command; // for failure messages
    std::string log;     // what gpasm printed
    std::string hex;     // the HEX file, when ok
};

// Assembles `source` in `dir` into firmware.hex. `format` is gpasm's
// -a value ("inhx8m" or "inhx32"); `dosNewlines` adds -n (CR LF lines).
Assembly assemble(const std::string& gpasm, const std::filesystem::path& dir, const std::string& source,
                  const std::string& format, bool dosNewlines);

// Program memory words (word address -> 14-bit word) carried by a HEX text:
// the data records below byte address 4000h. Config and EEPROM are left out.
std::map<unsigned, unsigned> programWords(const std::string& hexText);

} // namespace velmora::peers
