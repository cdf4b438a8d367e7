#include "window/file_names.h"

#include <QMimeData>
#include <QUrl>

#include "settings/firmware_copy_name.h"
#include "sheet/settings_sheet.h"
#include "window/local_path.h"

namespace velmora {

namespace {

const char* const kSheetNamePrefix = "Лист_настроек_";

} // namespace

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

QString offeredSheetName(const QString& site)
{
    return QString::fromUtf8(kSheetNamePrefix) + (site.isEmpty() ? QString() : nameMark(site) + QLatin1Char('_')) +
           isoDateToday() + QStringLiteral(".pdf");
}

QString offeredFirmwareCopy(const QString& firmware, const QString& site)
{
    const std::string stem = nameWithoutExtension(firmware).toStdString();
    const std::string date = isoDateToday().toStdString();
    const QString own = fileNameOf(firmware);
#ifdef _WIN32
    const Qt::CaseSensitivity names = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity names = Qt::CaseSensitive;
#endif
    QString name = QString::fromStdString(firmwareCopyName(stem, site.toStdString(), date));
    if (name.compare(own, names) == 0 && !site.isEmpty())
        name = QString::fromStdString(firmwareCopyName(stem, site.toStdString() + " " + date, date));
    if (name.compare(own, names) == 0)
        name = nameWithoutExtension(name) + QStringLiteral("_2.hex");
    return pathInFolder(folderOf(firmware), name);
}

QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
        return QString();
    const QUrl url = data->urls().first();
#ifndef _WIN32
    // The address's own bytes: toLocalFile() would turn those that are not
    // UTF-8 into U+FFFD.
    if (url.host().isEmpty())
        return pathFromSystem(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
#endif
    return url.toLocalFile();
}

} // namespace velmora
