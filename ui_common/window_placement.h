#pragma once

#include <QSize>

class QScreen;
class QWidget;

namespace velmora {

// Moves a top-level window so that a window of `outerSize` (frame and title
// bar included) is centred on `screen`, by default the window's own (the
// primary screen when it has none). The outer size is given rather than
// measured because the frame is not known before the window is shown.
void centreOnScreen(QWidget& window, QSize outerSize, QScreen* screen = nullptr);

} // namespace velmora
