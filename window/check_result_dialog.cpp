#include "window/check_result_dialog.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "window/local_path.h"
#include "window/result_table.h"

namespace velmora {

namespace {

const char* const kTitle = "Результат проверки";
const char* const kColumns[] = {"Что", "В микроконтроллере", "Ожидалось"};
const char* const kTableName = "Различия";

QTableWidget* makeTable(const QList<CheckFindingRow>& rows, QWidget* parent)
{
    QStringList header;
    for (const char* column : kColumns)
        header << QString::fromUtf8(column);
    QList<QStringList> cells;
    for (const CheckFindingRow& row : rows)
        cells << QStringList{row.what, row.read, row.expected};
    return resultTable(header, QString::fromUtf8(kTableName), cells, parent);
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
    layout->addWidget(resultLine(QStringLiteral("Файл чтения: ") + view.readBack, this));
    summary_ = resultLine(view.summary, this);
    QFont bold = summary_->font();
    bold.setBold(true);
    summary_->setFont(bold);
    layout->addWidget(summary_);
    for (const QString& note : view.notes)
        layout->addWidget(resultLine(note, this));
    if (!view.rows.isEmpty()) {
        table_ = makeTable(view.rows, this);
        layout->addWidget(table_);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (!view.report.isEmpty()) {
        layout->addWidget(resultLine(QStringLiteral("Акт проверки: ") + view.report, this));
        reportButton_ = buttons->addButton(QStringLiteral("&Открыть акт"), QDialogButtonBox::ActionRole);
        connect(reportButton_, &QPushButton::clicked, this, [this, report = view.report] { openReport_(report); });
    }
    layout->addWidget(buttons);
    close->setDefault(true);
    close->setFocus();
}

} // namespace velmora
