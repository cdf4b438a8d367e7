#include "window/site_details_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

#include "settings/site_line.h"
#include "window/site_history_text.h"
#include "window/site_text_messages.h"

namespace velmora {

namespace {

// The one-line texts, in the order they are shown.
constexpr std::array<SiteText, 4> kLineTexts{SiteText::Name, SiteText::Address, SiteText::Customer, SiteText::Contact};

const char* const kChannelsLabel = "&Что подключено к каналам:";
const char* const kOwnersLabel = "В&ладельцы номеров:";
const char* const kVariantLabel = "&Вариант прошивки:";
const char* const kChannelColumns[] = {"Канал", "Что подключено"};
const char* const kOwnerColumns[] = {"Номер", "Телефон", "Владелец"};
const char* const kExampleLabel = "Протечка, ванная, под раковиной"; // sets a label column's width
constexpr int kLabelColumn = 1;                                      // of the channels
constexpr int kOwnerColumn = 2;                                      // of the numbers
constexpr int kPhoneColumn = 1;
constexpr int kNotesLinesShown = 5;
const char* const kHistoryLabel = "&История объекта:";
const char* const kNoHistory = "История объекта пуста: его ещё не подготавливали и не проверяли.";
const char* const kHistoryColumns[] = {"Когда", "Что", "Файл", "Результат"};
constexpr int kHistoryFileColumn = 2;
// More scroll: with Windows' rows (21 pixels) a fifth would leave the dialog
// too tall for a laptop's 1366 x 768 at a scale of 1.25.
constexpr int kHistoryRowsShown = 4;

QString caption(SiteText text)
{
    const std::string_view words = siteTextRow(text).russian;
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// «&Адрес:»: the caption's first letter its shortcut.
QLabel* captionFor(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

std::string trimmed(const QString& typed)
{
    return trimmedSite(typed.toStdString());
}

QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled); // neither chosen nor changed: the row's number
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem* textItem(const std::string& text)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    return item;
}

// A table of `rows` numbered rows, every row shown, its columns `columns`;
// the last stretches, and Tab leaves it (the arrows move inside).
QTableWidget* makeTable(int rows, const QStringList& columns, const QString& name, QWidget* parent)
{
    auto* table = new QTableWidget(rows, static_cast<int>(columns.size()), parent);
    table->setHorizontalHeaderLabels(columns);
    table->setAccessibleName(name);
    table->verticalHeader()->hide();
    table->setTabKeyNavigation(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    table->setWordWrap(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int row = 0; row < rows; ++row)
        table->setItem(row, 0, fixedItem(QString::number(row + 1)));
    return table;
}

// As tall as its rows; as wide as its fixed columns and a long label.
void fitTable(QTableWidget* table)
{
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
    table->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    int width = 2 * table->frameWidth() + table->fontMetrics().horizontalAdvance(QString::fromUtf8(kExampleLabel)) +
                table->fontMetrics().averageCharWidth() * 4;
    for (int column = 0; column + 1 < table->columnCount(); ++column)
        if (!table->isColumnHidden(column))
            width += table->horizontalHeader()->sectionSize(column);
    table->setMinimumWidth(width);
}

QStringList columnTexts(const char* const* columns, std::size_t count)
{
    QStringList texts;
    for (std::size_t at = 0; at < count; ++at)
        texts << QString::fromUtf8(columns[at]);
    return texts;
}

// What was done to the site, newest first: read-only, each row's details in its tooltip.
QTableWidget* makeHistoryTable(const SiteHistory& history, QWidget* parent)
{
    const QList<HistoryRow> rows = historyRows(history);
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(std::size(kHistoryColumns)), parent);
    table->setHorizontalHeaderLabels(columnTexts(kHistoryColumns, std::size(kHistoryColumns)));
    table->setAccessibleName(QString::fromUtf8(kHistoryLabel).remove(QLatin1Char('&')).chopped(1));
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideMiddle); // a long file name keeps its date and extension
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < rows.size(); ++row) {
        const HistoryRow& entry = rows[row];
        const QString cells[] = {entry.when, entry.what, entry.file, entry.result};
        for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setToolTip(column == kHistoryFileColumn ? entry.file + QStringLiteral("\n") + entry.detail
                                                          : entry.detail);
            table->setItem(row, column, item);
        }
    }
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kHistoryFileColumn, QHeaderView::Stretch);
    table->resizeRowsToContents();
    int height = header->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < std::min(table->rowCount(), kHistoryRowsShown); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
    return table;
}

} // namespace

