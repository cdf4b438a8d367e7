#pragma once

#include <optional>
#include <string>

#include "app/configuration.h"
#include "files/atomic_file.h"
#include "files/eeprom_area.h"
#include "files/memory_image.h"

namespace velmora {

// The firmware with its EEPROM area (4200h to 42FFh) holding `bytes`: every
// other address keeps its byte, and the HEX form (line ends, extended
// addressing) stays the firmware's own. A firmware without an EEPROM area
// gets one.
HexContents patchedFirmware(const HexContents& firmware, const EepromBytes& bytes);

// The first address at which two images differ, as a reason; none when equal.
std::optional<std::string> firstDifference(const MemoryImage& written, const MemoryImage& intended);

// Writes `firmware` with the settings in its EEPROM area to `outputPath`
// atomically, reads the written file back and compares its memory image with
// the intended one before the copy takes the place of `outputPath`. A
// configuration with a phone that is not exactly 11 digits is refused
// ("not written") and nothing is written.
std::optional<FileError> writePatchedFirmware(const HexContents& firmware, const std::string& outputPath,
                                              const Configuration& configuration);

// Reads the firmware HEX file, writes the patched copy to `outputPath`
// atomically, reads it back and compares its memory image with the intended
// one before the copy takes the place of `outputPath`. A configuration with a
// phone that is not exactly 11 digits is refused and nothing is written.
// `outputPath` may be the firmware file itself.
std::optional<FileError> patchFirmwareFile(const std::string& firmwarePath, const std::string& outputPath,
                                           const Configuration& configuration);

} // namespace velmora
