#include "window/firmware_refusal_text.h"

#include <QStringList>

#include "window/file_error_text.h"
#include "window/local_path.h"

namespace velmora {

QString firmwareWriteOffer()
{
    return QStringLiteral("Записать в файл прошивки…");
}

bool holdsProgram(const FileError& refusal)
{
    return refusal.details.programMemory;
}

QString firmwareRefusalText(const FileError& refusal, FirmwareReplacement replacement)
{
    const bool lines = replacement == FirmwareReplacement::SettingsLines;
    const bool program = holdsProgram(refusal);
    QStringList text{QStringLiteral("Файл не записан:"), fullPath(refusal.path), QString(),
                     QStringLiteral("Причина: ") + reasonText(refusal) + QLatin1Char('.')};
    text << (lines ? QStringLiteral("HEX-код настроек (18 строк) заменил бы этот файл целиком")
                   : QStringLiteral("Лист настроек (PDF) заменил бы этот файл целиком")) +
                (program ? QStringLiteral(", и прошивка была бы потеряна.")
                         : QStringLiteral(", и его данные были бы потеряны."));
    text << QString();
    if (program)
        text << QStringLiteral(
                    "Чтобы записать настройки в прошивку из этого файла, нажмите «%1»: будет сохранена "
                    "её копия с текущими настройками в области EEPROM.")
                    .arg(firmwareWriteOffer());
    text << (lines ? QStringLiteral("Чтобы сохранить HEX-код, выберите другое имя файла.")
                   : QStringLiteral("Чтобы сохранить лист настроек, выберите другое имя файла."));
    text << QString() << QStringLiteral("Файл на диске не изменён.");
    return text.join(QLatin1Char('\n'));
}

} // namespace velmora
