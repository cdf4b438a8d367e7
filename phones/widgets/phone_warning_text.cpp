/*
 * Words phone warnings in Russian, in full for one warning or as a single summary line for a whole
 * list. Both forms choose singular or plural by the number of fields a warning names, and the full
 * form can be narrowed to one field.
 */
#include "phones/widgets/phone_warning_text.h"

#include <QStringList>

namespace velmora {

namespace {

QString fieldRangesText(const std::vector<int>& fields)
{
    return QString::fromStdString(fieldRanges(fields, "–"));
}

QString placeholderText(const std::vector<int>& fields)
{
    // The singular form prints the bare number, the plural one the text of fieldRanges. The
    // placeholder's length is passed explicitly, so its characters need no terminating zero.
    if (fields.size() == 1)
        return QStringLiteral(
                   "Номер %1 не изменён (%2), но входит в число получателей СМС: сигнализация "
                   "отправит СМС на чужой номер, а позвонив с него, можно узнать её состояние.")
            .arg(fields.front())
            .arg(QLatin1String(kPlaceholderPhone.data(), static_cast<qsizetype>(kPlaceholderPhone.size())));
    return QStringLiteral(
               "Номера %1 не изменены (%2), но входят в число получателей СМС: сигнализация "
               "отправит СМС на чужие номера, а позвонив с них, можно узнать её состояние.")
        .arg(fieldRangesText(fields))
        .arg(QLatin1String(kPlaceholderPhone.data(), static_cast<qsizetype>(kPlaceholderPhone.size())));
}

} // namespace

QString phoneWarningText(const PhoneWarning& warning)
{
    // Each kind uses different members: the domestic form needs at least one entry in fields as
    // well as a suggestion, while the missing recipients use neither.
    switch (warning.kind) {
    case PhoneWarning::Kind::DomesticForm:
        return QStringLiteral("Номер %1 записан без кода страны: сигнализации нужен номер с 7 — %2.")
            .arg(warning.fields.front())
            .arg(QString::fromStdString(warning.suggestion));
    case PhoneWarning::Kind::PlaceholderNumber:
        return placeholderText(warning.fields);
    case PhoneWarning::Kind::NoAlarmRecipients:
        return QStringLiteral("Число получателей СМС о сработке каналов — 0: СМС о тревоге не получит никто.");
    }
    // Reached only for a kind outside the cases above.
    return QString();
}

QString phoneWarningText(const PhoneWarning& warning, int field)
{
    // A placeholder warning can cover several fields at once. If it names 1, 2 and 3 and the text
    // is wanted for field 2, the result is the singular sentence about number 2. Other kinds
    // ignore the field and keep their usual text.
    if (warning.kind == PhoneWarning::Kind::PlaceholderNumber)
        return placeholderText({field});
    return phoneWarningText(warning);
}

QString phoneWarningSummary(const std::vector<PhoneWarning>& warnings)
{
    // Domestic numbers are gathered over the whole list first, so separate warnings for 2 and 5
    // become one plural part. That part comes first wherever the warnings stood; the others follow
    // in list order.
    std::vector<int> domestic;
    QStringList parts;
    for (const PhoneWarning& warning : warnings)
        if (warning.kind == PhoneWarning::Kind::DomesticForm)
            domestic.push_back(warning.fields.front());
    if (!domestic.empty())
        parts << (domestic.size() == 1 ? QStringLiteral("номер %1 без кода страны 7")
                                       : QStringLiteral("номера %1 без кода страны 7"))
                     .arg(fieldRangesText(domestic));
    for (const PhoneWarning& warning : warnings) {
        if (warning.kind == PhoneWarning::Kind::PlaceholderNumber)
            parts << (warning.fields.size() == 1 ? QStringLiteral("номер %1 не изменён, но получает СМС")
                                                 : QStringLiteral("номера %1 не изменены, но получают СМС"))
                         .arg(fieldRangesText(warning.fields));
        else if (warning.kind == PhoneWarning::Kind::NoAlarmRecipients)
            parts << QStringLiteral("СМС о тревоге не получит никто");
    }
    return parts.isEmpty() ? QString() : QStringLiteral("Внимание: ") + parts.join(QStringLiteral("; "));
}

} // namespace velmora
