#include "window/record_problem_text.h"

#include <QStringList>

#include <chrono>

#include "sites/site_json.h"
#include "window/file_error_text.h"
#include "window/local_path.h"
#include "window/phone_problem_text.h"
#include "window/record_place_text.h"
#include "window/site_text_messages.h"

namespace velmora {

namespace {

const char* const kEditStep =
    "Файл не изменён. Исправьте его в текстовом редакторе или восстановите из резервной копии.";
const char* const kUpdateStep = "Файл записан более новой версией программы: обновите программу.";

QString fromEngine(const std::string& text)
{
    return QString::fromStdString(text);
}

// What the engine expects, in its words ("a number"), in Russian.
QString expectedText(const std::string& expected)
{
    struct Words {
        const char* english;
        const char* russian;
    };
    static constexpr Words kExpected[] = {
        {"a number", "число"},
        {"a whole number", "целое число"},
        {"a text", "текст"},
        {"an array", "список"},
        {"an object", "объект"},
        {"an object or null", "объект или null"},
        {"true or false", "true или false"},
    };
    for (const Words& words : kExpected)
        if (expected == words.english)
            return QString::fromUtf8(words.russian);
    return fromEngine(expected);
}

// «канал 4, задержка срабатывания (/settings/channels/3/triggerDelay)».
QString placeText(const std::string& place, RecordFile file)
{
    if (place.empty())
        return QString();
    // A template's own name is the one text it holds at its top.
    const QString words =
        file == RecordFile::Template && place == "/name" ? QStringLiteral("название шаблона") : recordPlaceText(place);
    const QString pointer = fromEngine(place);
    return words.isEmpty() ? pointer : QStringLiteral("%1 (%2)").arg(words, pointer);
}

// The row of the site's text a place names: its key, or its array's.
const SiteTextRow& textRowAt(const std::string& place)
{
    for (const SiteTextRow& row : kSiteTextTable) {
        const std::string key = "/" + std::string(row.jsonKey);
        const std::size_t at = place.rfind(key);
        if (at != std::string::npos && (at + key.size() == place.size() || place.compare(at + key.size(), 1, "/") == 0))
            return row;
    }
    return siteTextRow(SiteText::Name);
}

// «1 запись», «3 записи», «7 записей».
QString entries(std::int64_t count)
{
    const std::int64_t lastTwo = count % 100;
    const std::int64_t last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("записей");
    if (last == 1)
        return QStringLiteral("запись");
    if (last >= 2 && last <= 4)
        return QStringLiteral("записи");
    return QStringLiteral("записей");
}

// The kinds whose reason names the key itself.
bool saysItsPlace(RecordProblem problem)
{
    return problem == RecordProblem::UnknownFormat || problem == RecordProblem::UnsupportedVersion;
}

QString formatName(RecordFile file)
{
    return fromEngine(std::string(file == RecordFile::Site ? kSiteFormat : kTemplateFormat));
}

// The reason, without the place.
QString reasonText(const RecordError& error, RecordFile file)
{
    switch (error.problem) {
    case RecordProblem::None:
        return QString();
    case RecordProblem::NotRead:
        return error.file ? velmora::reasonText(*error.file) : QStringLiteral("неизвестная ошибка");
    case RecordProblem::NotJson:
        return QStringLiteral("это не текст JSON (ошибка в строке %1, знак %2)").arg(error.line).arg(error.column);
    case RecordProblem::DuplicateKey:
        return QStringLiteral("ключ «%1» указан в одном объекте дважды (какое из двух значений верное, неизвестно)")
            .arg(fromEngine(error.value));
    case RecordProblem::NotAnObject:
        return QStringLiteral("в файле JSON, но не объект в фигурных скобках");
    case RecordProblem::UnknownFormat:
        return error.value.empty() ? QStringLiteral("в файле не указан формат (ключ «format»)")
                                   : QStringLiteral("это файл другого рода: формат «%1», а не «%2»")
                                         .arg(fromEngine(error.value), formatName(file));
    case RecordProblem::UnsupportedVersion:
        return error.number > 0 ? QStringLiteral("версия %1 не поддерживается (программа читает версию %2)")
                                      .arg(error.number)
                                      .arg(kSiteFormatVersion)
                                : QStringLiteral("версия (ключ «version») указана не числом");
    case RecordProblem::MissingKey:
        return QStringLiteral("нет в файле");
    case RecordProblem::UnknownKey:
        return QStringLiteral("такого ключа нет в записи этой версии (возможно, опечатка)");
    case RecordProblem::WrongType:
        return QStringLiteral("ожидается %1").arg(expectedText(error.expected));
    case RecordProblem::WrongCount:
        return QStringLiteral("в списке %1 %2, а нужно %3").arg(error.number).arg(entries(error.number)).arg(error.low);
    case RecordProblem::OutOfRange:
        return QStringLiteral("%1 вне допустимых значений (%2–%3)").arg(error.number).arg(error.low).arg(error.high);
    case RecordProblem::UnknownWord:
        return QStringLiteral("неизвестное значение «%1»").arg(fromEngine(error.value));
    case RecordProblem::BadPhone:
        // «Номер 3: пусто» without its own «Номер 3», which the place says.
        return error.phone ? phoneProblemText(*error.phone).section(QStringLiteral(": "), 1)
                           : QStringLiteral("номер неверный");
    case RecordProblem::BadText:
        return siteCheckReason(error.text, textRowAt(error.place));
    case RecordProblem::EmptyName:
        return QStringLiteral("не заполнено");
    case RecordProblem::BadFileName:
        return QStringLiteral("«%1» — не имя файла (пусто или с папкой)").arg(fromEngine(error.value));
    case RecordProblem::BadTime:
        return QStringLiteral("«%1» — не время вида 2027-01-02T22:10:05+03:00").arg(fromEngine(error.value));
    case RecordProblem::BadSha256:
        return QStringLiteral("«%1» — не SHA-256 (нужны 64 шестнадцатеричные цифры)").arg(fromEngine(error.value));
    case RecordProblem::FingerprintDiffers:
        return QStringLiteral(
                   "отпечаток %1 не совпадает с отпечатком самих настроек %2: файл изменён вручную "
                   "или повреждён")
            .arg(fromEngine(error.value), fromEngine(error.expected));
    }
    return QString();
}

QString nextStep(const RecordError& error)
{
    if (error.problem == RecordProblem::NotRead)
        return error.file && error.file->systemError != 0 ? nextStepText(*error.file, SourceFile::Settings) : QString();
    if (error.problem == RecordProblem::UnsupportedVersion && error.number > 0)
        return QString::fromUtf8(kUpdateStep);
    return QString::fromUtf8(kEditStep);
}

QString endedSentence(const QString& text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

QString recordFileText(const std::string& folder)
{
    return fullPath(pathInFolder(pathFromEngine(folder), QString::fromUtf8(kRecordFileName)));
}

} // namespace

QString recordProblemText(const RecordError& error, RecordFile file)
{
    const QString reason = reasonText(error, file);
    const QString place = saysItsPlace(error.problem) ? QString() : placeText(error.place, file);
    return place.isEmpty() || reason.isEmpty() ? reason : place + QStringLiteral(": ") + reason;
}

QString recordErrorText(const RecordError& error, RecordFile file)
{
    if (error.problem == RecordProblem::None)
        return QString();
    const QString what = error.path.empty() ? (file == RecordFile::Site ? QStringLiteral("Запись объекта не прочитана")
                                                                        : QStringLiteral("Шаблон не прочитан"))
                         : file == RecordFile::Site
                             ? QStringLiteral("Файл объекта %1 не прочитан").arg(fullPath(error.path))
                             : QStringLiteral("Файл шаблона %1 не прочитан").arg(fullPath(error.path));
    QString text = endedSentence(what + QStringLiteral(": ") + recordProblemText(error, file));
    if (const QString step = nextStep(error); !step.isEmpty())
        text += QLatin1Char('\n') + step;
    return text;
}

QString siteWriteErrorText(const SiteWriteError& error)
{
    switch (error.kind) {
    case SiteWriteError::Kind::Invalid:
        return endedSentence(QStringLiteral("Объект не записан: ") +
                             (error.record ? recordProblemText(*error.record) : QStringLiteral("запись неверна"))) +
               QStringLiteral("\nИсправьте это в окне и сохраните объект снова.");
    case SiteWriteError::Kind::Exists:
        return QStringLiteral(
                   "Объект не создан: в папке %1 уже есть файл объекта.\nОткройте тот объект через "
                   "«Объекты…» или выберите для нового другое название.")
            .arg(fullPath(error.folder));
    case SiteWriteError::Kind::ChangedOnDisk:
        return QStringLiteral(
                   "Объект не записан: файл объекта %1 изменён другой программой после того, как был "
                   "прочитан.\nОткройте объект заново и внесите изменения ещё раз.")
            .arg(recordFileText(error.folder));
    case SiteWriteError::Kind::Locked:
        return QStringLiteral(
                   "Объект не записан: его файл %1 записывает другая программа, и она не закончила за "
                   "%2 с.\nПовторите сохранение позже.")
            .arg(recordFileText(error.folder))
            .arg(std::chrono::duration_cast<std::chrono::seconds>(kSiteLockPatience).count());
    case SiteWriteError::Kind::File:
        return QStringLiteral("Объект не записан.\n") +
               (error.file ? fileErrorText(*error.file) : QStringLiteral("Причина: неизвестная ошибка"));
    }
    return QString();
}

} // namespace velmora
