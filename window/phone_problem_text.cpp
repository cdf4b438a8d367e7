/*
 * Words the problems found in phone fields, either one by one for a tooltip or gathered into a
 * status line. Nothing is checked here.
 */
#include "window/phone_problem_text.h"

#include "settings/phone_warnings.h"
#include "window/common/cp1251.h"

namespace velmora {

QString phoneProblemSummary(const std::vector<PhoneProblem>& problems)
{
    if (problems.empty())
        return QString();
    // The number of entries picks singular or plural, so a field listed twice would be counted
    // twice.
    std::vector<int> fields;
    for (const PhoneProblem& problem : problems)
        fields.push_back(problem.field);
    const QString ranges = QString::fromStdString(fieldRanges(fields, "–"));
    return fields.size() == 1 ? QStringLiteral("Ошибка: номер %1 неверный").arg(ranges)
                              : QStringLiteral("Ошибка: номера %1 неверные").arg(ranges);
}

QString phoneProblemText(const PhoneProblem& problem)
{
    const QString field = QStringLiteral("Номер %1: ").arg(problem.field);
    switch (problem.kind) {
    case PhoneProblem::Kind::Empty:
        return field + QStringLiteral("пусто");
    case PhoneProblem::Kind::TooShort:
        return field + QStringLiteral("%1 цифр из 11").arg(problem.length);
    case PhoneProblem::Kind::TooLong:
        return field + QStringLiteral("%1 цифр, а нужно 11").arg(problem.length);
    // The character is a Windows-1251 byte and is decoded before it is shown. A space is named in
    // words, since it would be hard to see between the quotes: field 3 with a dash at position 2
    // gives "Номер 3: «-» на месте 2 — не цифра".
    case PhoneProblem::Kind::NonDigit: {
        const char byte = problem.character;
        const QString character =
            byte == ' ' ? QStringLiteral("пробел") : QStringLiteral("«%1»").arg(fromCp1251(QByteArrayView(&byte, 1)));
        return field + QStringLiteral("%1 на месте %2 — не цифра").arg(character).arg(problem.position);
    }
    }
    // Reached only by a kind the switch does not list; the text is then just the field's number.
    return field;
}

QString phoneRuleText()
{
    return QStringLiteral(
        "Номер должен состоять ровно из 11 цифр: код страны без «+», код оператора и номер, например 79101234567.");
}

} // namespace velmora
