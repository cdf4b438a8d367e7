#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "sites/site_record.h"

namespace velmora {

// One finding of a check as its result shows it: what, the chip's value,
// the site's.
struct CheckFindingRow {
    QString what; // «Канал 5 (Протечка, ванная): задержка срабатывания», «Программа: …»
    QString read; // in the microcontroller
    QString expected;

    bool operator==(const CheckFindingRow&) const = default;
};

// What the result of a check with differences shows.
struct CheckResultView {
    QString readBack;            // the read-back, with its full folder
    QString summary;             // «Не совпадает»
    QStringList notes;           // another variant's program, what was not compared and why
    QList<CheckFindingRow> rows; // every finding
    QString report;              // the printed report, with its full folder; empty when none
};

// «совпадает», «совпадает (только EEPROM)» (the program was not read),
// «не совпадает»: as the history and the register say it.
QString checkResultWord(const CheckFindings& findings);

// A word of the chip as programmer software shows it: «0123h».
QString chipWordText(unsigned word);

// Every finding of `findings` in the installer's words: the settings as
// the comparison names them (with the site's labels), the EEPROM blank or
// not read, the program and the configuration word with the first
// address, the value read and the one expected (a blank word «пусто») and
// the count, the words not read; a program of another variant named.
CheckResultView checkResultView(const CheckFindings& findings, const SiteTexts& texts, FirmwareVariant variant,
                                const QString& readBack, const QString& report);

// One line for the status bar after a check that matched: what was
// compared (whether the program was too), short enough for the bar whole.
QString checkMatchText(const CheckFindings& findings);

} // namespace velmora
