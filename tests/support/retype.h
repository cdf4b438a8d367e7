#pragma once

// Typing over a field's text with the keyboard, the way a user replaces it:
// for the Qt Test classes of the window only (the rest of tests/support is
// Qt-free).

#include <QLineEdit>
#include <QString>
#include <QTest>

namespace velmora::testing {

inline void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace velmora::testing
