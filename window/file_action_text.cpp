#include "window/file_action_text.h"

#include <QStringList>

#include "jobs/site_preparation.h"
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

std::optional<QString> otherVariantRefusal(const QString& firmware, FirmwareVariant siteVariant)
{
    const std::optional<FirmwareVariant> named = variantOfFileName(enginePath(firmware));
    if (!named || *named == siteVariant)
        return std::nullopt;
    PreparationError error;
    error.kind = PreparationError::Kind::NameOfOtherVariant;
    error.variant = siteVariant;
    error.otherVariant = named;
    error.firmwarePath = enginePath(firmware);
    return QStringLiteral("Файл прошивки не записан.\n\n") + preparationErrorText(error);
}

} // namespace velmora
