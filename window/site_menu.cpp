#include "window/site_menu.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "window/local_path.h"
#include "window/site_actions.h"

namespace velmora {

namespace {

// The commands in their menu order: the caption (its Alt letter after
// "&"), the shortcut, what it runs. Ctrl+O and Ctrl+S stay the HEX file's;
// Ctrl+Shift+P and Ctrl+Shift+K mean nothing to a text field on Linux or
// Windows (nor to the window), unlike Ctrl+K, Ctrl+U or F10.
struct SiteCommand {
    const char* caption;
    const char* shortcut; // in QKeySequence's portable text; empty for none
    void (*run)(SiteActions&);
};

const SiteCommand kSiteCommands[] = {
    {"&Новый объект", "Ctrl+N", [](SiteActions& actions) { actions.newSite(); }},
    {"&Объекты…", "Ctrl+Shift+O", [](SiteActions& actions) { actions.openRegister(); }},
    {"Объ&ект…", "F2", [](SiteActions& actions) { actions.editDetails(); }},
    {"&Сохранить объект", "Ctrl+Shift+S", [](SiteActions& actions) { actions.saveSite(); }},
    {"Сохранить как &шаблон…", "", [](SiteActions& actions) { actions.saveAsTemplate(); }},
    {"Под&готовить объект…", "Ctrl+Shift+P", [](SiteActions& actions) { actions.prepareSite(); }},
    {"Про&верить…", "Ctrl+Shift+K", [](SiteActions& actions) { actions.checkSite(); }},
};
const char* const kMenuCaption = "&Объект";
const char* const kRecentCaption = "Не&давние объекты";
const char* const kNoRecent = "Нет недавних объектов";
const char* const kSitesFolderCaption = "&Папка объектов…";

void fillRecent(QMenu& menu, SiteActions& actions)
{
    menu.clear();
    const QStringList recent = actions.recentSites();
    if (recent.isEmpty())
        menu.addAction(QString::fromUtf8(kNoRecent))->setEnabled(false);
    for (int i = 0; i < recent.size(); ++i) {
        const QString folder = recent.at(i);
        // "&1 Дача Петровых": the folder's name is the site's; the whole folder in the tooltip.
        QAction* item = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shownPath(fileNameOf(folder))));
        item->setToolTip(fullPath(folder));
        QObject::connect(item, &QAction::triggered, &menu, [&actions, folder] { actions.openSite(folder); });
    }
}

} // namespace

QMenu* addSiteMenu(QMainWindow& window, SiteActions& actions)
{
    QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(kMenuCaption));
    menu->setToolTipsVisible(true);
    for (const SiteCommand& command : kSiteCommands) {
        QAction* action = menu->addAction(QString::fromUtf8(command.caption));
        if (*command.shortcut)
            action->setShortcut(QKeySequence(QString::fromUtf8(command.shortcut)));
        QObject::connect(action, &QAction::triggered, menu, [&actions, run = command.run] { run(actions); });
    }
    QMenu* recent = menu->addMenu(QString::fromUtf8(kRecentCaption));
    recent->setToolTipsVisible(true);
    fillRecent(*recent, actions);
    QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, &actions] { fillRecent(*recent, actions); });
    menu->addSeparator();
    QAction* folder = menu->addAction(QString::fromUtf8(kSitesFolderCaption));
    QObject::connect(folder, &QAction::triggered, menu, [&actions] { actions.chooseSitesFolder(); });
    return menu;
}

} // namespace velmora
