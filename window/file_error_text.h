#pragma once

#include <QString>

#include <string>

#include "files/file_error.h"

namespace velmora {

// Which file the window was reading when a problem came up: the next step
// differs (a settings file can be any HEX file that holds settings, a
// firmware should be taken afresh as it was delivered).
enum class SourceFile { Settings, Firmware };

// The file as the user should see it: with its full folder, never relative,
// with the system's own separators (C:\Users\... on Windows) and U+FFFD for
// each byte of its name that is not UTF-8 (see local_path.h).
QString fullPath(const QString& path);
QString fullPath(const std::string& path);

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
