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

    // An existing HEX file to read; empty when the user cancels.
    virtual QString askOpenHexFileName(QWidget* parent, const QString& title) = 0;

    // Where to write a patched firmware, starting from `suggested`; empty
    // when the user cancels.
    virtual QString askFirmwareCopyName(QWidget* parent, const QString& suggested) = 0;

    virtual void showWarning(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void showInformation(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The real dialogs: Qt's file dialogs (the HEX lines' save dialog is made
// once, then reused) and message boxes.
class QtUserDialogs : public UserDialogs {
public:
    QString askSaveFileName(QWidget* parent) override;
    QString askOpenHexFileName(QWidget* parent, const QString& title) override;
    QString askFirmwareCopyName(QWidget* parent, const QString& suggested) override;
    void showWarning(QWidget* parent, const QString& title, const QString& text) override;
    void showInformation(QWidget* parent, const QString& title, const QString& text) override;

private:
    QFileDialog* saveDialog_ = nullptr;
};

} // namespace velmora
