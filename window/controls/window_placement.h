#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace velmora {

// Where a window of `outerSize` (frame and title bar included) goes in
// `available` (a screen's area without its panels and taskbar): centred,
// each division truncated, and moved back inside where it would stick out
// above or to the left. The caller makes a window that is too big fit first.
QPoint centredPosition(const QRect& available, QSize outerSize);

// The available area of `screen`, by default the window's own (the primary
// screen when it has none); empty when there is no screen.
QRect availableArea(const QWidget& window, QScreen* screen = nullptr);

// Moves a top-level window so that a window of `outerSize` is centred in its
// screen's available area. The outer size is given rather than measured
// because the frame is not known before the window is shown.
void centreOnScreen(QWidget& window, QSize outerSize, QScreen* screen = nullptr);

} // namespace velmora
