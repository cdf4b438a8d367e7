#include "window/offered_names.h"

#include "sheet/settings_sheet.h"

namespace velmora {

QString isoDateToday()
{
    const CalendarDate date = today();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year)
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

QString nameMark(const QString& site)
{
    if (site.isEmpty())
        return isoDateToday();
    QString mark = site;
    for (QChar& c : mark)
        if (c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c))
            c = QLatin1Char('_');
    while (mark.endsWith(QLatin1Char('.')) || mark.endsWith(QLatin1Char(' ')))
        mark.chop(1); // Windows drops them from a name
    return mark.left(60);
}

} // namespace velmora
