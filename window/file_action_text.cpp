#include "window/file_action_text.h"

#include <QStringList>

#include "files/file_sha256.h"
#include "jobs/site_preparation.h"
#include "sites/firmware_store.h"
#include "window/file_error_text.h"
#include "window/local_path.h"
#include "window/preparation_error_text.h"

namespace velmora {

QString eepromFormNote(EepromForm form)
{
    switch (form) {
    case EepromForm::ReadBackBytes:
        return QStringLiteral(" — копия EEPROM, считанная программатором (128 байт по адресам 0000h–007Fh)");
    case EepromForm::ReadBackWords:
        return QStringLiteral(
            " — копия EEPROM, считанная программатором (128 байт по адресам 0000h–00FFh, за каждым старший байт)");
    case EepromForm::FirmwareArea:
        break;
    }
    return QString();
}

QString writeFailureText(const FileError& error)
{
    QStringList text{QStringLiteral("Не удалось записать файл:"), fullPath(error.path), QString(),
                     QStringLiteral("Причина: ") + reasonText(error)};
    if (const QString step = nextStepText(error, SourceFile::Settings); !step.isEmpty())
        text << step;
    text << QString() << QStringLiteral("Файл на диске не изменён.");
    return text.join(QLatin1Char('\n'));
}

std::optional<QString> otherVariantRefusal(const QString& firmware, FirmwareVariant siteVariant,
                                           const QString& sitesFolder)
{
    PreparationError error;
    error.variant = siteVariant;
    error.firmwarePath = enginePath(firmware);
    if (const std::optional<FirmwareVariant> named = variantOfFileName(error.firmwarePath);
        named && *named != siteVariant) {
        error.kind = PreparationError::Kind::NameOfOtherVariant;
        error.otherVariant = named;
    } else {
        // A store that cannot be read names no other variant; preparing says why.
        const auto store = readFirmwareStore(enginePath(sitesFolder));
        const FileSha256 sha = fileSha256(error.firmwarePath);
        const RememberedFirmware* other =
            std::holds_alternative<FirmwareStore>(store) && !sha.error
                ? otherVariantWithSha(std::get<FirmwareStore>(store), siteVariant, sha.digest)
                : nullptr;
        if (!other)
            return std::nullopt;
        error.kind = PreparationError::Kind::ShaOfOtherVariant;
        error.otherVariant = other->variant;
        error.otherPath = other->path;
    }
    return QStringLiteral("Файл прошивки не записан.\n\n") + preparationErrorText(error);
}

} // namespace velmora
