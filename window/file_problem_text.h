#pragma once

#include <QString>

#include "files/file_error.h"
#include "window/file_error_text.h"

namespace velmora {

// A file's own problem in Russian, made from its kind, its line, its numbers
// and the other file it names; empty where the kind says nothing more than
// the action and the system error (or has no kind).
QString problemText(const FileError& error);

// What to do about a file's own problem; empty where the step of the action
// or of the system error fits.
QString problemStep(Problem problem, SourceFile source);

} // namespace velmora
