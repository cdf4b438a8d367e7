#include "window/numeric_field.h"

#include <algorithm>

#include "settings/decimal.h"
#include "settings/numeric_field_rule.h"

namespace velmora {

NumericFieldValidator::NumericFieldValidator(unsigned maximum, QObject* parent) : QValidator(parent), maximum_(maximum)
{
}

QValidator::State NumericFieldValidator::validate(QString& input, int& pos) const
{
    // Anything outside ASCII is not a digit; toLatin1 would map it to '?'.
    for (QChar c : input)
        if (c.unicode() > 0x7F)
            return Invalid;
    auto result = applyNumericFieldRule(input.toLatin1().toStdString(), pos, maximum_);
    if (!result)
        return Invalid;
    const QString shown = QString::fromLatin1(result->text.data(), static_cast<qsizetype>(result->text.size()));
    // Digits alone that the rule replaced: a value above the maximum.
    const bool digitsOnly =
        !input.isEmpty() && std::all_of(input.begin(), input.end(), [](QChar c) { return c.isDigit(); });
    if (digitsOnly && shown != input && shown == QString::number(maximum_) && clamped_)
        clamped_(input);
    // The line edit checks the "0" it was given once more before it shows it.
    selectionPending_ = result->selected || (selectionPending_ && input == shown && shown == QLatin1String("0"));
    input = shown;
    pos = result->caret;
    return Acceptable;
}

bool NumericFieldValidator::takeSelection() const
{
    const bool pending = selectionPending_;
    selectionPending_ = false;
    return pending;
}

NumericField::NumericField(const QString& text, unsigned maximum, int maxLength, QWidget* parent)
    : QLineEdit(parent), maximum_(maximum)
{
    if (maxLength > 0)
        setMaxLength(maxLength);
    setAlignment(Qt::AlignCenter);
    auto* validator = new NumericFieldValidator(maximum, this);
    validator->setClampedHandler([this](const QString& typed) { emit ValueClamped(typed, maximum_); });
    setValidator(validator);
    setText(text);
    validator->takeSelection(); // an empty initial text is no edit to select
    // Connected after the initial text, so that creating the field announces nothing.
    // The line edit has taken the new text and caret when it says so; only now
    // can the emptied field's "0" be selected.
    connect(this, &QLineEdit::textChanged, this, [this, validator] {
        if (validator->takeSelection())
            selectAll();
        emit ValueAccepted(value());
    });
}

unsigned NumericField::value() const
{
    // The validator keeps the text to digits; anything else reads as 0.
    const QByteArray digits = text().toLatin1();
    for (char c : digits)
        if (c < '0' || c > '9')
            return 0;
    return readDecimal(std::string_view(digits.constData(), static_cast<std::size_t>(digits.size())), maximum_);
}

} // namespace velmora
