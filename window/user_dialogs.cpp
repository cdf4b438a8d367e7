#include "window/user_dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "window/comparison_dialog.h"
#include "window/dialog_titles.h"
#include "window/local_path.h"

namespace velmora {

namespace {

// One entry that shows every file ("*.*" would hide names without a dot here).
const char* const kFilter = "All (*)";
const char* const kHexFilters = "HEX (*.hex *.HEX *.txt *.TXT);;All (*)";
const char* const kFirmwareCopyTitle = "Запись файла прошивки";
const char* const kSheetSaveTitle = "Сохранение листа настроек";
const char* const kPdfFilter = "PDF (*.pdf)";
// Qt's own file dialogs, not the desktop's: those speak the system locale's
// language, Qt's speak Russian with its translation loaded.
constexpr bool kQtDialogs = true;
constexpr QFileDialog::Options kQtDialogOptions = QFileDialog::DontUseNativeDialog;

// File names and file text are shown as they are, never as rich text.
QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Qt's dialogs read a name whose bytes are not UTF-8 with U+FFFD: they are
// shown the offered path so, and the offered path itself is taken back when
// the user keeps it. The dialog looked for the shown name, not the file's
// own, so it has not asked before replacing that file: that is asked here.
QString offeredOrChosen(QWidget* parent, const QString& title, const QString& offered, const QString& chosen)
{
    if (chosen.isEmpty() || offered == shownPath(offered) || chosen != shownPath(offered))
        return chosen;
    if (pathExists(offered) &&
        showMessage(parent, QMessageBox::Warning, title,
                    QStringLiteral("%1 уже существует.\nХотите заменить его?").arg(QDir::toNativeSeparators(chosen)),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return QString();
    return offered;
}

} // namespace

QString QtUserDialogs::askSaveFileName(QWidget* parent, const QString& proposed)
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(parent, QString::fromUtf8(kSaveTitle));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
        saveDialog_->setNameFilter(QString::fromUtf8(kFilter));
        saveDialog_->setOption(QFileDialog::ReadOnly, false);
        saveDialog_->setDefaultSuffix(QString()); // a name without an extension stays as typed
        saveDialog_->setOption(QFileDialog::DontUseNativeDialog, kQtDialogs);
    }
    // Always the proposed folder and name, whatever was typed before.
    const QFileInfo place(shownPath(proposed));
    saveDialog_->setDirectory(place.absolutePath());
    saveDialog_->selectFile(place.fileName());
    if (saveDialog_->exec() != QDialog::Accepted)
        return QString();
    const QStringList files = saveDialog_->selectedFiles();
    return files.isEmpty() ? QString()
                           : offeredOrChosen(parent, QString::fromUtf8(kSaveTitle), proposed, files.first());
}

QString QtUserDialogs::askOpenHexFileName(QWidget* parent, const QString& title, const QString& folder)
{
    return QFileDialog::getOpenFileName(parent, title, shownPath(folder), QString::fromUtf8(kHexFilters), nullptr,
                                        kQtDialogOptions);
}

QString QtUserDialogs::askFirmwareCopyName(QWidget* parent, const QString& suggested)
{
    // The dialog asks before an existing file is replaced.
    const QString chosen =
        QFileDialog::getSaveFileName(parent, QString::fromUtf8(kFirmwareCopyTitle), shownPath(suggested),
                                     QString::fromUtf8(kHexFilters), nullptr, kQtDialogOptions);
    return offeredOrChosen(parent, QString::fromUtf8(kFirmwareCopyTitle), suggested, chosen);
}

void QtUserDialogs::showInformation(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void QtUserDialogs::showWarning(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

bool QtUserDialogs::askToContinue(QWidget* parent, const QString& title, const QString& text)
{
    return showMessage(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtUserDialogs::askToReplace(QWidget* parent, const QString& title, const QString& text)
{
    return showMessage(parent, QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No) == QMessageBox::Yes;
}

UserDialogs::UnsavedChanges QtUserDialogs::askToSaveChanges(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedChanges::Save;
    case QMessageBox::Discard:
        return UnsavedChanges::Discard;
    default:
        return UnsavedChanges::Cancel;
    }
}

std::optional<SheetDetails> QtUserDialogs::askSheetDetails(QWidget* parent, const SheetDetails& offered)
{
    SheetDetailsDialog dialog(offered, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.details();
}

QString QtUserDialogs::askSheetFileName(QWidget* parent, const QString& proposed)
{
    QFileDialog dialog(parent, QString::fromUtf8(kSheetSaveTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave); // asks before an existing file is replaced
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromUtf8(kPdfFilter));
    dialog.setDefaultSuffix(QStringLiteral("pdf")); // a name typed without it gets it
    dialog.setOption(QFileDialog::DontUseNativeDialog, kQtDialogs);
    const QFileInfo place(shownPath(proposed));
    dialog.setDirectory(place.absolutePath());
    dialog.selectFile(place.fileName());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString()
                           : offeredOrChosen(parent, QString::fromUtf8(kSheetSaveTitle), proposed, files.first());
}

void QtUserDialogs::showComparison(QWidget* parent, const SettingsComparisonView& comparison)
{
    ComparisonDialog dialog(comparison, parent);
    dialog.exec();
}

} // namespace velmora
