#include "window/sheet_details_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/dialog_titles.h"

namespace velmora {

namespace {

const char* const kSiteLabel = "&Объект (название или адрес; печатается на листе, в EEPROM не записывается):";
const char* const kVariantLabel = "&Вариант прошивки (каналы, которые он не использует, отмечаются на листе):";

QLabel* labelFor(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    label->setBuddy(buddy);
    return label;
}

} // namespace

SheetDetailsDialog::SheetDetailsDialog(const SheetDetails& offered, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kSheetTitle));
    site_ = new QLineEdit(offered.site, this);
    site_->setAccessibleName(QStringLiteral("Объект"));
    variant_ = new QComboBox(this);
    variant_->setAccessibleName(QStringLiteral("Вариант прошивки"));
    for (const FirmwareVariantInfo& info : firmwareVariants()) {
        variant_->addItem(QString::fromStdString(variantTitle(info)), static_cast<int>(info.variant));
        if (info.variant == offered.variant)
            variant_->setCurrentIndex(variant_->count() - 1);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Далее"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelFor(kSiteLabel, site_, this));
    layout->addWidget(site_);
    layout->addSpacing(6);
    layout->addWidget(labelFor(kVariantLabel, variant_, this));
    layout->addWidget(variant_);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    site_->setFocus();
    site_->selectAll();
    setMinimumWidth(site_->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('m'))));
}

SheetDetails SheetDetailsDialog::details() const
{
    return {site_->text(), static_cast<FirmwareVariant>(variant_->currentData().toInt())};
}

} // namespace velmora
