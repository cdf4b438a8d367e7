#include "window/message_status_bar.h"

#include <QPainter>
#include <QStyleOption>

namespace velmora {

namespace {

// QStatusBar's margins around a message: 6 pixels before it, 12 after.
constexpr int kMessageLeft = 6;
constexpr int kMessageRightMargin = 12;

} // namespace

MessageStatusBar::MessageStatusBar(QWidget* parent) : QStatusBar(parent)
{
    connect(this, &QStatusBar::messageChanged, this, &MessageStatusBar::showWholeMessageInToolTip);
}

void MessageStatusBar::showWholeMessageInToolTip()
{
    const QString message = currentMessage();
    setToolTip(fits(message) ? QString() : message);
}

void MessageStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    // A message can come before the window has laid the bar out at its width.
    showWholeMessageInToolTip();
}

QRect MessageStatusBar::messageArea() const
{
    return QRect(kMessageLeft, 0, width() - kMessageLeft - kMessageRightMargin, height());
}

bool MessageStatusBar::fits(const QString& message) const
{
    return fontMetrics().horizontalAdvance(message) <= messageArea().width();
}

void MessageStatusBar::paintEvent(QPaintEvent* event)
{
    const QString message = currentMessage();
    if (fits(message)) {
        QStatusBar::paintEvent(event);
        return;
    }
    // As QStatusBar paints a message (the window shows no widget beside
    // one), the text shortened to the room there is.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
    painter.setPen(palette().windowText().color());
    const QRect area = messageArea();
    painter.drawText(area, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(message, Qt::ElideRight, area.width()));
}

} // namespace velmora
