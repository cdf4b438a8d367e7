#include "window/controls/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace velmora {

QPoint centredPosition(const QRect& available, QSize outerSize)
{
    return QPoint(std::max(available.left(), available.left() + (available.width() - outerSize.width()) / 2),
                  std::max(available.top(), available.top() + (available.height() - outerSize.height()) / 2));
}

QRect availableArea(const QWidget& window, QScreen* screen)
{
    if (!screen)
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void centreOnScreen(QWidget& window, QSize outerSize, QScreen* screen)
{
    const QRect area = availableArea(window, screen);
    if (area.isValid())
        window.move(centredPosition(area, outerSize));
}

} // namespace velmora
