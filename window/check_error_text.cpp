#include "window/check_error_text.h"

#include <QStringList>

#include "window/file_error_text.h"
#include "window/local_path.h"
#include "window/record_problem_text.h"
#include "window/sheet_messages.h"

namespace velmora {

namespace {

QString fileText(const std::optional<FileError>& file)
{
    return file ? fileErrorText(*file) : QStringLiteral("Причина: неизвестная ошибка.");
}

} // namespace

QString checkErrorText(const CheckError& error, const QString& readBack)
{
    QStringList text;
    switch (error.kind) {
    case CheckError::Kind::Site:
        text << QStringLiteral("Проверка не выполнена.") << QString()
             << (error.record ? recordErrorText(*error.record) : QStringLiteral("Файл объекта не прочитан."));
        break;
    case CheckError::Kind::ReadBack:
        text << QStringLiteral("Проверка не выполнена: файл чтения не подходит.") << QString() << fileText(error.file);
        break;
    case CheckError::Kind::PreparedCopy:
        text << QStringLiteral(
                    "Проверка не выполнена: выбран не файл чтения, а копия прошивки, подготовленная для "
                    "объекта (%1):")
                    .arg(QString::fromStdString(error.copy))
             << fullPath(readBack) << QString()
             << QStringLiteral(
                    "Запишите эту копию в микроконтроллер, считайте его программатором и проверьте файл "
                    "чтения.");
        break;
    case CheckError::Kind::NothingToCheck:
        text << QStringLiteral("Проверка не выполнена: в файле нет ни EEPROM, ни программы микроконтроллера:")
             << fullPath(readBack) << QString()
             << QStringLiteral(
                    "Считайте микроконтроллер программатором (лучше целиком) и сохраните чтение "
                    "в файл HEX.");
        break;
    case CheckError::Kind::Report:
        text << QStringLiteral("Проверка не записана: акт проверки не составлен.") << QString()
             << (error.sheet ? sheetPdfErrorText(*error.sheet) : QString());
        break;
    case CheckError::Kind::ReportFile:
        text << QStringLiteral("Проверка не записана: акт проверки не сохранён в папке объекта.") << QString()
             << fileText(error.file);
        break;
    case CheckError::Kind::Record:
        text << QStringLiteral("Проверка выполнена, но в историю объекта не внесена.") << QString()
             << (error.write ? siteWriteErrorText(*error.write) : QStringLiteral("Файл объекта не записан."));
        break;
    }
    return text.join(QLatin1Char('\n'));
}

} // namespace velmora
