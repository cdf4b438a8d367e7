#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;
class QWidget;

namespace velmora {

// A line of a result dialog: plain text (a file's name can look like HTML),
// selectable, so that a path or a mark can be copied.
QLabel* resultLine(const QString& text, QWidget* parent);

// A read-only table of a result dialog (a comparison's or a check's): rows
// selected whole, no cell cut (each column as wide as its texts), as tall as
// its rows up to `visibleRows` (then it scrolls), and no wider than itself.
QTableWidget* resultTable(const QStringList& header, const QString& accessibleName, const QList<QStringList>& rows,
                          QWidget* parent);

} // namespace velmora
