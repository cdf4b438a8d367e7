#pragma once

#include <QByteArray>
#include <QGroupBox>

#include <array>
#include <functional>
#include <vector>

#include "settings/configuration.h"
#include "settings/phone_warnings.h"
#include "window/row_names.h"

class QAction;
class QLineEdit;

namespace velmora {

class NumericField;

// The phone list panel: ten SMS recipient numbers and the two recipient
// counts. Every accepted change raises InputChanged (the channel panel then
// rebuilds its block); Assemble builds the EEPROM image text from that block
// and these fields, keeps it as Image and raises ImageReady.
class TClassChildGroupBox_447C760 : public QGroupBox {
    Q_OBJECT
public:
    explicit TClassChildGroupBox_447C760(QWidget* parent);

    // Where Assemble pulls the channel block from.
    void setChannels(std::function<QByteArray()> channels) { Channels = std::move(channels); }

    // The image text of the last Assemble (Windows-1251); empty before the first one.
    QByteArray Image() const { return image_; }

    // The fields as they are now; phone texts in Windows-1251.
    PhoneSettings settings() const;

    // Puts `settings` into the fields without announcing anything; the
    // caller runs the update once.
    void showSettings(const PhoneSettings& settings);

    // What the fields hold that can be written but is likely a mistake, as of
    // the last Assemble (or showSettings); the fields are marked for it.
    const std::vector<PhoneWarning>& warnings() const { return warnings_; }

    // Whose each number is, as the site says: each field's tooltip and the
    // panel's messages name the number with its owner.
    void setOwners(const PhoneOwners& owners);
    const PhoneOwners& owners() const { return owners_; }

    QLineEdit* phoneField(int index) const { return phoneFields_[index]; }
    NumericField* alarmRecipientsField() const { return alarmRecipients_; }
    NumericField* powerArmRecipientsField() const { return powerArmRecipients_; }
    // The two counts in the panel's order: 0 the alarm's, 1 the power and arming one's.
    NumericField* countField(int index) const { return index == 0 ? alarmRecipients_ : powerArmRecipients_; }

    // «Заполнить неизменённые номера номером 1» (Ctrl+1, and in every phone
    // field's context menu): the placeholders that no count covers become
    // number 1, so that only the customer's numbers can call the alarm.
    QAction* fillAction() const { return fillAction_; }

public slots:
    void Assemble();
    // Carries out fillAction: fills the fields, or says why not, and announces the change once.
    void fillUncoveredPlaceholders();

signals:
    void InputChanged();
    void ImageReady(const QByteArray& image);
    // What the fill action did, or why it did nothing, for the status bar.
    void FillReported(const QString& message);
    // Why a paste into a phone field was refused, for the status bar.
    void PasteRefused(const QString& message);

private:
    // Marks each field with its error (red) or warning (amber), with a tooltip that says why.
    void markFields();

    std::function<QByteArray()> Channels;
    std::array<QLineEdit*, kPhoneCount> phoneFields_{};
    NumericField* alarmRecipients_ = nullptr;
    NumericField* powerArmRecipients_ = nullptr;
    QAction* fillAction_ = nullptr;
    QByteArray image_;
    std::string assembled_;
    std::vector<PhoneWarning> warnings_;
    PhoneOwners owners_{};
};

} // namespace velmora
