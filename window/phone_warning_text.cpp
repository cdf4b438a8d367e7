#include "window/phone_warning_text.h"

#include <QStringList>

#include "sheet/phone_warning_words.h"

namespace velmora {

QString phoneWarningText(const PhoneWarning& warning)
{
    return QString::fromStdString(russianWarningText(warning));
}

QString phoneWarningText(const PhoneWarning& warning, int field)
{
    QString text = QString::fromStdString(russianWarningText(warning, field));
    if (warning.kind == PhoneWarning::Kind::PlaceholderCaller)
        text += QStringLiteral("\nCtrl+1 (или контекстное меню поля): заполнить такие номера номером 1.");
    return text;
}

QString phoneWarningSummary(const std::vector<PhoneWarning>& warnings, const PhoneOwners& owners)
{
    const auto numbers = [&owners](const std::vector<int>& fields) { return numbersWithOwners(fields, owners); };
    std::vector<int> domestic;
    QStringList parts;
    for (const PhoneWarning& warning : warnings)
        if (warning.kind == PhoneWarning::Kind::DomesticForm)
            domestic.push_back(warning.fields.front());
    if (!domestic.empty())
        parts << (domestic.size() == 1 ? QStringLiteral("номер %1 записан без кода страны 7")
                                       : QStringLiteral("номера %1 записаны без кода страны 7"))
                     .arg(numbers(domestic));
    for (const PhoneWarning& warning : warnings) {
        if (warning.kind == PhoneWarning::Kind::PlaceholderNumber)
            parts << (warning.fields.size() == 1 ? QStringLiteral("номер %1 не изменён, но получает СМС")
                                                 : QStringLiteral("номера %1 не изменены, но получают СМС"))
                         .arg(numbers(warning.fields));
        else if (warning.kind == PhoneWarning::Kind::PlaceholderCaller)
            parts << (warning.fields.size() == 1
                          ? QStringLiteral("номер %1 не изменён (Ctrl+1 — заполнить номером 1)")
                          : QStringLiteral("номера %1 не изменены (Ctrl+1 — заполнить номером 1)"))
                         .arg(numbers(warning.fields));
        else if (warning.kind == PhoneWarning::Kind::AlarmSmsToNobody)
            parts << QStringLiteral("СМС о тревоге не получит никто");
    }
    return parts.isEmpty() ? QString() : QStringLiteral("Внимание: ") + parts.join(QStringLiteral("; "));
}

} // namespace velmora
