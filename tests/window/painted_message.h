#pragma once

// A status bar's message as the user sees it: the bar's pixels, against
// those of a bar of the same size, font and palette with that message alone
// (shortened with "…" as MessageStatusBar paints one wider than the bar).

#include <QImage>
#include <QStatusBar>

inline QImage paintedPixels(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage messageAlonePixels(QStatusBar& bar, const QString& message)
{
    // Qt leaves 6 pixels before a message and 12 after.
    const int room = bar.width() - 18;
    const QString shown = bar.fontMetrics().horizontalAdvance(message) <= room
                              ? message
                              : bar.fontMetrics().elidedText(message, Qt::ElideRight, room);
    QStatusBar alone;
    alone.setSizeGripEnabled(false);
    alone.setFont(bar.font());
    alone.setPalette(bar.palette());
    alone.setFixedSize(bar.size());
    alone.showMessage(shown);
    return paintedPixels(alone);
}

// Whether `message` fits `bar` whole, not shortened with "…".
inline bool fitsWhole(QStatusBar& bar, const QString& message)
{
    return bar.fontMetrics().horizontalAdvance(message) <= bar.width() - 18;
}

// Whether `bar` shows `message` and paints nothing else.
inline bool paintsAlone(QStatusBar& bar, const QString& message)
{
    return bar.currentMessage() == message && paintedPixels(bar) == messageAlonePixels(bar, message);
}
