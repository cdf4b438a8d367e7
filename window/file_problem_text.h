#pragma once

#include <QString>

#include "files/file_error.h"

// The words of a file's own problem, by its kind; file_error_text.h puts
// them together with the action, the system's reason and the file.

namespace velmora {

// Which file the window was reading when a problem came up: the next step
// differs (a settings file can be any HEX file that holds settings, a
// firmware should be taken afresh as it was delivered).
enum class SourceFile { Settings, Firmware };

// A file's own problem in Russian, made from its kind, its line, its numbers
// and the other file it names; empty where the kind says nothing more than
// the action and the system error (or has no kind).
QString problemText(const FileError& error);

// What to do about a file's own problem; empty where the step of the action
// or of the system error fits.
QString problemStep(Problem problem, SourceFile source);

} // namespace velmora
