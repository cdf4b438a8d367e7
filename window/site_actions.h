#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "sites/site_folder.h"

class QStatusBar;
class QWidget;

namespace velmora {

class CheckAction;
class FileActions;
class PrepareAction;
class SiteSession;

// The window's site commands: a new site (from the defaults or a
// template), the register, the site's details, saving its record, saving
// its settings as a template, the sites folder and the recent sites. The
// settings go through the file actions (into the fields, and the question
// about unsaved changes); the site's words live in the SiteSession. Every
// question goes through the file actions' dialogs.
class SiteActions {
public:
    struct Units {
        QWidget* window;       // the parent of every dialog
        QStatusBar* statusBar; // confirms what was done, for a while
        FileActions* files;
        SiteSession* site;
    };

    explicit SiteActions(const Units& units);
    ~SiteActions();

    // «Новый объект»: after the unsaved changes are settled, every setting
    // back to the defaults (or the chosen template's) and no text, label,
    // firmware or file name of the site before.
    void newSite();
    // «Объекты…»: the register; opens the chosen site, or starts a new one.
    void openRegister();
    // «Объект…»: the site's details; what the user answers changes the site (not saved yet).
    void editDetails();
    // «Сохранить объект»: writes the site's record (a new site without a
    // name asks for it first, and gets its folder under the sites folder);
    // true when written.
    bool saveSite();
    // «Сохранить как шаблон…»: the settings without the numbers and the texts, under a name.
    void saveAsTemplate();
    // «Папка объектов…»: chooses the sites folder, for the window and the tool.
    void chooseSitesFolder();
    // «Подготовить объект…»: the firmware copy and the sheet into the site's folder (PrepareAction).
    void prepareSite();
    // «Проверить…»: a programmer's read-back checked against the site (CheckAction).
    void checkSite();

    // What the command line, "Open with" or a drop gives: a site's folder or
    // record opens the site, any other file loads its settings.
    void open(const QString& path);
    // Opens the site in `folderOrRecord`; a record that cannot be used is
    // refused with a message, the window unchanged.
    void openSite(const QString& folderOrRecord);

    // The folders of the sites opened or saved last, the latest first.
    QStringList recentSites() const;

private:
    // Asks for a new site's details until it has a name; false when cancelled.
    bool askNewSiteName(const QString& title);
    // The site as `reading` holds it, in the fields and the session.
    void takeSite(SiteReading reading);
    void rememberRecent(const QString& folder);
    void confirm(const QString& message);
    // The numbers as the fields hold them, shown beside their owners in the details.
    std::array<QString, kPhoneCount> windowPhones() const;

    QWidget* window_;
    QStatusBar* statusBar_;
    FileActions& files_;
    SiteSession& site_;
    std::unique_ptr<PrepareAction> prepare_;
    std::unique_ptr<CheckAction> check_;
};

} // namespace velmora
