#include "window/prepare_action.h"

#include <QStringList>

#include "jobs/site_preparation.h"
#include "settings/fingerprint.h"
#include "window/file_actions.h"
#include "window/file_error_text.h"
#include "window/firmware_choice.h"
#include "window/local_path.h"
#include "window/preparation_error_text.h"
#include "window/site_session.h"
#include "window/user_dialogs.h"
#include "window/window_settings.h"

namespace velmora {

namespace {

const char* const kTitle = "Подготовка объекта";
const char* const kChooseFirmware = "Выбрать файл прошивки…";
// The folder the delivered firmware was last chosen in (QSettings).
const char* const kFirmwareFolderKey = "firmwareFolder";

QString nameOf(const std::string& path)
{
    return shownPath(fileNameOf(pathFromEngine(path)));
}

} // namespace

PrepareAction::PrepareAction(const Units& units)
    : window_(units.window), files_(*units.files), site_(*units.site), saveSite_(units.saveSite)
{
}

std::optional<std::string> PrepareAction::askFirmware(const QString& title)
{
    const QString key = QString::fromUtf8(kFirmwareFolderKey);
    // Which file is wanted: the maker names each variant's firmware.
    const FirmwareVariantInfo& variant = variantInfo(site_.details().variant);
    const QString chosen = askFirmwareSource(
        files_.dialogs(), window_, title, windowSettings().value(key).toString(),
        QStringLiteral("Выберите файл прошивки для варианта %1 (%2.hex)")
            .arg(variantName(variant.variant),
                 QString::fromUtf8(variant.fileStem.data(), static_cast<int>(variant.fileStem.size()))));
    if (chosen.isEmpty())
        return std::nullopt;
    windowSettings().setValue(key, folderOf(chosen));
    return enginePath(chosen);
}

void PrepareAction::run()
{
    const QString title = QString::fromUtf8(kTitle);
    if (files_.refuseInvalidPhones(title, QStringLiteral("Объект не подготовлен: в списке есть неверные номера.")))
        return;
    if (!files_.confirmDespiteWarnings(title, QStringLiteral("Подготовить объект всё равно?")))
        return;
    // What is prepared is the site's record: the window's changes go into it first.
    if ((!site_.hasFolder() || files_.hasUnsavedChanges()) && !saveSite_())
        return;
    const std::string folder = site_.reading()->folder;
    PreparationRequest request{.site = folder, .root = enginePath(folderOf(site_.folder())), .firmware = {}};
    for (;;) {
        std::variant<Preparation, PreparationError> result = prepareSite(request, files_.fonts());
        if (const Preparation* done = std::get_if<Preparation>(&result)) {
            succeed(*done);
            return;
        }
        const PreparationError& error = std::get<PreparationError>(result);
        if (!anotherFirmwareMends(error)) {
            files_.dialogs().showWarning(window_, title, preparationErrorText(error));
            return;
        }
        // None remembered yet: the first site of its variant asks for the file, and says nothing else.
        if (error.kind != PreparationError::Kind::NoFirmware &&
            !files_.dialogs().offerInstead(window_, title, preparationErrorText(error),
                                           QString::fromUtf8(kChooseFirmware)))
            return;
        request.firmware = askFirmware(title);
        if (!request.firmware)
            return;
    }
}

void PrepareAction::succeed(const Preparation& done)
{
    site_.takeReading(done.site);
    files_.markSavedInSite();
    const HistoryEntry* entry = lastPreparation(done.site.record.history);
    QString fingerprint = entry ? QString::fromStdString(entry->fingerprint) : QString();
    if (fingerprint.isEmpty())
        if (const auto crc = fingerprintOf(done.site.record.settings))
            fingerprint = QString::fromStdString(fingerprintText(*crc));
    // Short enough for the window's status bar whole: the files' names are
    // in the site's history and folder.
    const QString message =
        done.firmwareNewlyRemembered
            ? QStringLiteral("Объект подготовлен, отпечаток %1; прошивка запомнена для %2.")
                  .arg(fingerprint, variantName(done.site.record.variant))
            : QStringLiteral("Объект подготовлен: прошивка и лист в его папке, отпечаток %1.").arg(fingerprint);
    files_.showLasting(message);
    // Prepared all the same; the next site of the variant would ask for the file again.
    if (done.notRemembered)
        files_.dialogs().showWarning(
            window_, QString::fromUtf8(kTitle),
            QStringLiteral("Объект подготовлен, но папка объектов не запомнила прошивку %1 для варианта %2: "
                           "для следующего такого объекта её придётся выбрать снова.\n\n%3")
                .arg(nameOf(done.firmwarePath), variantName(done.site.record.variant),
                     done.notRemembered->file
                         ? fileErrorText(*done.notRemembered->file)
                         : QStringLiteral("Файл %1 не записан.").arg(QString::fromUtf8(kFirmwareStoreFileName))));
    for (const FileWarning& warning : done.warnings)
        if (warning.problem == Problem::NoConfigurationWord)
            files_.dialogs().showWarning(
                window_, QString::fromUtf8(kTitle),
                QStringLiteral("Объект подготовлен, но в исходной прошивке %1 нет слова конфигурации "
                               "(адреса 400Eh–400Fh).\nПроверьте, что это полный файл прошивки.")
                    .arg(nameOf(done.firmwarePath)));
}

} // namespace velmora
