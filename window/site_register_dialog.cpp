#include "window/site_register_dialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>

#include "sites/site_folder.h"
#include "window/file_error_text.h"
#include "window/local_path.h"
#include "window/register_transfer.h"
#include "window/site_register_model.h"

namespace velmora {

namespace {

const char* const kTitle = "Объекты";
const char* const kSearchLabel = "&Поиск: название, адрес, заказчик, телефон, владелец номера, канал";
const char* const kRecentNote = "Недавно открытые объекты — в начале списка, жирным шрифтом.";
const char* const kNoneFound = "Ничего не найдено.";
const char* const kNoSites = "Объектов пока нет: сохраните первый объект или создайте новый.";
const char* const kNoRootYet = "Папки объектов ещё нет: она появится, когда будет сохранён первый объект.";
// Column widths, in average characters: the name's; the date's and the
// variant's fit their texts.
constexpr int kNameCharacters = 34;
constexpr int kDialogCharacters = 150;
// Rows the table shows at first; at least, when a damaged site's reason
// takes room below it.
constexpr int kVisibleRows = 14;
constexpr int kFewestRows = 6;

// The sites of `recent` that are not under the sites folder, read one by
// one: a folder that no longer holds a record is left out.
std::vector<RegisterEntry> recentElsewhere(const QStringList& recent, const std::vector<RegisterEntry>& listed)
{
    std::vector<RegisterEntry> entries;
    for (const QString& folder : recent) {
        bool isListed = false;
        for (const RegisterEntry& entry : listed)
            isListed = isListed || absolutePath(pathFromEngine(entry.folder)) == absolutePath(folder);
        if (isListed || !siteFolderOf(enginePath(folder)))
            continue;
        RegisterEntry entry;
        entry.folder = enginePath(folder);
        std::variant<SiteReading, RecordError> read = readSite(enginePath(folder));
        if (auto* reading = std::get_if<SiteReading>(&read)) {
            entry.searchable = searchableSite(reading->record);
            entry.record = std::move(reading->record);
        } else
            entry.error = std::get<RecordError>(read);
        entries.push_back(std::move(entry));
    }
    return entries;
}

QPushButton* makeButton(const char* text, QWidget* parent)
{
    return new QPushButton(QString::fromUtf8(text), parent);
}

} // namespace

SiteRegisterDialog::SiteRegisterDialog(const QString& root, const QStringList& recent, QWidget* parent)
    : QDialog(parent), root_(root), recent_(recent),
      openFolder_([](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); })
{
    setWindowTitle(QString::fromUtf8(kTitle));
    // A long network path is shortened in its middle, never widening the
    // dialog past the screen; the whole of it is in the tooltip.
    const QString rootText = QStringLiteral("Папка объектов: ") + fullPath(root);
    auto* rootLine = new QLabel(
        fontMetrics().elidedText(rootText, Qt::ElideMiddle, fontMetrics().averageCharWidth() * (kDialogCharacters - 6)),
        this);
    rootLine->setTextFormat(Qt::PlainText);
    rootLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rootLine->setToolTip(rootText);

    search_ = new QLineEdit(this);
    search_->setClearButtonEnabled(true);
    search_->setAccessibleName(QStringLiteral("Поиск"));
    auto* searchLabel = new QLabel(QString::fromUtf8(kSearchLabel), this);
    searchLabel->setBuddy(search_);
    search_->installEventFilter(this);

    model_ = new SiteRegisterModel(this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    table_->setAccessibleName(QString::fromUtf8(kTitle));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    QHeaderView* header = table_->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionResizeMode(SiteRegisterModel::AddressColumn, QHeaderView::Stretch);
    const QFontMetrics& metrics = fontMetrics();
    const int padding = metrics.averageCharWidth() * 3;
    header->resizeSection(SiteRegisterModel::NameColumn, metrics.averageCharWidth() * kNameCharacters);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    header->resizeSection(SiteRegisterModel::VariantColumn,
                          std::max(boldMetrics.horizontalAdvance(QStringLiteral("Вариант")),
                                   boldMetrics.horizontalAdvance(QStringLiteral("6+1"))) +
                              padding);
    header->resizeSection(SiteRegisterModel::ChangedColumn,
                          std::max(boldMetrics.horizontalAdvance(QStringLiteral("Изменён")),
                                   boldMetrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00"))) +
                              padding);
    header->resizeSection(
        SiteRegisterModel::LastCheckColumn,
        std::max(boldMetrics.horizontalAdvance(QStringLiteral("Последняя проверка")),
                 // The longest result, in bold as a recent site's row is.
                 boldMetrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00 — совпадает (только EEPROM)"))) +
            padding);
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    table_->setMinimumHeight(rowHeight * kFewestRows + header->sizeHint().height() + 2 * table_->frameWidth());

    recentNote_ = new QLabel(QString::fromUtf8(kRecentNote), this);
    count_ = new QLabel(this);
    count_->setTextFormat(Qt::PlainText);
    count_->setWordWrap(true);
    problem_ = new QLabel(this);
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problem_->hide();
    transfer_ = new QLabel(this);
    transfer_->setTextFormat(Qt::PlainText);
    transfer_->setWordWrap(true);
    transfer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    transfer_->hide();

    open_ = makeButton("&Открыть", this);
    new_ = makeButton("&Новый объект", this);
    folder_ = makeButton("Открыть &папку", this);
    refresh_ = makeButton("О&бновить", this);
    export_ = makeButton("&Экспорт…", this);
    import_ = makeButton("&Импорт…", this);
    auto* close = makeButton("&Закрыть", this);
    export_->setToolTip(QStringLiteral("Сохранить список объектов в таблицу CSV для Excel или LibreOffice"));
    import_->setToolTip(QStringLiteral("Создать объекты из таблицы CSV: одна строка — один объект"));
    export_->setEnabled(false);
    import_->setEnabled(false);
    open_->setDefault(true);
    refresh_->setToolTip(QStringLiteral("Прочитать папку объектов заново (F5)"));
    folder_->setToolTip(QStringLiteral("Показать папку объекта в диспетчере файлов"));

    connect(search_, &QLineEdit::textChanged, this, &SiteRegisterDialog::filter);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &SiteRegisterDialog::showChosen);
    connect(table_, &QTableView::doubleClicked, this, &SiteRegisterDialog::openChosen);
    connect(open_, &QPushButton::clicked, this, &SiteRegisterDialog::openChosen);
    connect(new_, &QPushButton::clicked, this, [this] {
        choice_ = RegisterChoice{RegisterChoice::Action::New, QString()};
        QDialog::accept();
    });
    connect(folder_, &QPushButton::clicked, this, [this] {
        if (const int row = chosenRow(); row >= 0)
            openFolder_(model_->site(row).folder);
    });
    connect(refresh_, &QPushButton::clicked, this, &SiteRegisterDialog::refresh);
    connect(export_, &QPushButton::clicked, this, [this] { showTransfer(exportRegister(*dialogs_, this, root_)); });
    connect(import_, &QPushButton::clicked, this, [this] {
        const QString result = importRegister(*dialogs_, this, root_);
        if (!result.isEmpty())
            refresh();
        showTransfer(result);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &SiteRegisterDialog::refresh);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open_);
    buttons->addWidget(new_);
    buttons->addWidget(folder_);
    buttons->addWidget(refresh_);
    buttons->addWidget(export_);
    buttons->addWidget(import_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rootLine);
    layout->addWidget(searchLabel);
    layout->addWidget(search_);
    layout->addWidget(recentNote_);
    layout->addWidget(table_, 1);
    layout->addWidget(count_);
    layout->addWidget(problem_);
    layout->addWidget(transfer_);
    layout->addLayout(buttons);
    QWidget* order[] = {search_, table_, open_, new_, folder_, refresh_, export_, import_, close};
    for (std::size_t at = 0; at + 1 < std::size(order); ++at)
        setTabOrder(order[at], order[at + 1]);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    resize(metrics.averageCharWidth() * kDialogCharacters,
           sizeHint().height() + rowHeight * (kVisibleRows - kFewestRows));

    refresh();
    search_->setFocus();
}

void SiteRegisterDialog::refresh()
{
    const int row = chosenRow();
    const QString chosen = row >= 0 ? model_->site(row).folder : QString();
    std::optional<FileError> error;
    const std::vector<RegisterEntry> listed = listSites(enginePath(root_), &error);
    listError_.clear();
    if (error)
        listError_ = error->systemError == ENOENT
                         ? QString::fromUtf8(kNoRootYet)
                         : QStringLiteral("Папка объектов не прочитана: %1.").arg(reasonText(*error));
    model_->setRows(registerRows(listed, recent_, recentElsewhere(recent_, listed)));
    const int again = chosen.isEmpty() ? -1 : model_->rowOf(chosen);
    choose(again >= 0 ? again : 0);
    updateCount();
}

void SiteRegisterDialog::setDialogs(UserDialogs* dialogs)
{
    dialogs_ = dialogs;
    export_->setEnabled(dialogs_ != nullptr);
    import_->setEnabled(dialogs_ != nullptr);
}

void SiteRegisterDialog::showTransfer(const QString& result)
{
    if (result.isEmpty())
        return;
    transfer_->setText(result);
    transfer_->show();
}

void SiteRegisterDialog::filter(const QString& query)
{
    model_->setQuery(query);
    choose(0);
    updateCount();
}

int SiteRegisterDialog::chosenRow() const
{
    const QModelIndex current = table_->currentIndex();
    return current.isValid() && current.row() < model_->rowCount() ? current.row() : -1;
}

void SiteRegisterDialog::choose(int row)
{
    if (row < model_->rowCount()) {
        const QModelIndex index = model_->index(row, SiteRegisterModel::NameColumn);
        table_->setCurrentIndex(index);
        table_->scrollTo(index);
    }
    showChosen();
}

void SiteRegisterDialog::showChosen()
{
    const int row = chosenRow();
    const QString problem = row >= 0 ? model_->site(row).problem : QString();
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
    open_->setEnabled(row >= 0 && problem.isEmpty());
    folder_->setEnabled(row >= 0);
}

void SiteRegisterDialog::updateCount()
{
    bool anyRecent = false;
    for (int row = 0; row < model_->rowCount() && !anyRecent; ++row)
        anyRecent = model_->site(row).recent;
    recentNote_->setVisible(anyRecent);
    if (!listError_.isEmpty() && model_->siteCount() == 0)
        count_->setText(listError_);
    else if (model_->siteCount() == 0)
        count_->setText(QString::fromUtf8(kNoSites));
    else if (model_->rowCount() == 0)
        count_->setText(QString::fromUtf8(kNoneFound));
    else if (model_->query().trimmed().isEmpty())
        count_->setText(QStringLiteral("Объектов: %1").arg(model_->siteCount()));
    else
        count_->setText(QStringLiteral("Найдено: %1 из %2").arg(model_->rowCount()).arg(model_->siteCount()));
}

void SiteRegisterDialog::openChosen()
{
    const int row = chosenRow();
    if (row < 0 || !model_->site(row).problem.isEmpty())
        return;
    choice_ = RegisterChoice{RegisterChoice::Action::Open, model_->site(row).folder};
    QDialog::accept();
}

// Up, Down, Page Up and Page Down in the search box move in the table, so
// that a site is found and opened without leaving the box.
bool SiteRegisterDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QKeyEvent moved(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(table_, &moved);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmora
