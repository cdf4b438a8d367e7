#pragma once

#include <QList>
#include <QString>

#include <string>

#include "sites/site_history.h"

namespace velmora {

// An entry of a site's history as the site's details list it.
struct HistoryRow {
    QString when;   // «03.01.2027 14:05», this computer's time
    QString what;   // «Подготовка», «Лист настроек», «Проверка»
    QString file;   // the file made or read
    QString result; // a check's «совпадает» / «не совпадает»; the settings' fingerprint otherwise
    QString detail; // the firmware, the fingerprint and the report, for a tooltip

    bool operator==(const HistoryRow&) const = default;
};

// A record's time («2027-01-03T14:05:00+03:00») as this computer's: «03.01.2027 14:05».
QString recordTimeText(const std::string& time);

// The history, newest first.
QList<HistoryRow> historyRows(const SiteHistory& history);

// «03.01.2027 14:05 — совпадает», «… — не совпадает»; empty when the site was never checked.
QString lastCheckText(const SiteHistory& history);

} // namespace velmora
