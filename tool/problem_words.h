#pragma once

// The tool's English words for every problem the engine reports as data: the
// HEX text's, the EEPROM area's, a file's (the phone numbers' are in
// phone_words.h). One line each, as velmora-eeprom prints them after its name.

#include <string>
#include <string_view>

#include "files/file_error.h"
#include "hex/eeprom_read_back.h"
#include "hex/hex_reader.h"
#include "settings/eeprom_bytes.h"

namespace velmora::tool {

// "cannot read", "no settings in", ...
std::string_view fileActionText(FileAction action);

// "an EEPROM read-back (128 bytes at 0000h to 007Fh)", or "" for the area of a firmware.
std::string eepromFormText(EepromForm form);

// What a file that must not be replaced is (Problem::HoldsFirmware,
// DamagedHexText), after its name: "holds a firmware (program memory at
// 0000h)".
std::string replacedFileText(const FileError& refusal);

// What the byte at a settings offset holds: "arming delay", "trigger delay
// of channel 3", "phone 1, digit 6"; "offset 125" past the settings.
std::string byteName(int offset);

// "line 7: checksum is 3A, expected 3B"; without the line for a problem of the whole text.
std::string englishText(const HexError& error);

// "EEPROM offset 13: 0Bh is 11, more than 10 numbers (alarm recipient count)"
std::string englishText(const EepromError& error);

// "cannot read 'fw.hex': line 7: checksum is 3A, expected 3B"
std::string englishText(const FileError& error);

// "warning: 'fw.hex': no configuration word ..."
std::string englishText(const FileWarning& warning);

} // namespace velmora::tool
