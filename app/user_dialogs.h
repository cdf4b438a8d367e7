#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace velmora {

// The modal dialogs of the main window, behind one seam so that tests can
// answer them.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // The file to save the HEX lines to; empty when the user cancels.
    virtual QString askSaveFileName(QWidget* parent) = 0;

    virtual void showWarning(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The real dialogs: Qt's save dialog (made once, then reused) and message box.
class QtUserDialogs : public UserDialogs {
public:
    QString askSaveFileName(QWidget* parent) override;
    void showWarning(QWidget* parent, const QString& title, const QString& text) override;

private:
    QFileDialog* saveDialog_ = nullptr;
};

} // namespace velmora