SiteDetailsDialog::SiteDetailsDialog(const QString& title, const SiteDetails& offered,
                                     const std::array<QString, kPhoneCount>& phones, QWidget* parent,
                                     const SiteHistory& history)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto* texts = new QGridLayout; // captions on the left; a form layout would clip the longest
    for (std::size_t at = 0; at < kLineTexts.size(); ++at) {
        const SiteText text = kLineTexts[at];
        lines_[at] = new QLineEdit(QString::fromStdString(siteText(offered.texts, text)), this);
        lines_[at]->setAccessibleName(caption(text));
        const int row = static_cast<int>(at);
        texts->addWidget(captionFor(QStringLiteral("&%1:").arg(caption(text)), lines_[at], this), row, 0);
        texts->addWidget(lines_[at], row, 1);
    }
    variant_ = new QComboBox(this);
    variant_->setSizeAdjustPolicy(QComboBox::AdjustToContents); // as wide as its longest title from the start
    variant_->setAccessibleName(QString::fromUtf8(kVariantLabel).remove(QLatin1Char('&')).chopped(1));
    for (const FirmwareVariantInfo& info : firmwareVariants()) {
        variant_->addItem(QString::fromStdString(variantTitle(info)), static_cast<int>(info.variant));
        if (info.variant == offered.variant)
            variant_->setCurrentIndex(variant_->count() - 1);
    }
    texts->addWidget(captionFor(QString::fromUtf8(kVariantLabel), variant_, this), texts->rowCount(), 0);
    texts->addWidget(variant_, texts->rowCount() - 1, 1);

    notes_ = new QPlainTextEdit(QString::fromStdString(offered.texts.notes), this);
    notes_->setAccessibleName(caption(SiteText::Notes));
    notes_->setTabChangesFocus(true); // a tab is no text of a site's: Tab goes on to the next field
    notes_->setFixedHeight(notes_->fontMetrics().lineSpacing() * kNotesLinesShown +
                           2 * (notes_->frameWidth() + static_cast<int>(notes_->document()->documentMargin())));
    auto* notesColumn = new QVBoxLayout;
    notesColumn->addWidget(captionFor(QStringLiteral("&%1:").arg(caption(SiteText::Notes)), notes_, this));
    notesColumn->addWidget(notes_);
    notesColumn->addStretch();

    channels_ = makeTable(kChannelCount, columnTexts(kChannelColumns, std::size(kChannelColumns)),
                          caption(SiteText::ChannelName), this);
    for (int row = 0; row < kChannelCount; ++row)
        channels_->setItem(row, kLabelColumn, textItem(offered.texts.channelNames[row]));
    owners_ = makeTable(kPhoneCount, columnTexts(kOwnerColumns, std::size(kOwnerColumns)),
                        caption(SiteText::PhoneOwner), this);
    for (int row = 0; row < kPhoneCount; ++row) {
        QTableWidgetItem* phone = fixedItem(phones[row]);
        phone->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        owners_->setItem(row, kPhoneColumn, phone);
        owners_->setItem(row, kOwnerColumn, textItem(offered.texts.phoneOwners[row]));
    }
    owners_->setColumnHidden(kPhoneColumn,
                             std::all_of(phones.begin(), phones.end(), [](const QString& p) { return p.isEmpty(); }));
    for (QTableWidget* table : {channels_, owners_}) {
        table->resizeRowsToContents();
        fitTable(table);
        // The arrows and typing start at the first label; nothing is marked chosen before.
        table->selectionModel()->setCurrentIndex(table->model()->index(0, table->columnCount() - 1),
                                                 QItemSelectionModel::NoUpdate);
    }

    refusal_ = new QLabel(this);
    refusal_->setWordWrap(true);
    refusal_->setTextFormat(Qt::PlainText);
    refusal_->setStyleSheet(QStringLiteral("QLabel { color: #b00000; }"));
    refusal_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->addLayout(texts, 0, 0);
    grid->addLayout(notesColumn, 0, 1);
    grid->addWidget(captionFor(QString::fromUtf8(kChannelsLabel), channels_, this), 1, 0);
    grid->addWidget(captionFor(QString::fromUtf8(kOwnersLabel), owners_, this), 1, 1);
    grid->addWidget(channels_, 2, 0, Qt::AlignTop);
    grid->addWidget(owners_, 2, 1, Qt::AlignTop);
    if (history.empty()) {
        auto* none = new QLabel(QString::fromUtf8(kNoHistory), this);
        grid->addWidget(none, 3, 0, 1, 2);
    } else {
        history_ = makeHistoryTable(history, this);
        grid->addWidget(captionFor(QString::fromUtf8(kHistoryLabel), history_, this), 3, 0, 1, 2);
        grid->addWidget(history_, 4, 0, 1, 2);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetMinimumSize); // never narrower than a caption and its field
    layout->addLayout(grid);
    layout->addWidget(refusal_);
    layout->addWidget(buttons);

    // Tab goes down the texts, then the notes, the variant, the tables and the history.
    std::vector<QWidget*> order{lines_[0], lines_[1], lines_[2], lines_[3], notes_, variant_, channels_, owners_};
    if (history_)
        order.push_back(history_);
    order.push_back(buttons->button(QDialogButtonBox::Ok));
    order.push_back(buttons->button(QDialogButtonBox::Cancel));
    for (std::size_t at = 0; at + 1 < order.size(); ++at)
        setTabOrder(order[at], order[at + 1]);
    lines_[0]->setFocus();
}

