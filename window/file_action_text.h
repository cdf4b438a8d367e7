#pragma once

#include <QString>

#include "files/file_error.h"
#include "files/hex_file.h"

namespace velmora {

// What follows a file's name when its settings came from an EEPROM
// read-back at address 0, not from a firmware's EEPROM area; empty for a
// firmware's.
QString eepromFormNote(EepromForm form);

// A file that could not be written: where, why, what to do; the old file is kept.
QString writeFailureText(const FileError& error);

} // namespace velmora
