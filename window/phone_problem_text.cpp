#include "window/phone_problem_text.h"

#include "window/cp1251.h"

#include <QLocale>

namespace velmora {

namespace {

// The Russian noun for `count` of a thing: one (1, 21), few (2-4, 22-24), many (5-20, 25, 11-14).
QString countedNoun(std::size_t count, const char* one, const char* few, const char* many)
{
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return QString::fromUtf8(many);
    if (last == 1)
        return QString::fromUtf8(one);
    if (last >= 2 && last <= 4)
        return QString::fromUtf8(few);
    return QString::fromUtf8(many);
}

QString digits(std::size_t count)
{
    return countedNoun(count, "цифра", "цифры", "цифр");
}

} // namespace

QString phoneProblemSummary(const std::vector<PhoneProblem>& problems, const PhoneOwners& owners)
{
    if (problems.empty())
        return QString();
    std::vector<int> fields;
    for (const PhoneProblem& problem : problems)
        fields.push_back(problem.field);
    const QString ranges = numbersWithOwners(fields, owners);
    return fields.size() == 1 ? QStringLiteral("Ошибка: номер %1 неверный").arg(ranges)
                              : QStringLiteral("Ошибка: номера %1 неверные").arg(ranges);
}

QString phoneProblemText(const PhoneProblem& problem, const PhoneOwners& owners)
{
    const QString field = QStringLiteral("Номер %1: ").arg(numberWithOwner(problem.field, owners));
    switch (problem.kind) {
    case PhoneProblem::Kind::Empty:
        return field + QStringLiteral("пусто");
    case PhoneProblem::Kind::TooShort:
        return field + QStringLiteral("%1 %2 из 11").arg(problem.length).arg(digits(problem.length));
    case PhoneProblem::Kind::TooLong:
        return field + QStringLiteral("%1 %2, а нужно 11").arg(problem.length).arg(digits(problem.length));
    case PhoneProblem::Kind::NonDigit: {
        const char byte = problem.character;
        const QString character =
            byte == ' ' ? QStringLiteral("пробел") : QStringLiteral("«%1»").arg(fromCp1251(QByteArrayView(&byte, 1)));
        return field + QStringLiteral("%1 на месте %2 — не цифра").arg(character).arg(problem.position);
    }
    }
    return field;
}

QString pasteRefusalText(int field, const PhonePaste& paste, const PhoneOwners& owners)
{
    const QString count = QLocale(QLocale::Russian).toString(static_cast<qulonglong>(paste.length));
    const QString noun = paste.onlyDigits ? digits(paste.length) : countedNoun(paste.length, "знак", "знака", "знаков");
    return QStringLiteral("Вставка в номер %1 отменена: получилось бы %2 %3, а нужно 11.")
        .arg(numberWithOwner(field, owners), count, noun);
}

QString phoneRuleText()
{
    return QStringLiteral(
        "Номер должен состоять ровно из 11 цифр: код страны без «+», код оператора и номер, например 79101234567.");
}

} // namespace velmora
