#pragma once

#include <QString>

#include "files/file_error.h"
#include "window/file_problem_text.h"

namespace velmora {

// The system's error `error` (an errno value) in Russian; `english` (the
// system's own words) for an error the table does not know.
QString systemErrorText(int error, const QString& english);

// Why it failed, in Russian where the window has the words for it: system
// errors from their table, the file's own problems by their kind (with the
// line or EEPROM offset); otherwise the system's own words.
QString reasonText(const FileError& error);

// What the user can do about it, one sentence; empty when there is nothing to do.
QString nextStepText(const FileError& error, SourceFile source);

// A file problem for a message box: the file with its full folder, what went
// wrong, the reason and, where there is one, the next step.
QString fileErrorText(const FileError& error, SourceFile source = SourceFile::Settings);

} // namespace velmora
