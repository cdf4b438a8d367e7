#pragma once

#include <QString>

#include "files/file_error.h"

namespace velmora {

// A file problem for a message box: the file, what went wrong in Russian,
// and the exact reason (the line or EEPROM offset, or the system's words).
QString fileErrorText(const FileError& error);

} // namespace velmora
