#include "window/result_table.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace velmora {

namespace {

// More rows scroll.
constexpr int kVisibleRows = 14;
// Room on either side of a column's widest text.
constexpr int kColumnPadding = 12;

} // namespace

QLabel* resultLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QTableWidget* resultTable(const QStringList& header, const QString& accessibleName, const QList<QStringList>& rows,
                          QWidget* parent)
{
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(header.size()), parent);
    table->setHorizontalHeaderLabels(header);
    table->setAccessibleName(accessibleName);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size() && column < header.size(); ++column) {
            auto* item = new QTableWidgetItem(rows[row][column]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable); // read-only
            table->setItem(row, column, item);
        }

    // As wide as its texts; as tall as its rows, up to kVisibleRows.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    for (int column = 0; column < table->columnCount(); ++column)
        table->setColumnWidth(column, table->columnWidth(column) + kColumnPadding);
    const bool scrolls = table->rowCount() > kVisibleRows;
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < std::min(table->rowCount(), kVisibleRows); ++row)
        height += table->rowHeight(row);
    const int width = table->horizontalHeader()->length() + 2 * table->frameWidth() +
                      (scrolls ? table->verticalScrollBar()->sizeHint().width() : 0);
    table->setFixedSize(width, height);
    return table;
}

} // namespace velmora
