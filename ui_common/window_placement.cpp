/*
 * Centres a window from a size the caller supplies.
 */
#include "ui_common/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velmora {

void centreOnScreen(QWidget& window, QSize outerSize, QScreen* screen)
{
    if (!screen)
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // The area's origin counts with several screens: at left 1920 and width 1920, an 800-wide
    // window goes to x 2480.
    window.move(area.left() + (area.width() - outerSize.width()) / 2,
                area.top() + (area.height() - outerSize.height()) / 2);
}

} // namespace velmora
