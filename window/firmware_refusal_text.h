#pragma once

#include <QString>

#include "files/file_error.h"

namespace velmora {

// What would have taken the place of a firmware file.
enum class FirmwareReplacement { SettingsLines, Sheet };

// The button that takes the firmware write instead.
QString firmwareWriteOffer();

// Whether the refused file (Problem::HoldsFirmware) holds a program, so that
// the firmware write can take it as the delivered firmware.
bool holdsProgram(const FileError& refusal);

// The message that refuses to replace the file of `refusal` with
// `replacement`: the file, what it holds, what would be lost and, for a file
// that holds a program, the firmware write as the way to put the settings in.
QString firmwareRefusalText(const FileError& refusal, FirmwareReplacement replacement);

} // namespace velmora
