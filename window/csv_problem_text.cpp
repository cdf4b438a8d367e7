#include "window/csv_problem_text.h"

#include <QStringList>

#include "window/local_path.h"
#include "window/record_problem_text.h"

namespace velmora {

namespace {

QString fromEngine(const std::string& text)
{
    return QString::fromStdString(text);
}

// «Строка 4, столбец 2 («Адрес»)»: as much of the place as the problem has.
QString placeOf(const CsvProblem& problem)
{
    QStringList place;
    if (problem.line > 0)
        place << QStringLiteral("Строка %1").arg(problem.line);
    if (problem.column > 0)
        place << (problem.header.empty()
                      ? QStringLiteral("столбец %1").arg(problem.column)
                      : QStringLiteral("столбец %1 («%2»)").arg(problem.column).arg(fromEngine(problem.header)));
    QString text = place.join(QStringLiteral(", "));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The column names the field already: the record's place in it would be noise.
QString valueReason(RecordError reason)
{
    reason.place.clear();
    return recordProblemText(reason);
}

QString reasonOf(const CsvProblem& problem)
{
    switch (problem.kind) {
    case CsvProblem::Kind::NotUtf8:
        return QStringLiteral("текст не в кодировке UTF-8. Сохраните таблицу как «CSV UTF-8»");
    case CsvProblem::Kind::UnclosedQuote:
        return QStringLiteral("здесь открыта кавычка, которая не закрыта до конца таблицы");
    case CsvProblem::Kind::TextAfterQuote:
        return QStringLiteral("после закрывающей кавычки идёт текст; кавычку внутри поля пишут дважды (\"\")");
    case CsvProblem::Kind::NoHeader:
        return QStringLiteral("Таблица пуста: в ней нет даже строки заголовков");
    case CsvProblem::Kind::UnknownColumn:
        if (problem.header.find_first_of(",\t") != std::string::npos)
            return QStringLiteral(
                "такого столбца программа не знает; похоже, поля таблицы разделены запятыми или "
                "табуляцией, а нужна точка с запятой. Сохраните таблицу как CSV с разделителем «;»");
        return QStringLiteral(
            "такого столбца программа не знает. Назовите его, как в таблице «Экспорт…», "
            "или удалите");
    case CsvProblem::Kind::ColumnTwice:
        return QStringLiteral("этот столбец в таблице уже есть");
    case CsvProblem::Kind::NoNameColumn:
        return QStringLiteral("В таблице нет столбца «Объект» с названиями объектов");
    case CsvProblem::Kind::WrongFieldCount:
        return QStringLiteral("полей в строке %1, а столбцов в заголовке %2").arg(problem.count).arg(problem.expected);
    case CsvProblem::Kind::BadValue:
        return problem.record ? valueReason(*problem.record) : QStringLiteral("значение не подходит");
    case CsvProblem::Kind::NameTwice:
        return QStringLiteral("объект «%1» уже есть в строке %2").arg(fromEngine(problem.value)).arg(problem.otherLine);
    case CsvProblem::Kind::SiteExists:
        return QStringLiteral("объект «%1» уже есть в папке объектов").arg(fromEngine(problem.value));
    }
    return QString();
}

} // namespace

QString csvProblemText(const CsvProblem& problem)
{
    const QString place = placeOf(problem);
    const QString reason = reasonOf(problem);
    return (place.isEmpty() ? reason : place + QStringLiteral(": ") + reason) + QLatin1Char('.');
}

QString csvProblemsText(const std::vector<CsvProblem>& problems, const QString& file)
{
    QStringList text{QStringLiteral("Объекты не созданы: в таблице есть ошибки."), fullPath(file), QString()};
    for (const CsvProblem& problem : problems)
        text << QStringLiteral("• ") + csvProblemText(problem);
    text << QString()
         << QStringLiteral(
                "Исправьте таблицу и импортируйте её снова: пока в ней есть ошибки, "
                "не создаётся ни один объект.");
    return text.join(QLatin1Char('\n'));
}

} // namespace velmora
