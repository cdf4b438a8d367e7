#pragma once

#include <QLineEdit>
#include <QValidator>

#include <functional>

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

    // Whether the text validate() gave back last is to be selected, once:
    // a validator can set the text and the caret but not a selection, and
    // the line edit drops any selection when it takes the new text.
    bool takeSelection() const;
    // Called with the digits typed whenever the maximum takes their place
    // (the text may not change: 2555 typed over 255).
    void setClampedHandler(std::function<void(const QString& typed)> handler) { clamped_ = std::move(handler); }

private:
    unsigned maximum_;
    // Set by an emptied field's "0", kept while that "0" is checked again.
    mutable bool selectionPending_ = false;
    std::function<void(const QString&)> clamped_;
};

// A centred line edit that holds a whole number from 0 to its maximum and
// announces every accepted change once, with the new value. Emptied, it
// shows "0" selected, so the digits typed next replace it.
class NumericField : public QLineEdit {
    Q_OBJECT
public:
    // maxLength 0: no limit on the number of characters.
    NumericField(const QString& text, unsigned maximum, int maxLength, QWidget* parent);

    unsigned value() const;

signals:
    void ValueAccepted(unsigned value);
    // The digits `typed` were above the maximum, which the field took instead.
    void ValueClamped(const QString& typed, unsigned maximum);

private:
    unsigned maximum_;
};

} // namespace velmora
