#pragma once

#include <QPlainTextEdit>

namespace velmora {

// A read-only text box that wraps at its right edge and never scrolls
// sideways; its text can be selected and copied.
inline QPlainTextEdit* makeReadOnlyTextBox(QWidget* parent, const QRect& place, Qt::ScrollBarPolicy vertical)
{
    auto* box = new QPlainTextEdit(parent);
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(vertical);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

} // namespace velmora