SiteDetails SiteDetailsDialog::details() const
{
    SiteDetails details;
    for (std::size_t at = 0; at < kLineTexts.size(); ++at)
        siteText(details.texts, kLineTexts[at]) = trimmed(lines_[at]->text());
    details.texts.notes = trimmed(notes_->toPlainText());
    for (int row = 0; row < kChannelCount; ++row)
        details.texts.channelNames[row] = trimmed(channels_->item(row, kLabelColumn)->text());
    for (int row = 0; row < kPhoneCount; ++row)
        details.texts.phoneOwners[row] = trimmed(owners_->item(row, kOwnerColumn)->text());
    details.variant = static_cast<FirmwareVariant>(variant_->currentData().toInt());
    return details;
}

QString SiteDetailsDialog::refusal() const
{
    return refusal_->isHidden() ? QString() : refusal_->text();
}

QLineEdit* SiteDetailsDialog::textField(SiteText text) const
{
    for (std::size_t at = 0; at < kLineTexts.size(); ++at)
        if (kLineTexts[at] == text)
            return lines_[at];
    return nullptr;
}

QString SiteDetailsDialog::firstRefusal()
{
    const SiteDetails typed = details();
    auto check = [&](SiteText text, int index) {
        const SiteTextRow& row = siteTextRow(text);
        return checkSiteText(siteText(typed.texts, text, index), row.maxCharacters, row.maxLines);
    };
    for (std::size_t at = 0; at < kLineTexts.size(); ++at) {
        if (kLineTexts[at] == SiteText::Name && typed.texts.name.empty()) {
            lines_[at]->setFocus();
            return emptySiteNameText();
        }
        if (const SiteCheck found = check(kLineTexts[at], 0); found.problem != SiteProblem::None) {
            lines_[at]->setFocus();
            return siteTextProblemText(kLineTexts[at], 0, found);
        }
    }
    if (const SiteCheck found = check(SiteText::Notes, 0); found.problem != SiteProblem::None) {
        notes_->setFocus();
        return siteTextProblemText(SiteText::Notes, 0, found);
    }
    const struct {
        QTableWidget* table;
        int column;
        SiteText text;
    } labels[] = {{channels_, kLabelColumn, SiteText::ChannelName}, {owners_, kOwnerColumn, SiteText::PhoneOwner}};
    for (const auto& label : labels)
        for (int row = 0; row < label.table->rowCount(); ++row)
            if (const SiteCheck found = check(label.text, row); found.problem != SiteProblem::None) {
                label.table->setCurrentCell(row, label.column);
                label.table->setFocus();
                return siteTextProblemText(label.text, row, found);
            }
    return QString();
}

void SiteDetailsDialog::accept()
{
    const QString refusal = firstRefusal();
    refusal_->setText(refusal);
    refusal_->setVisible(!refusal.isEmpty());
    if (refusal.isEmpty())
        QDialog::accept();
}

} // namespace velmora
