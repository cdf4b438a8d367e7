#pragma once

#include <QList>

class QPushButton;
class QWidget;

namespace velmora {

class TClassChildGroupBox_3EBE4C0;
class TClassChildGroupBox_447C760;

// Gives the channel panel's controls the names a screen reader says
// ("Канал 1, задержка срабатывания") and sets the Tab order to the visual
// one: each channel row (delay, contact, purpose) from 1 to 8, the three
// timings, phones 1 to 10, the two counts, the code view, then `buttons`.
void setUpKeyboardAccess(TClassChildGroupBox_3EBE4C0& channels, TClassChildGroupBox_447C760& phones, QWidget& codeView,
                         const QList<QPushButton*>& buttons);

} // namespace velmora
