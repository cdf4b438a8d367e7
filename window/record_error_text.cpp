#include "window/record_error_text.h"

#include <QStringList>

#include "window/file_error_text.h"
#include "window/local_path.h"
#include "window/phone_problem_text.h"

namespace velmora {

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// What a record's value had to be, as RecordError::expected says it.
QString expectedText(const std::string& expected)
{
    struct Words {
        const char* english;
        const char* russian;
    };
    static constexpr Words kExpected[] = {
        {"a number", "число"},
        {"a whole number", "целое число"},
        {"an object or null", "объект в { } или null"},
        {"a text", "текст в кавычках"},
        {"an array", "список в [ ]"},
        {"an object", "объект в { }"},
        {"true or false", "true или false"},
    };
    for (const Words& words : kExpected)
        if (expected == words.english)
            return QString::fromUtf8(words.russian);
    return text(expected);
}

// What the text check refuses in one of the site's texts.
QString textProblemText(const SiteCheck& check)
{
    switch (check.problem) {
    case SiteProblem::NotUtf8:
        return QStringLiteral("в тексте есть недопустимые знаки");
    case SiteProblem::ControlCharacter:
        return QStringLiteral("в тексте есть управляющий знак (например, табуляция)");
    case SiteProblem::InvisibleCharacter:
        return QStringLiteral("в тексте есть невидимый знак %1").arg(text(codePointText(check.code)));
    case SiteProblem::RightToLeft:
        return QStringLiteral("в тексте есть буква %1 письменности, в которой пишут справа налево")
            .arg(text(codePointText(check.code)));
    case SiteProblem::TooLong:
        return QStringLiteral("текст длиннее, чем можно");
    case SiteProblem::TooManyLines:
        return QStringLiteral("в тексте больше строк, чем можно");
    case SiteProblem::None:
        break;
    }
    return QStringLiteral("текст не подходит");
}

} // namespace

QString recordProblemText(const RecordError& error)
{
    const QString place = text(error.place);
    switch (error.problem) {
    case RecordProblem::None:
        break;
    case RecordProblem::NotRead:
        return error.file ? reasonText(*error.file) : QStringLiteral("файл не прочитан");
    case RecordProblem::NotJson:
        return QStringLiteral("текст записи повреждён: это не JSON (строка %1, знак %2)")
            .arg(error.line)
            .arg(error.column);
    case RecordProblem::DuplicateKey:
        return QStringLiteral("ключ «%1» записан дважды в одном объекте: неясно, какое значение верное")
            .arg(text(error.value));
    case RecordProblem::NotAnObject:
        return QStringLiteral("текст записи повреждён: в нём нет объекта JSON { }");
    case RecordProblem::UnknownFormat:
        return QStringLiteral("это не запись объекта конфигуратора (формат «%1»)").arg(text(error.value));
    case RecordProblem::UnsupportedVersion:
        return QStringLiteral("запись сделана в версии %1, которую эта программа не знает: обновите программу")
            .arg(error.number);
    case RecordProblem::MissingKey:
        return QStringLiteral("в записи нет ключа %1").arg(place);
    case RecordProblem::UnknownKey:
        return QStringLiteral("в записи неизвестный ключ %1 (возможно, опечатка)").arg(place);
    case RecordProblem::WrongType:
        return QStringLiteral("%1: здесь должно быть %2").arg(place, expectedText(error.expected));
    case RecordProblem::WrongCount:
        return QStringLiteral("%1: записей %2, а должно быть %3").arg(place).arg(error.number).arg(error.low);
    case RecordProblem::OutOfRange:
        return QStringLiteral("%1: значение %2 вне пределов от %3 до %4")
            .arg(place)
            .arg(error.number)
            .arg(error.low)
            .arg(error.high);
    case RecordProblem::UnknownWord:
        return QStringLiteral("%1: неизвестное значение «%2»").arg(place, text(error.value));
    case RecordProblem::BadPhone:
        return QStringLiteral("%1: номер, который нельзя записать в сигнализацию (%2)")
            .arg(place, error.phone ? phoneProblemText(*error.phone) : QString());
    case RecordProblem::BadText:
        return QStringLiteral("%1: %2").arg(place, textProblemText(error.text));
    case RecordProblem::EmptyName:
        return QStringLiteral("%1: название пустое").arg(place);
    case RecordProblem::BadFileName:
        return QStringLiteral("%1: «%2» — не имя файла прошивки (пустое или с папкой)").arg(place, text(error.value));
    case RecordProblem::BadTime:
        return QStringLiteral("%1: время «%2» записано не в виде ГГГГ-ММ-ДДTчч:мм:сс+чч:мм")
            .arg(place, text(error.value));
    case RecordProblem::BadSha256:
        return QStringLiteral("%1: «%2» — не 64 шестнадцатеричные цифры SHA-256").arg(place, text(error.value));
    case RecordProblem::FingerprintDiffers:
        return QStringLiteral("%1: отпечаток %2 не совпадает с отпечатком настроек записи (%3)")
            .arg(place, text(error.value), text(error.expected));
    }
    return QStringLiteral("запись не подходит");
}

QString recordErrorText(const RecordError& error, const QString& headline)
{
    QStringList lines{headline, QString()};
    if (!error.path.empty())
        lines << QStringLiteral("Файл: ") + fullPath(error.path);
    lines << QStringLiteral("Причина: ") + recordProblemText(error) + QLatin1Char('.');
    if (error.problem == RecordProblem::NotRead && error.file)
        if (const QString step = nextStepText(*error.file, SourceFile::Settings); !step.isEmpty())
            lines << step;
    return lines.join(QLatin1Char('\n'));
}

QString siteWriteErrorText(const SiteWriteError& error, const QString& headline)
{
    QStringList lines{headline, QString()};
    switch (error.kind) {
    case SiteWriteError::Kind::Invalid:
        lines << QStringLiteral("Запись вышла бы неверной: ") +
                     (error.record ? recordProblemText(*error.record) : QString()) + QLatin1Char('.')
              << QStringLiteral("Исправьте сведения об объекте и сохраните ещё раз.");
        break;
    case SiteWriteError::Kind::Exists:
        lines << QStringLiteral("В папке уже есть запись:") << fullPath(error.folder)
              << QStringLiteral("Она не заменена. Выберите другое название.");
        break;
    case SiteWriteError::Kind::Locked:
        lines << QStringLiteral("Запись сейчас сохраняет другое окно или другая программа:") << fullPath(error.folder)
              << QStringLiteral("Повторите сохранение через несколько секунд.");
        break;
    case SiteWriteError::Kind::File:
    case SiteWriteError::Kind::ChangedOnDisk:
        lines << QStringLiteral("Не удалось записать:") << fullPath(error.file ? error.file->path : error.folder);
        if (error.file) {
            lines << QStringLiteral("Причина: ") + reasonText(*error.file);
            if (const QString step = nextStepText(*error.file, SourceFile::Settings); !step.isEmpty())
                lines << step;
        }
        break;
    }
    return (lines << QString() << QStringLiteral("Файлы на диске не изменены.")).join(QLatin1Char('\n'));
}

} // namespace velmora
