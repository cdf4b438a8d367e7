#include "window/new_site_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

const char* const kTitle = "Новый объект";
const char* const kLabel = "&Начать с:";
const char* const kDefaults = "Настройки по умолчанию";
const char* const kNote = "Номера телефонов и сведения о прежнем объекте в новый объект не переносятся.";
constexpr int kVisibleRows = 8;
constexpr int kWidthCharacters = 60;

} // namespace

NewSiteDialog::NewSiteDialog(const QStringList& templates, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kTitle));
    starts_ = new QListWidget(this);
    starts_->setAccessibleName(QStringLiteral("Начать с"));
    starts_->addItem(QString::fromUtf8(kDefaults));
    for (const QString& name : templates)
        starts_->addItem(QStringLiteral("Шаблон «%1»").arg(name));
    starts_->setCurrentRow(0);
    starts_->setMinimumHeight(starts_->sizeHintForRow(0) * kVisibleRows + 2 * starts_->frameWidth());
    auto* label = new QLabel(QString::fromUtf8(kLabel), this);
    label->setBuddy(starts_);
    auto* note = new QLabel(QString::fromUtf8(kNote), this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(starts_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(starts_);
    layout->addWidget(note);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * kWidthCharacters);
    starts_->setFocus();
}

NewSiteStart NewSiteDialog::start() const
{
    const int row = starts_->currentRow();
    return row <= 0 ? NewSiteStart{} : NewSiteStart{row - 1};
}

} // namespace velmora
