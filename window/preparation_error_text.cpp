#include "window/preparation_error_text.h"

#include <QStringList>

#include "window/file_error_text.h"
#include "window/local_path.h"
#include "window/record_problem_text.h"
#include "window/sheet_messages.h"

namespace velmora {

namespace {

const char* const kNotPrepared = "Объект не подготовлен.";

QString lines(const QStringList& parts)
{
    return parts.join(QLatin1Char('\n'));
}

QString nameOf(const std::string& path)
{
    return shownPath(fileNameOf(pathFromEngine(path)));
}

// What to do when the firmware is not the site's variant's.
QString chooseStep(FirmwareVariant variant)
{
    return QStringLiteral("Выберите прошивку для варианта %1 или исправьте вариант объекта в окне «Объект…» (F2).")
        .arg(variantName(variant));
}

QString fileText(const std::optional<FileError>& file, SourceFile source)
{
    return file ? fileErrorText(*file, source) : QStringLiteral("Причина: неизвестная ошибка.");
}

} // namespace

QString variantName(FirmwareVariant variant)
{
    const std::string_view name = variantInfo(variant).name;
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

bool anotherFirmwareMends(const PreparationError& error)
{
    switch (error.kind) {
    case PreparationError::Kind::NoFirmware:
    case PreparationError::Kind::FirmwareMissing:
    case PreparationError::Kind::FirmwareChanged:
    case PreparationError::Kind::NameOfOtherVariant:
    case PreparationError::Kind::ShaOfOtherVariant:
        return true;
    default:
        return false;
    }
}

QString preparationErrorText(const PreparationError& error)
{
    const QString variant = variantName(error.variant);
    const QString other = error.otherVariant ? variantName(*error.otherVariant) : QStringLiteral("?");
    const QString notPrepared = QString::fromUtf8(kNotPrepared);
    switch (error.kind) {
    case PreparationError::Kind::Site:
        return lines({notPrepared, QString(),
                      error.record ? recordErrorText(*error.record) : QStringLiteral("Файл объекта не прочитан.")});
    case PreparationError::Kind::InvalidPhones:
        return QStringLiteral(
            "Объект не подготовлен: в его записи есть неверные номера.\nИсправьте номера в окне и сохраните объект.");
    case PreparationError::Kind::Store:
        return lines({notPrepared, QString(),
                      QStringLiteral("Файл %1 в папке объектов, где запомнены исходные прошивки, не прочитан: %2.")
                          .arg(QString::fromUtf8(kFirmwareStoreFileName),
                               error.record ? recordProblemText(*error.record) : QStringLiteral("он повреждён")),
                      QStringLiteral("Исправьте его в текстовом редакторе или удалите: тогда прошивки будут "
                                     "выбраны и запомнены заново.")});
    case PreparationError::Kind::NoFirmware:
        return QStringLiteral("Исходная прошивка для варианта %1 ещё не выбрана.").arg(variant);
    case PreparationError::Kind::FirmwareMissing:
        return lines({QStringLiteral("Запомненная исходная прошивка для варианта %1 не открывается:").arg(variant),
                      fullPath(error.firmwarePath), QString(),
                      error.file ? QStringLiteral("Причина: ") + reasonText(*error.file) + QLatin1Char('.')
                                 : QStringLiteral("Файла нет на месте."),
                      QString(),
                      QStringLiteral("Выберите файл прошивки для варианта %1: он будет запомнен вместо прежнего.")
                          .arg(variant)});
    case PreparationError::Kind::FirmwareChanged:
        return lines({QStringLiteral("Запомненная исходная прошивка для варианта %1 изменилась с тех пор, как её "
                                     "запомнили:")
                          .arg(variant),
                      fullPath(error.firmwarePath), QString(),
                      QStringLiteral("SHA-256 тогда: ") + QString::fromStdString(error.rememberedSha256),
                      QStringLiteral("SHA-256 сейчас: ") + QString::fromStdString(error.sha256), QString(),
                      QStringLiteral("Изменённый файл не используется. Выберите прошивку для варианта %1, "
                                     "полученную от производителя: она будет запомнена вместо прежней.")
                          .arg(variant)});
    case PreparationError::Kind::NameOfOtherVariant:
        return lines({QStringLiteral("Файл %1 — прошивка для варианта %2, а объект — %3.")
                          .arg(nameOf(error.firmwarePath), other, variant),
                      QString(), chooseStep(error.variant)});
    case PreparationError::Kind::ShaOfOtherVariant:
        return lines({QStringLiteral("Файл %1 — прошивка для варианта %2, а объект — %3.")
                          .arg(nameOf(error.firmwarePath), other, variant),
                      QStringLiteral("По содержимому это прошивка, запомненная для варианта %1:").arg(other),
                      fullPath(error.otherPath), QString(), chooseStep(error.variant)});
    case PreparationError::Kind::Firmware:
        return lines({QStringLiteral("Объект не подготовлен: копия прошивки не записана."), QString(),
                      fileText(error.file, SourceFile::Firmware)});
    case PreparationError::Kind::Sheet:
        return lines({QStringLiteral("Объект не подготовлен: лист настроек не составлен."), QString(),
                      error.sheet ? sheetPdfErrorText(*error.sheet) : QString()});
    case PreparationError::Kind::SheetFile:
        return lines({QStringLiteral("Объект не подготовлен: лист настроек не записан."), QString(),
                      fileText(error.file, SourceFile::Settings)});
    case PreparationError::Kind::Record: {
        QStringList text{QStringLiteral("Файлы записаны, но в историю объекта подготовка не внесена:")};
        for (const std::string& made : error.madeFiles)
            text << fullPath(made);
        text << QString()
             << (error.write ? siteWriteErrorText(*error.write) : QStringLiteral("Файл объекта не записан."))
             << QString() << QStringLiteral("Подготовьте объект ещё раз, когда его запись можно будет сохранить.");
        return lines(text);
    }
    }
    return notPrepared;
}

} // namespace velmora
