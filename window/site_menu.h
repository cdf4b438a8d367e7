#pragma once

class QMainWindow;
class QMenu;

namespace velmora {

class SiteActions;

// The menu «Объект» of the window's menu bar, one row per command with its
// shortcut (kSiteCommands), and the submenu «Недавние объекты», filled with
// the recent sites each time it opens. Returns the menu.
QMenu* addSiteMenu(QMainWindow& window, SiteActions& actions);

} // namespace velmora
