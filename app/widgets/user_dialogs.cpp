#include "app/widgets/user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/widgets/dialog_titles.h"

namespace velmora {

namespace {

const char* const kDefaultFileName = "Config_EEPROM_Velmora.txt";
// One entry that shows every file ("*.*" would hide names without a dot here).
const char* const kFilter = "All (*)";
const char* const kHexFilters = "HEX (*.hex *.HEX *.txt *.TXT);;All (*)";
const char* const kFirmwareCopyTitle = "Запись файла прошивки";

} // namespace

QString QtUserDialogs::askSaveFileName(QWidget* parent)
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(parent, QString::fromUtf8(kSaveTitle));
        saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
        saveDialog_->setFileMode(QFileDialog::AnyFile);
        saveDialog_->setNameFilter(QString::fromUtf8(kFilter));
        saveDialog_->setOption(QFileDialog::ReadOnly, false);
        saveDialog_->setDefaultSuffix(QString()); // a name without an extension stays as typed
    }
    // Always the program's folder and the default name, whatever was chosen before.
    saveDialog_->setDirectory(QStringLiteral("."));
    saveDialog_->selectFile(QString::fromUtf8(kDefaultFileName));
    if (saveDialog_->exec() != QDialog::Accepted)
        return QString();
    const QStringList files = saveDialog_->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString QtUserDialogs::askOpenHexFileName(QWidget* parent, const QString& title)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), QString::fromUtf8(kHexFilters));
}

QString QtUserDialogs::askFirmwareCopyName(QWidget* parent, const QString& suggested)
{
    // The dialog asks before an existing file is replaced.
    return QFileDialog::getSaveFileName(parent, QString::fromUtf8(kFirmwareCopyTitle), suggested,
                                        QString::fromUtf8(kHexFilters));
}

void QtUserDialogs::showInformation(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text);
}

void QtUserDialogs::showWarning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text);
}

} // namespace velmora
