#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "files/hex_file.h"
#include "settings/configuration.h"
#include "sheet/sheet_fonts.h"
#include "window/firmware_refusal_text.h"
#include "window/sheet_details_dialog.h"

class QStatusBar;
class QWidget;

namespace velmora {

class HexLineList;
class SiteSession;
class TClassChildGroupBox_3EBE4C0;
class TClassChildGroupBox_447C760;
class UserDialogs;

// The main window's file actions: saving the HEX lines, loading settings from
// a HEX file, writing them into a firmware file, saving the settings sheet
// and comparing the settings with a file's, with their questions and
// messages. Numbers that are not valid are refused before anything is asked;
// phone warnings are listed once more and the user decides. Within a run the
// actions remember the folder last used and the name to save under; the
// sheet's site line and variant are the site's (SiteSession), and a
// firmware copy is named after the site and recorded in it.
class FileActions {
public:
    // What the actions work on; all of it outlives them.
    struct Units {
        QWidget* window;                       // the parent of every dialog
        QStatusBar* statusBar;                 // confirms a saved file for a while
        TClassChildGroupBox_3EBE4C0* channels; // read from, and loaded into
        TClassChildGroupBox_447C760* phones;
        const HexLineList* lines; // what "save" writes
        QString caption;          // the window's own title, kept after the site's or file's name
        SiteSession* site;        // the site the window works on
    };

    explicit FileActions(const Units& units);
    ~FileActions();

    // Replaces the file dialog and message box (tests answer them).
    void setDialogs(std::unique_ptr<UserDialogs> dialogs);
    // The dialogs every action of the window asks through.
    UserDialogs& dialogs() const { return *dialogs_; }
    // Replaces the fonts the settings sheet is set in (tests take them away).
    void setSheetFonts(const SheetFonts& fonts) { sheetFonts_ = fonts; }
    // The fonts the sheet and a check's report are set in.
    const SheetFonts& fonts() const { return sheetFonts_; }

    // A result that stays in the status bar, not timed out, until the next
    // message, or until the window's settings or site change: then it no
    // longer speaks of what the window holds.
    void showLasting(const QString& message);

    // What saves the site when the user answers «Сохранить» to the unsaved
    // changes of a site: true when it was saved.
    void setSiteSaver(std::function<bool()> saveSite) { saveSite_ = std::move(saveSite); }

    void save();
    // Whether anything would be lost: for a site with a folder, the fields'
    // settings or the site's words differ from its record; otherwise the
    // settings differ from those last saved, loaded or written into a
    // firmware (files the window can load back; a sheet is not one), or the
    // new site has words of its own. A value typed back is no change.
    bool hasUnsavedChanges() const;
    // With unsaved changes, asks whether to save them first (the site, when
    // there is one; else the HEX lines): false when the user cancels, or the
    // save is cancelled or fails; true otherwise.
    bool settleUnsavedChanges(const QString& title);
    // The window's title: the site's name (else the file's), the modified mark, the caption.
    void refreshTitle();
    // Puts `settings` into the fields as a start (a new site, or one just
    // opened): they count as saved, and no file's name is kept for the
    // title or offered for saving.
    void startOver(const Configuration& settings);
    // The fields' settings went into the site's record.
    void markSavedInSite();
    // The settings the fields hold now.
    Configuration currentConfiguration() const;
    // Numbers that are not valid: refused with `refusal` and the list of them; true when refused.
    bool refuseInvalidPhones(const QString& title, const QString& refusal);
    // Lists the phone warnings and asks whether to go on; true when there are none.
    bool confirmDespiteWarnings(const QString& title, const QString& question);
    // Asks for a HEX file and reads its settings into the fields.
    void loadSettings();
    // Reads the settings from `file` into the fields, then runs one update;
    // a file that cannot be used is refused with a message, the fields unchanged.
    void loadSettingsFrom(const QString& file);
    // Writes a copy of a firmware HEX file whose EEPROM area holds the settings.
    void writeFirmware();
    // Asks for the site line and a file name, and saves the settings sheet as PDF.
    void saveSheet();
    // Asks for a HEX file and shows how its settings differ from the fields';
    // the fields stay as they are.
    void compareWithFile();

private:
    bool saveLines();
    // Whether the file at `path` holds a firmware that `replacement` must not
    // replace: then refused, offering the firmware write from that file
    // instead, carried out when taken.
    bool refusedAsFirmware(const QString& title, const QString& path, FirmwareReplacement replacement);
    // The firmware write from `delivered`, or from a file asked for when it
    // is empty; `warningsAsked` when the phone warnings were just listed.
    void writeFirmwareFrom(const QString& delivered, bool warningsAsked);
    // The fields' settings are now the saved ones, in the file at `path`.
    void markSaved(const QString& path);
    void rememberFolderOf(const QString& path);
    // Where a save dialog starts: the folder last used, else the current one.
    QString startFolder() const;
    // The site line and variant for the sheet, asked until the site can be
    // used; none when cancelled.
    std::optional<SheetDetails> askSheetDetails(const QString& title);
    // A firmware file's name that names its variant makes it the site's.
    void rememberVariantOf(const QString& path);
    // The delivered firmware a copy was just made from, by name and SHA-256.
    // The site now knows the delivered firmware by its name and SHA-256:
    // true when that is new to it (a change of the site, not yet saved).
    bool recordDeliveredFirmware(const QString& firmware);
    // The settings in the HEX file at `path`; a file that cannot be used is
    // refused with `headline`, the reason and a word that the fields stay.
    std::optional<SettingsFileReading> readSettingsOrRefuse(const QString& path, const QString& title,
                                                            const QString& headline);

    QWidget* window_;
    QStatusBar* statusBar_;
    TClassChildGroupBox_3EBE4C0* channels_;
    TClassChildGroupBox_447C760* phones_;
    const HexLineList& lines_;
    std::unique_ptr<UserDialogs> dialogs_;
    // Within a run only: the folder of the file last loaded, saved or written,
    // and the name the save dialog offers (next to a loaded file).
    QString lastFolder_;
    QString saveName_;
    SiteSession& site_;
    std::function<bool()> saveSite_;
    SheetFonts sheetFonts_ = sheetFonts();
    QString caption_;
    // The settings last saved, loaded or written, and the file they went to or came from.
    Configuration savedSettings_;
    QString savedPath_;
    QString lasting_; // the lasting message shown last
};

} // namespace velmora
