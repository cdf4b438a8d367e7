#include "window/site_history_text.h"

#include <QDateTime>
#include <QStringList>

#include "window/check_findings_text.h"

namespace velmora {

namespace {

// The history's actions, in the order of HistoryAction.
const char* const kActions[] = {"Подготовка", "Лист настроек", "Проверка"};

QString fromEngine(const std::string& text)
{
    return QString::fromStdString(text);
}

QString detailOf(const HistoryEntry& entry)
{
    QStringList lines;
    if (!entry.fingerprint.empty())
        lines << QStringLiteral("Отпечаток настроек: ") + fromEngine(entry.fingerprint);
    if (entry.firmwareName)
        lines << QStringLiteral("Прошивка: ") + fromEngine(*entry.firmwareName);
    if (entry.firmwareSha256)
        lines << QStringLiteral("SHA-256 прошивки: ") + fromEngine(*entry.firmwareSha256);
    if (!entry.fileSha256.empty())
        lines << QStringLiteral("SHA-256 файла: ") + fromEngine(entry.fileSha256);
    if (entry.check && !entry.check->report.empty())
        lines << QStringLiteral("Акт проверки: ") + fromEngine(entry.check->report);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString recordTimeText(const std::string& time)
{
    const QDateTime moment = QDateTime::fromString(fromEngine(time), Qt::ISODate);
    return moment.isValid() ? moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")) : fromEngine(time);
}

QList<HistoryRow> historyRows(const SiteHistory& history)
{
    QList<HistoryRow> rows;
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        HistoryRow row;
        row.when = recordTimeText(entry->time);
        row.what = QString::fromUtf8(kActions[static_cast<int>(entry->action)]);
        row.file = fromEngine(entry->file);
        row.result = entry->check ? checkResultWord(*entry->check)
                                  : QStringLiteral("отпечаток ") + fromEngine(entry->fingerprint);
        row.detail = detailOf(*entry);
        rows << row;
    }
    return rows;
}

QString lastCheckText(const SiteHistory& history)
{
    const HistoryEntry* check = lastCheck(history);
    if (!check || !check->check)
        return QString();
    return recordTimeText(check->time) + QStringLiteral(" — ") + checkResultWord(*check->check);
}

} // namespace velmora
