#pragma once

#include <QDialog>
#include <QString>

#include "settings/firmware_variant.h"

class QComboBox;
class QLineEdit;

namespace velmora {

// What the settings sheet prints beside the settings: the site line and the
// firmware variant.
struct SheetDetails {
    QString site;
    FirmwareVariant variant = FirmwareVariant::Discrete8;
};

// Asks for the sheet's site line and firmware variant, offering `offered`.
class SheetDetailsDialog : public QDialog {
    Q_OBJECT
public:
    SheetDetailsDialog(const SheetDetails& offered, QWidget* parent);

    SheetDetails details() const;

    QLineEdit* siteField() const { return site_; }
    QComboBox* variantChoice() const { return variant_; }

private:
    QLineEdit* site_ = nullptr;
    QComboBox* variant_ = nullptr;
};

} // namespace velmora
