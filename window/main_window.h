#pragma once

#include <QByteArray>
#include <QMainWindow>

#include <memory>

#include "hex/hex_line_list.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace velmora {

class TClassChildGroupBox_3EBE4C0;
class TClassChildGroupBox_447C760;
class TClassMultiElement_447D1B0;
class TClassChildForm_447E7B0;
class FileActions;
class SiteActions;
class SiteSession;
struct SheetFonts;
class UserDialogs;

// The main window: the two settings panels, the EEPROM code view, the save
// and help buttons, the buttons that load settings from a HEX file and
// write them into a firmware file, and those that save the settings sheet
// and compare the settings with a file's. It owns every unit (the file
// and site actions among them) and makes every connection between them; each
// accepted change runs the whole update (block, image, code view, HEX lines)
// before its handling returns. The controls keep their fixed places: the
// fields inside a scrolling area that is as tall as the screen allows, the
// buttons below it, always in view; the status bar shows
// the maker's contact, or the phone warnings, or for a while a message (the
// file just saved, a value cut to its maximum) alone in the whole bar.
class TClassMainForm_4335C70 : public QMainWindow {
    Q_OBJECT
public:
    explicit TClassMainForm_4335C70(QWidget* parent = nullptr);
    ~TClassMainForm_4335C70() override;

    // Replaces the file dialog and message box (tests answer them).
    void setDialogs(std::unique_ptr<UserDialogs> dialogs);
    // Replaces the fonts the settings sheet is set in (tests take them away).
    void setSheetFonts(const SheetFonts& fonts);

    TClassChildGroupBox_3EBE4C0* channelPanel() const { return channelPanel_; }
    TClassChildGroupBox_447C760* phonePanel() const { return phonePanel_; }
    TClassMultiElement_447D1B0* generator() const { return generator_; }
    TClassChildForm_447E7B0* helpWindow() const { return helpWindow_; }
    QPlainTextEdit* codeView() const { return codeView_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* helpButton() const { return helpButton_; }
    QPushButton* loadButton() const { return loadButton_; }
    QPushButton* firmwareButton() const { return firmwareButton_; }
    QPushButton* sheetButton() const { return sheetButton_; }
    QPushButton* comparisonButton() const { return comparisonButton_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    // The status bar's line while no message is shown: the contact, or the warnings.
    QString statusLine() const;
    const HexLineList& hexLines() const { return lines_; }
    // The file actions the buttons, the shortcuts and a drop run; the command
    // line's file is loaded through them too.
    FileActions& fileActions() const { return *fileActions_; }
    // The site the window works on, and the commands of the menu «Объект»;
    // the command line's site or file opens through them.
    SiteSession& site() const { return *site_; }
    SiteActions& siteActions() const { return *siteActions_; }

    // Sizes the window for `available` (a screen's area without its panels)
    // and centres it there: where the controls would not fit, the scrolling
    // area gets the height there is.
    void placeOnScreen(const QRect& available);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void makeStatusBar();
    void makeControls();
    void makeButtons();
    void connectUnits();
    void connectCommands();
    void setUpKeyboard();
    void refreshCodeView();
    void refreshStatusLine();
    // The site's labels into the rows' tooltips, its name into the title.
    void showSite();
    void showStatusLine();
    void elideWarningLine();

    QLabel* statusText_ = nullptr;
    QLabel* warningText_ = nullptr;
    QString warningSummary_; // the warning line's whole text; empty while there are no warnings
    QString pasteRefusal_;   // the last refused paste's message, until the numbers change
    QScrollArea* scrollArea_ = nullptr;
    QWidget* client_ = nullptr;
    QWidget* buttonBar_ = nullptr;
    QPlainTextEdit* codeView_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* firmwareButton_ = nullptr;
    QPushButton* sheetButton_ = nullptr;
    QPushButton* comparisonButton_ = nullptr;
    TClassChildGroupBox_3EBE4C0* channelPanel_ = nullptr;
    TClassChildGroupBox_447C760* phonePanel_ = nullptr;
    TClassMultiElement_447D1B0* generator_ = nullptr;
    TClassChildForm_447E7B0* helpWindow_ = nullptr;

    HexLineList lines_;
    QByteArray imageDigits_;
    bool shownBefore_ = false;
    std::unique_ptr<SiteSession> site_;
    std::unique_ptr<FileActions> fileActions_;
    std::unique_ptr<SiteActions> siteActions_;
};

} // namespace velmora
