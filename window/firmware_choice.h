#pragma once

#include <QString>

#include "files/file_error.h"

class QWidget;

namespace velmora {

class UserDialogs;

// Asks for the delivered firmware file, starting in `folder`, until one that
// can be patched is chosen: a file that cannot (a settings file, a text that
// is not Intel HEX, an EEPROM read-back) is refused with its reason as soon
// as it is chosen, before the copy is named, and the question comes again.
// Empty when the user cancels.
// `dialogTitle`, when given, is the file dialog's own («Выберите файл прошивки для варианта 5+2»).
QString askFirmwareSource(UserDialogs& dialogs, QWidget* parent, const QString& title, const QString& folder,
                          const QString& dialogTitle = QString());

// Whether the copy may be written to `output`: when it is the delivered file
// itself (or a link to it), only once the user agreed to replace that, asked
// with «Нет» as the default.
bool mayWriteCopyTo(UserDialogs& dialogs, QWidget* parent, const QString& title, const QString& firmware,
                    const QString& output);

// Whether a failed firmware write is its target's: the copy could not be
// made, written, checked or put in place there, or the file there may not be
// replaced. Another folder or name may then do; the delivered file and the
// settings are not at fault.
bool isTargetProblem(const FileError& error);

} // namespace velmora
