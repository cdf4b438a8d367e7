#include "window/check_result_dialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

#include "window/local_path.h"

namespace velmora {

namespace {

const char* const kTitle = "Результат проверки";
const char* const kColumns[] = {"Что", "В микроконтроллере", "Ожидалось"};
const char* const kTableName = "Различия";
constexpr int kVisibleRows = 14;
constexpr int kColumnPadding = 12;

QLabel* makeLine(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QTableWidget* makeTable(const QList<CheckFindingRow>& rows, QWidget* parent)
{
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(std::size(kColumns)), parent);
    QStringList header;
    for (const char* column : kColumns)
        header << QString::fromUtf8(column);
    table->setHorizontalHeaderLabels(header);
    table->setAccessibleName(QString::fromUtf8(kTableName));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    for (int row = 0; row < rows.size(); ++row) {
        const QString cells[] = {rows[row].what, rows[row].read, rows[row].expected};
        for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(row, column, item);
        }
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

} // namespace

CheckResultDialog::CheckResultDialog(const CheckResultView& view, QWidget* parent)
    : QDialog(parent), openReport_([](const QString& file) {
          QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(file)));
      })
{
    setWindowTitle(QString::fromUtf8(kTitle));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeLine(QStringLiteral("Файл чтения: ") + view.readBack, this));
    summary_ = makeLine(view.summary, this);
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    layout->addWidget(summary_);
    for (const QString& note : view.notes)
        layout->addWidget(makeLine(note, this));
    if (!view.rows.isEmpty()) {
        table_ = makeTable(view.rows, this);
        layout->addWidget(table_);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!view.report.isEmpty()) {
        layout->addWidget(makeLine(QStringLiteral("Акт проверки: ") + view.report, this));
        reportButton_ = buttons->addButton(QStringLiteral("&Открыть акт"), QDialogButtonBox::ActionRole);
        connect(reportButton_, &QPushButton::clicked, this, [this, report = view.report] { openReport_(report); });
    }
    layout->addWidget(buttons);
    close->setDefault(true);
    close->setFocus();
}

} // namespace velmora
