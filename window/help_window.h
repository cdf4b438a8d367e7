#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace velmora {

// The user guide, in a window of its own owned by the main window. Closing
// it only hides it; the next Show brings it back where it was.
class TClassChildForm_447E7B0 : public QWidget {
    Q_OBJECT
public:
    explicit TClassChildForm_447E7B0(QWidget* owner);

    QPlainTextEdit* textBox() const { return text_; }

    // The guide as shown, lines separated by '\n'.
    static QString helpText();

public slots:
    void Show();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPlainTextEdit* text_ = nullptr;
    QWidget* owner_ = nullptr;
    bool shownBefore_ = false;
};

} // namespace velmora
