#pragma once

#include <QString>

class QDateTime;
class QFileDialog;
class QFileInfo;

namespace velmora {

// Qt's own file dialog, which QFileDialog builds where the platform offers
// no dialog of its own (X11 without a GTK or XDG portal platform theme, the
// offscreen platform). Where it offers one, Qt makes none of these widgets
// (layout() is null, as QFileDialog documents) and nothing here applies.
bool isQtsOwnFileDialog(const QFileDialog& dialog);

// Makes Qt's own dialog Russian where Qt's translation leaves English: Qt's
// file list takes its sizes and dates from the system locale (English under
// the C locale, "77 байты" under a Russian one) and the file types from the
// MIME database, and calls a folder "Folder". Widens its columns for long
// Russian names and sizes the dialog to show them. Does nothing to the
// desktop's dialog.
void setUpQtFileDialog(QFileDialog& dialog);

// Runs the dialog (exec). Qt's own lists, while it runs, the user's Desktop,
// Documents and Downloads folders and the mounted removable drives (a USB
// stick with firmware files) beside its bookmarks; they are not kept among
// the bookmarks Qt saves for its later dialogs.
int runFileDialog(QFileDialog& dialog);

// The texts of Qt's own dialog's Size, Type and Date columns.
QString fileSizeText(qint64 bytes);
QString fileTypeText(const QFileInfo& file);
QString fileDateText(const QDateTime& time);

} // namespace velmora
