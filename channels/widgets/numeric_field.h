#pragma once

#include <QLineEdit>
#include <QValidator>

namespace velmora {

// Applies the numeric field rule as the user types or pastes: a change with
// any other character than a digit is refused before it shows (the line edit
// puts the old text and caret back), an emptied field becomes "0", and a
// value above the maximum becomes the maximum.
class NumericFieldValidator : public QValidator {
    Q_OBJECT
public:
    NumericFieldValidator(unsigned maximum, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    unsigned maximum_;
};

// A centred line edit that holds a whole number from 0 to its maximum and
// announces every accepted change once, with the new value.
class NumericField : public QLineEdit {
    Q_OBJECT
public:
    // maxLength 0: no limit on the number of characters.
    NumericField(const QString& text, unsigned maximum, int maxLength, QWidget* parent);

    unsigned value() const;

signals:
    void ValueAccepted(unsigned value);

private:
    unsigned maximum_;
};

} // namespace velmora
