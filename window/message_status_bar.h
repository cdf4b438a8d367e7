#pragma once

#include <QStatusBar>

namespace velmora {

// The window's status bar. A passing message wider than the bar (a long
// path, a read-back's note) is painted shortened with "…" instead of cut
// off unmarked, and is whole in the bar's tooltip while it lasts.
class MessageStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MessageStatusBar(QWidget* parent);

    // Where Qt paints a message while no permanent widget is shown.
    QRect messageArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool fits(const QString& message) const;
    void showWholeMessageInToolTip();
};

} // namespace velmora
