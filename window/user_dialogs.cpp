#include "window/user_dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "settings/site_line.h"
#include "window/check_result_dialog.h"
#include "window/comparison_dialog.h"
#include "window/dialog_titles.h"
#include "window/local_path.h"
#include "window/new_site_dialog.h"
#include "window/qt_file_dialog.h"
#include "window/site_details_dialog.h"
#include "window/site_register_dialog.h"

namespace velmora {

namespace {

// One entry that shows every file ("*.*" would hide names without a dot here).
const char* const kAllFilesFilter = "Все файлы (*)";
const char* const kHexFilters = "Файлы HEX (*.hex *.HEX *.txt *.TXT);;Все файлы (*)";
const char* const kFirmwareCopyTitle = "Запись файла прошивки";
const char* const kSheetSaveTitle = "Сохранение листа настроек";
const char* const kPdfFilter = "Документы PDF (*.pdf)";
const char* const kTemplateTitle = "Сохранить как шаблон";
const char* const kSitesFolderTitle = "Папка объектов";
const char* const kReadBackTitle = "Выберите файл, считанный программатором";
const char* const kExportTitle = "Экспорт объектов в таблицу";
const char* const kImportTitle = "Импорт объектов из таблицы";
const char* const kCsvFilter = "Таблицы CSV (*.csv *.CSV);;Все файлы (*)";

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

// Whether to replace an existing file: «Нет» is the default.
bool askToReplaceFile(QWidget* parent, const QString& title, const QString& path)
{
    return showMessage(parent, QMessageBox::Warning, title,
                       QStringLiteral("%1 уже существует.\nХотите заменить его?")
                           .arg(QDir::toNativeSeparators(shownPath(path))),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// The file dialogs read a name whose bytes are not UTF-8 with U+FFFD: they
// are shown the offered path so, and the offered path itself is taken back
// when the user keeps it. The dialog looked for the shown name, not the
// file's own, so it has not asked before replacing that file: that is asked
// here.
QString offeredOrChosen(QWidget* parent, const QString& title, const QString& offered, const QString& chosen)
{
    if (chosen.isEmpty() || offered == shownPath(offered) || chosen != shownPath(offered))
        return chosen;
    if (pathExists(offered) && !askToReplaceFile(parent, title, offered))
        return QString();
    return offered;
}

// A sheet's name typed without an extension gets ".pdf". Added here, not by
// the dialog (setDefaultSuffix): the GTK and portal dialogs add none, Qt
// adds it after such a dialog has looked for the name as typed, and so the
// file under the whole name is asked about here.
QString withPdfExtension(QWidget* parent, const QString& title, const QString& path)
{
    // A site such as «ул. Ленина» puts a dot in a name that still has no suffix.
    if (path.isEmpty() || fileNameOf(path).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return path;
    const QString whole = path + QStringLiteral(".pdf");
    if (pathExists(whole) && !askToReplaceFile(parent, title, whole))
        return QString();
    return whole;
}

// Every file dialog of the window is made here, and the choice is Qt's: it
// shows the desktop's own dialog wherever the platform offers one
// (QPlatformTheme::usePlatformNativeDialog): on Windows always, on Linux
// through the GTK or XDG portal platform theme. That one lists the user's
// places, recent files and drives and speaks the system's language.
// Elsewhere (X11 without such a theme, the tests' offscreen platform) Qt
// builds its own, made Russian by setUpQtFileDialog. Either one asks
// before replacing the file it was given; the questions of our own come
// after it returns.
void prepareFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const QString& filters)
{
    setUpQtFileDialog(dialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(filters);
}

// The folder to open and the name to show, from a full path.
void offerPath(QFileDialog& dialog, const QString& path)
{
    const QFileInfo place(shownPath(path));
    dialog.setDirectory(place.absolutePath());
    dialog.selectFile(place.fileName());
}

// The file the user chose; empty when the user cancels.
QString chosenFile(QFileDialog& dialog)
{
    if (runFileDialog(dialog) != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

QString QtUserDialogs::askSaveFileName(QWidget* parent, const QString& proposed)
{
    if (!saveDialog_) {
        saveDialog_ = new QFileDialog(parent, QString::fromUtf8(kSaveTitle));
        prepareFileDialog(*saveDialog_, QFileDialog::AcceptSave, QString::fromUtf8(kAllFilesFilter));
        saveDialog_->setOption(QFileDialog::ReadOnly, false);
        saveDialog_->setDefaultSuffix(QString()); // a name without an extension stays as typed
    }
    // Always the proposed folder and name, whatever was typed before.
    offerPath(*saveDialog_, proposed);
    return offeredOrChosen(parent, QString::fromUtf8(kSaveTitle), proposed, chosenFile(*saveDialog_));
}

QString QtUserDialogs::askOpenHexFileName(QWidget* parent, const QString& title, const QString& folder)
{
    QFileDialog dialog(parent, title);
    prepareFileDialog(dialog, QFileDialog::AcceptOpen, QString::fromUtf8(kHexFilters));
    if (!folder.isEmpty()) // else the folder Qt's dialogs last showed, or the current one
        dialog.setDirectory(shownPath(folder));
    return chosenFile(dialog);
}

QString QtUserDialogs::askFirmwareCopyName(QWidget* parent, const QString& suggested)
{
    const QString title = QString::fromUtf8(kFirmwareCopyTitle);
    QFileDialog dialog(parent, title);
    prepareFileDialog(dialog, QFileDialog::AcceptSave, QString::fromUtf8(kHexFilters));
    offerPath(dialog, suggested);
    return offeredOrChosen(parent, title, suggested, chosenFile(dialog));
}

void QtUserDialogs::showInformation(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void QtUserDialogs::showWarning(QWidget* parent, const QString& title, const QString& text)
{
    showMessage(parent, QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

bool QtUserDialogs::offerInstead(QWidget* parent, const QString& title, const QString& text, const QString& offer)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    const QAbstractButton* instead = box.addButton(offer, QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == instead;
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
    const QString title = QString::fromUtf8(kSheetSaveTitle);
    QFileDialog dialog(parent, title);
    prepareFileDialog(dialog, QFileDialog::AcceptSave, QString::fromUtf8(kPdfFilter));
    offerPath(dialog, proposed);
    return withPdfExtension(parent, title, offeredOrChosen(parent, title, proposed, chosenFile(dialog)));
}

void QtUserDialogs::showComparison(QWidget* parent, const SettingsComparisonView& comparison)
{
    ComparisonDialog dialog(comparison, parent);
    dialog.exec();
}

std::optional<SiteDetails> QtUserDialogs::askSiteDetails(QWidget* parent, const QString& title,
                                                         const SiteDetails& offered,
                                                         const std::array<QString, kPhoneCount>& phones,
                                                         const SiteHistory& history)
{
    SiteDetailsDialog dialog(title, offered, phones, parent, history);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.details();
}

std::optional<RegisterChoice> QtUserDialogs::askSiteFromRegister(QWidget* parent, const QString& root,
                                                                 const QStringList& recent)
{
    SiteRegisterDialog dialog(root, recent, parent);
    dialog.setDialogs(this); // «Экспорт…» and «Импорт…» ask through these
    dialog.exec();
    return dialog.choice();
}

std::optional<NewSiteStart> QtUserDialogs::askNewSiteStart(QWidget* parent, const QStringList& templates)
{
    NewSiteDialog dialog(templates, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.start();
}

QString QtUserDialogs::askTemplateName(QWidget* parent, const QString& offered)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8(kTemplateTitle));
    dialog.setLabelText(QStringLiteral("Название шаблона:"));
    dialog.setTextValue(offered);
    dialog.setOkButtonText(QStringLiteral("Сохранить"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    // Room for a name as long as a site's; the dialog sizes itself around its field.
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMinimumWidth(field->fontMetrics().averageCharWidth() * 60);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return QString::fromStdString(trimmedSite(dialog.textValue().toStdString()));
}

QString QtUserDialogs::askSitesFolder(QWidget* parent, const QString& current)
{
    QFileDialog dialog(parent, QString::fromUtf8(kSitesFolderTitle));
    setUpQtFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!current.isEmpty())
        dialog.setDirectory(shownPath(current));
    return chosenFile(dialog);
}

ChangedRecordAnswer QtUserDialogs::askAboutChangedRecord(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    const QAbstractButton* overwrite = box.addButton(QStringLiteral("Записать мою версию"), QMessageBox::AcceptRole);
    const QAbstractButton* reload = box.addButton(QStringLiteral("Взять версию с диска"), QMessageBox::DestructiveRole);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return ChangedRecordAnswer::Overwrite;
    if (box.clickedButton() == reload)
        return ChangedRecordAnswer::Reload;
    return ChangedRecordAnswer::Cancel;
}

QString QtUserDialogs::askReadBackFile(QWidget* parent, const QString& proposed)
{
    QFileDialog dialog(parent, QString::fromUtf8(kReadBackTitle));
    prepareFileDialog(dialog, QFileDialog::AcceptOpen, QString::fromUtf8(kHexFilters));
    if (QFileInfo(shownPath(proposed)).isDir())
        dialog.setDirectory(shownPath(proposed));
    else if (!proposed.isEmpty())
        offerPath(dialog, proposed);
    return chosenFile(dialog);
}

void QtUserDialogs::showCheckResult(QWidget* parent, const CheckResultView& result)
{
    CheckResultDialog dialog(result, parent);
    dialog.exec();
}

QString QtUserDialogs::askCsvSaveName(QWidget* parent, const QString& proposed)
{
    const QString title = QString::fromUtf8(kExportTitle);
    QFileDialog dialog(parent, title);
    prepareFileDialog(dialog, QFileDialog::AcceptSave, QString::fromUtf8(kCsvFilter));
    offerPath(dialog, proposed);
    const QString chosen = offeredOrChosen(parent, title, proposed, chosenFile(dialog));
    // A name typed without an extension gets ".csv", asked about as the sheet's ".pdf" is.
    if (chosen.isEmpty() || fileNameOf(chosen).endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return chosen;
    const QString whole = chosen + QStringLiteral(".csv");
    if (pathExists(whole) && !askToReplaceFile(parent, title, whole))
        return QString();
    return whole;
}

QString QtUserDialogs::askCsvOpenName(QWidget* parent, const QString& folder)
{
    QFileDialog dialog(parent, QString::fromUtf8(kImportTitle));
    prepareFileDialog(dialog, QFileDialog::AcceptOpen, QString::fromUtf8(kCsvFilter));
    if (!folder.isEmpty())
        dialog.setDirectory(shownPath(folder));
    return chosenFile(dialog);
}

} // namespace velmora
