#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"
#include "settings/configuration.h"

namespace velmora {

struct FirmwarePatchResult {
    std::optional<FileError> error;    // nothing was written
    std::vector<FileWarning> warnings; // written, but the firmware looks incomplete
};

// Reads the firmware HEX file and writes the patched copy (as
// rewriteFirmware makes it) to `outputPath` atomically, in one pass with memory
// that does not grow with the file. The copy is read back and checked
// before it takes the place of `outputPath`, which may be the firmware file
// itself. Refused, with nothing written: settings with a phone that is not
// exactly 11 digits (before the firmware is read), a firmware that is not a
// valid HEX text, and one without program memory (0000h to 3FFFh: a
// settings file or an EEPROM read-back). A firmware without a configuration
// word (400Eh to 400Fh) is written with a warning.
FirmwarePatchResult patchFirmwareFile(const std::string& firmwarePath, const std::string& outputPath,
                                      const Configuration& configuration);

// Reads the firmware HEX file to its end and writes nothing: the refusals
// of patchFirmwareFile that are the file's own (it cannot be opened or read,
// it is not a valid HEX text, it holds no program), so that a wrong file is
// refused as soon as it is chosen. A refusal names `firmwarePath` as its
// path too.
std::optional<FileError> checkFirmwareFile(const std::string& firmwarePath);

// Changes a piece of the patched copy after the patch has noted what the copy
// should hold and before the piece reaches the disk.
using CopyPieceChange = std::function<void(std::string& piece)>;

// The same, each piece of the copy going through `changeOnTheWay`: how the
// tests make a written copy that differs from the intended one, which the
// read-back has to catch. The programs never change a piece.
FirmwarePatchResult patchFirmwareFile(const std::string& firmwarePath, const std::string& outputPath,
                                      const Configuration& configuration, const CopyPieceChange& changeOnTheWay);

} // namespace velmora
