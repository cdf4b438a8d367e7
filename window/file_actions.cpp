#include "window/file_actions.h"

#include <QStatusBar>

#include "files/atomic_file.h"
#include "files/file_sha256.h"
#include "files/firmware_guard.h"
#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/eeprom_output.h"
#include "hex/hex_line_list.h"
#include "settings/phone_check.h"
#include "settings/site_line.h"
#include "sheet/settings_sheet.h"
#include "sheet/sheet_pdf.h"
#include "window/channel_panel.h"
#include "window/comparison_dialog.h"
#include "window/dialog_titles.h"
#include "window/file_action_text.h"
#include "window/file_error_text.h"
#include "window/file_names.h"
#include "window/firmware_choice.h"
#include "window/firmware_refusal_text.h"
#include "window/local_path.h"
#include "window/phone_panel.h"
#include "window/phone_problem_text.h"
#include "window/phone_warning_text.h"
#include "window/sheet_history.h"
#include "window/sheet_messages.h"
#include "window/site_session.h"
#include "window/user_dialogs.h"

#include <algorithm>
#include <string>

namespace velmora {

namespace {

const char* const kLoadTitle = "Загрузка настроек из HEX";
const char* const kFirmwareTitle = "Запись в файл прошивки";
// How long the status bar confirms a saved file.
constexpr int kConfirmationMs = 15000;

QString joinLines(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace

FileActions::FileActions(const Units& units)
    : window_(units.window), statusBar_(units.statusBar), channels_(units.channels), phones_(units.phones),
      lines_(*units.lines), dialogs_(std::make_unique<QtUserDialogs>()), site_(*units.site), caption_(units.caption),
      savedSettings_(currentConfiguration())
{
}

// Defined here because the header only declares UserDialogs, and unique_ptr needs the complete
// type to delete it.
FileActions::~FileActions() = default;

void FileActions::setDialogs(std::unique_ptr<UserDialogs> dialogs)
{
    // The former dialogs are destroyed at once. The new ones must not be null, since the actions
    // use the pointer without testing it.
    dialogs_ = std::move(dialogs);
}

// Likely mistakes do not block: they are listed once more and the user decides.
bool FileActions::confirmDespiteWarnings(const QString& title, const QString& question)
{
    const std::vector<PhoneWarning>& warnings = phones_->warnings();
    // Notices alone are marked, not asked about: the defaults carry one.
    if (std::all_of(warnings.begin(), warnings.end(), isNotice))
        return true;
    QStringList text{QStringLiteral("Обратите внимание:")};
    for (const PhoneWarning& warning : warnings)
        text << QStringLiteral("• ") + phoneWarningText(warning);
    text << QString() << question;
    return dialogs_->askToContinue(window_, title, joinLines(text));
}

QString FileActions::startFolder() const
{
    // Before any file has been used this is the process's current folder, written out in full.
    return lastFolder_.isEmpty() ? absolutePath(QStringLiteral(".")) : lastFolder_;
}

void FileActions::rememberFolderOf(const QString& path)
{
    // The path is made absolute first, so the remembered folder does not depend on the current
    // directory later.
    lastFolder_ = folderOf(absolutePath(path));
}

// Lines made from a number that is not 11 digits would put wrong bytes into
// the alarm's EEPROM: refuse before anything is asked or written.
bool FileActions::refuseInvalidPhones(const QString& title, const QString& refusal)
{
    const auto problems = checkPhones(phones_->settings());
    if (problems.empty())
        return false;
    QStringList text{refusal};
    for (const PhoneProblem& problem : problems)
        text << phoneProblemText(problem, phones_->owners());
    text << QString() << phoneRuleText();
    dialogs_->showWarning(window_, title, joinLines(text));
    return true;
}

void FileActions::save()
{
    saveLines();
}

bool FileActions::saveLines()
{
    const QString title = QString::fromUtf8(kSaveTitle);
    if (refuseInvalidPhones(title, QStringLiteral("Файл не записан: в списке есть неверные номера.")))
        return false;
    if (lines_.size() != static_cast<std::size_t>(kFullHexLineCount)) {
        dialogs_->showWarning(window_, title,
                              QStringLiteral("Файл не записан: HEX-код ещё не сформирован. Повторите сохранение."));
        return false;
    }

    if (!confirmDespiteWarnings(title, QStringLiteral("Сохранить файл всё равно?")))
        return false;

    const QString name = saveName_.isEmpty() ? QString::fromUtf8(kDefaultSaveName) : saveName_;
    const QString path = dialogs_->askSaveFileName(window_, pathInFolder(startFolder(), name));
    if (path.isEmpty() || refusedAsFirmware(title, path, FirmwareReplacement::SettingsLines))
        return false;
    if (auto error = writeFileAtomically(enginePath(path), lines_.fileBytes())) {
        dialogs_->showWarning(window_, title, writeFailureText(*error));
        return false;
    }
    rememberFolderOf(path);
    markSaved(path);
    statusBar_->showMessage(QStringLiteral("Файл сохранён: ") + fullPath(path), kConfirmationMs);
    return true;
}

bool FileActions::hasUnsavedChanges() const
{
    const Configuration settings = currentConfiguration();
    if (site_.hasFolder())
        return site_.settingsDifferFromRecord(settings) || site_.detailsChanged();
    return settings != savedSettings_ || site_.detailsChanged();
}

bool FileActions::settleUnsavedChanges(const QString& title)
{
    if (!hasUnsavedChanges())
        return true;
    // A site's changes go into its record; without a site, the settings into a HEX file as before.
    const bool site = site_.isSite() && saveSite_;
    const QString name = site_.name();
    const QString what = !site ? QStringLiteral("Настройки в окне изменены и не сохранены.")
                         : name.isEmpty() ? QStringLiteral("Объект изменён и не сохранён.")
                                          : QStringLiteral("Объект «%1» изменён и не сохранён.").arg(name);
    switch (dialogs_->askToSaveChanges(window_, title, what + QStringLiteral("\n\nСохранить изменения?"))) {
    case UserDialogs::UnsavedChanges::Save:
        return site ? saveSite_() : saveLines();
    case UserDialogs::UnsavedChanges::Discard:
        return true;
    case UserDialogs::UnsavedChanges::Cancel:
        break;
    }
    return false;
}

void FileActions::markSaved(const QString& path)
{
    savedSettings_ = currentConfiguration();
    savedPath_ = path;
    refreshTitle();
}

void FileActions::startOver(const Configuration& settings)
{
    channels_->showSettings(settings.channels);
    phones_->showSettings(settings.phones);
    // One update, the same as after a change typed by the user.
    channels_->Rebuild();
    savedSettings_ = currentConfiguration();
    savedPath_.clear();
    saveName_.clear();
    refreshTitle();
}

void FileActions::markSavedInSite()
{
    savedSettings_ = currentConfiguration();
    refreshTitle();
}

void FileActions::refreshTitle()
{
    // "Дача[*] — caption", "Config.txt[*] — caption": Qt shows the mark [*]
    // as "*" while the settings are not saved. The site names the window
    // once it has a name; a file only while there is none.
    QString name = site_.name();
    if (name.isEmpty() && !savedPath_.isEmpty())
        name = shownPath(fileNameOf(savedPath_));
    window_->setWindowTitle(name.isEmpty() ? caption_ + QStringLiteral("[*]")
                                           : name + QStringLiteral("[*] — ") + caption_);
    const bool changed = hasUnsavedChanges();
    window_->setWindowModified(changed);
    if (changed && !lasting_.isEmpty()) {
        if (statusBar_->currentMessage() == lasting_)
            statusBar_->clearMessage();
        lasting_.clear();
    }
}

void FileActions::showLasting(const QString& message)
{
    lasting_ = message;
    statusBar_->showMessage(message);
}

void FileActions::loadSettings()
{
    const QString path = dialogs_->askOpenHexFileName(window_, QString::fromUtf8(kLoadTitle), lastFolder_);
    if (!path.isEmpty())
        loadSettingsFrom(path);
}

void FileActions::loadSettingsFrom(const QString& file)
{
    const QString path = absolutePath(file);
    const std::optional<SettingsFileReading> reading =
        readSettingsOrRefuse(path, QString::fromUtf8(kLoadTitle), QStringLiteral("Настройки не загружены."));
    if (!reading || !settleUnsavedChanges(QString::fromUtf8(kLoadTitle)))
        return;
    channels_->showSettings(reading->configuration.channels);
    phones_->showSettings(reading->configuration.phones);
    // One update, the same as after a change typed by the user.
    channels_->Rebuild();
    rememberFolderOf(path);
    rememberVariantOf(path);
    markSaved(path);
    statusBar_->showMessage(QStringLiteral("Настройки загружены: ") + fullPath(path) + eepromFormNote(reading->form),
                            kConfirmationMs);
    // Saving offers a name next to the file (a saved configuration's own name).
    saveName_ = nameWithoutExtension(path) + QStringLiteral(".txt");
}

bool FileActions::refusedAsFirmware(const QString& title, const QString& path, FirmwareReplacement replacement)
{
    const std::optional<FileError> refusal = firmwareReplacementRefusal(enginePath(path));
    if (!refusal)
        return false;
    const QString text = firmwareRefusalText(*refusal, replacement);
    if (!holdsProgram(*refusal))
        dialogs_->showWarning(window_, title, text);
    else if (dialogs_->offerInstead(window_, title, text, firmwareWriteOffer()))
        // The lines' save has listed the warnings already; a sheet lists none.
        writeFirmwareFrom(path, replacement == FirmwareReplacement::SettingsLines);
    return true;
}

void FileActions::writeFirmware()
{
    writeFirmwareFrom(QString(), false);
}

void FileActions::writeFirmwareFrom(const QString& delivered, bool warningsAsked)
{
    const QString title = QString::fromUtf8(kFirmwareTitle);
    if (refuseInvalidPhones(title, QStringLiteral("Файл прошивки не записан: в списке есть неверные номера.")))
        return;
    if (!warningsAsked && !confirmDespiteWarnings(title, QStringLiteral("Записать файл прошивки всё равно?")))
        return;
    // Checked as soon as it is chosen: a wrong file is refused before the copy is named.
    const QString firmware =
        delivered.isEmpty() ? askFirmwareSource(*dialogs_, window_, title, lastFolder_) : delivered;
    if (firmware.isEmpty())
        return;
    // A saved site's variant is the installer's word, not the file name's.
    if (const auto refusal = site_.hasFolder()
                                 ? otherVariantRefusal(firmware, site_.details().variant, folderOf(site_.folder()))
                                 : std::nullopt) {
        dialogs_->showWarning(window_, title, *refusal);
        return;
    }
    // A new name beside the delivered file, never that file itself.
    QString offered = offeredFirmwareCopy(firmware, site_.name());
    QString output;
    FirmwarePatchResult result;
    // A target that cannot be written is asked for again, the delivered file kept.
    do {
        output = dialogs_->askFirmwareCopyName(window_, offered);
        if (output.isEmpty())
            return;
        if (!mayWriteCopyTo(*dialogs_, window_, title, firmware, output))
            return;
        result = patchFirmwareFile(enginePath(firmware), enginePath(output), currentConfiguration());
        if (result.error)
            dialogs_->showWarning(window_, title,
                                  joinLines({QStringLiteral("Файл прошивки не записан."), QString(),
                                             fileErrorText(*result.error, SourceFile::Firmware), QString(),
                                             QStringLiteral("Файл на диске не изменён.")}));
        offered = output;
    } while (result.error && isTargetProblem(*result.error));
    if (result.error)
        return;
    rememberFolderOf(output);
    rememberVariantOf(output);
    rememberVariantOf(firmware); // the delivered file's name first
    const bool siteLearnt = recordDeliveredFirmware(firmware);
    markSaved(output);
    QStringList lines{QStringLiteral("Файл прошивки записан и проверен:"), fullPath(output), QString(),
                      QStringLiteral("Его область EEPROM содержит текущие настройки, "
                                     "остальное содержимое взято из файла:"),
                      fullPath(firmware)};
    for (const FileWarning& warning : result.warnings)
        if (warning.problem == Problem::NoConfigurationWord)
            lines << QString()
                  << QStringLiteral(
                         "Внимание: в файле нет слова конфигурации (адреса 400Eh–400Fh). "
                         "Проверьте, что это полный файл прошивки.");
    // The title's mark would say the site changed without saying why.
    if (siteLearnt)
        lines << QString()
              << QStringLiteral(
                     "Объект запомнил исходный файл прошивки %1. Сохраните объект (Ctrl+Shift+S), "
                     "чтобы это осталось в его записи.")
                     .arg(shownPath(fileNameOf(firmware)));
    dialogs_->showInformation(window_, title, joinLines(lines));
}

std::optional<SheetDetails> FileActions::askSheetDetails(const QString& title)
{
    SheetDetails details{site_.name(), site_.details().variant};
    for (;;) {
        std::optional<SheetDetails> answer = dialogs_->askSheetDetails(window_, details);
        if (!answer)
            return std::nullopt;
        // Trimmed by the tool's rule, so both print the same site line.
        answer->site = QString::fromStdString(trimmedSite(answer->site.toStdString()));
        const SiteCheck check = checkSite(answer->site.toStdString());
        if (check.problem == SiteProblem::None)
            return answer;
        // Asked again with the text as it was, to be corrected.
        details = *answer;
        dialogs_->showWarning(window_, title, siteProblemText(check.problem, check.code));
    }
}

void FileActions::rememberVariantOf(const QString& path)
{
    if (const std::optional<FirmwareVariant> named = variantOfFileName(path.toStdString()))
        site_.setVariant(*named);
}

bool FileActions::recordDeliveredFirmware(const QString& firmware)
{
    // Read again whole: the copy was checked against it, and the site is to know it by its bytes.
    const FileSha256 sha = fileSha256(enginePath(firmware));
    if (sha.error)
        return false;
    const DeliveredFirmware delivered{shownPath(fileNameOf(firmware)).toStdString(), sha.digest};
    if (site_.firmware() == delivered)
        return false;
    site_.setFirmware(delivered);
    return site_.hasFolder(); // a new site's firmware follows the files, as without a site
}

void FileActions::saveSheet()
{
    const QString title = QString::fromUtf8(kSheetTitle);
    if (refuseInvalidPhones(title, QStringLiteral("Лист настроек не составлен: в списке есть неверные номера.")))
        return;
    const std::optional<SheetDetails> details = askSheetDetails(title);
    if (!details)
        return;
    // The sheet's site line is the site's name.
    site_.setName(details->site);
    site_.setVariant(details->variant);

    // Made before a file is asked for: a sheet that cannot be made is not saved anywhere.
    const Configuration configuration = currentConfiguration();
    // The site's texts and labels print beside the settings.
    const std::optional<SettingsSheet> sheet =
        makeSettingsSheet(configuration, site_.details().texts, today(), details->variant);
    if (!sheet) { // the numbers and the name were checked above: another of the site's texts
        dialogs_->showWarning(window_, title,
                              QStringLiteral("Лист настроек не составлен: сведения об объекте не подходят для листа. "
                                             "Исправьте их в окне «Объект…» (F2)."));
        return;
    }
    const SheetPdf pdf = sheetPdf(*sheet, sheetFonts_);
    if (pdf.error) {
        dialogs_->showWarning(window_, title, sheetPdfErrorText(*pdf.error));
        return;
    }

    const QString path =
        dialogs_->askSheetFileName(window_, pathInFolder(startFolder(), offeredSheetName(details->site)));
    if (path.isEmpty() || refusedAsFirmware(title, path, FirmwareReplacement::Sheet))
        return;
    if (auto error = writeFileAtomically(enginePath(path), pdf.bytes)) {
        dialogs_->showWarning(window_, title, writeFailureText(*error));
        return;
    }
    // A PDF cannot be loaded back: the settings stay unsaved, the title as it was.
    rememberFolderOf(path);
    statusBar_->showMessage(QStringLiteral("Лист настроек сохранён: ") + fullPath(path), kConfirmationMs);
    if (const QString problem = recordSheetInHistory(site_, path, pdf.bytes, configuration); !problem.isEmpty())
        dialogs_->showWarning(window_, title,
                              QStringLiteral("Лист настроек сохранён, но в историю объекта не внесён.\n\n") + problem);
}

Configuration FileActions::currentConfiguration() const
{
    // Reads both panels anew on each call. The order must match the members of Configuration,
    // channels first and phones second.
    return {channels_->settings(), phones_->settings()};
}

std::optional<SettingsFileReading> FileActions::readSettingsOrRefuse(const QString& path, const QString& title,
                                                                     const QString& headline)
{
    // An error ends in a message and no value, so callers test only the optional. The headline
    // says which action failed; the rest of the text is the same for loading and comparing.
    SettingsFileReading reading = readSettingsFile(enginePath(path));
    if (!reading.error)
        return reading;
    dialogs_->showWarning(window_, title,
                          joinLines({headline, QString(), fileErrorText(*reading.error), QString(),
                                     QStringLiteral("Поля окна не изменены.")}));
    return std::nullopt;
}

void FileActions::compareWithFile()
{
    const QString title = QString::fromUtf8(kComparisonTitle);
    const QString chosen = dialogs_->askOpenHexFileName(window_, title, lastFolder_);
    if (chosen.isEmpty())
        return;
    const QString path = absolutePath(chosen);
    const std::optional<SettingsFileReading> reading =
        readSettingsOrRefuse(path, title, QStringLiteral("Сравнение не выполнено."));
    if (!reading)
        return;
    rememberFolderOf(path);
    dialogs_->showComparison(window_,
                             settingsComparison(fullPath(path) + eepromFormNote(reading->form), currentConfiguration(),
                                                reading->configuration, &site_.details().texts));
}

} // namespace velmora
