#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/configuration.h"
#include "files/atomic_file.h"
#include "files/eeprom_area.h"
#include "files/file_error.h"
#include "files/hex_reader.h"
#include "files/memory_image.h"

namespace velmora {

// The firmware with its EEPROM area (4200h to 42FFh) holding `bytes`, as
// memory: every other address keeps its byte.
HexContents patchedFirmware(const HexContents& firmware, const EepromBytes& bytes);

// The first address at which two images differ, as a reason; none when equal.
std::optional<std::string> firstDifference(const MemoryImage& written, const MemoryImage& intended);

// A firmware text with the EEPROM area patched, as the file patch writes it.
// Every line that carries nothing of 4200h to 42FFh is kept byte for byte
// (header and comment lines, records, address records, digits, line ends);
// the area's bytes go where the first record that touches it was, in
// records of 16 bytes in the file's line end and digit case, and a record
// reaching into the area from outside keeps its outside part as a record of
// its own. A firmware without an EEPROM area gets one before its end
// record. An extended address record comes before the area's records when
// the address base in force cannot reach them, and the base is given back
// after them.
struct PatchedFirmwareText {
    std::string text;
    std::optional<HexError> error;  // the firmware text is refused; `text` is incomplete
    bool programMemory = false;     // it sets a byte at 0000h to 3FFFh
    bool configurationWord = false; // it sets both bytes 400Eh and 400Fh
};
PatchedFirmwareText patchFirmwareText(std::string_view firmware, const EepromBytes& bytes);

struct FirmwarePatchResult {
    std::optional<FileError> error;    // nothing was written
    std::vector<FileWarning> warnings; // written, but the firmware looks incomplete
};

// Reads the firmware HEX file and writes the patched copy (as
// patchFirmwareText) to `outputPath` atomically, in one pass with memory
// that does not grow with the file. The copy is read back and checked
// before it takes the place of `outputPath`, which may be the firmware file
// itself. Refused, with nothing written: settings with a phone that is not
// exactly 11 digits (before the firmware is read), a firmware that is not a
// valid HEX text, and one without program memory (0000h to 3FFFh: a
// settings file or an EEPROM read-back). A firmware without a configuration
// word (400Eh to 400Fh) is written with a warning.
FirmwarePatchResult patchFirmwareFile(const std::string& firmwarePath, const std::string& outputPath,
                                      const Configuration& configuration);

} // namespace velmora
