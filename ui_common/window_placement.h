#pragma once

#include <QSize>

class QWidget;

namespace velmora {

// Moves a top-level window so that a window of `outerSize` (frame and title
// bar included) is centred on its screen. The outer size is given rather
// than measured because the frame is not known before the window is shown.
void centreOnScreen(QWidget& window, QSize outerSize);

} // namespace velmora
