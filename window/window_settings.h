#pragma once

#include <QSettings>

namespace velmora {

// The window's own settings: the recent sites, the folders last used for a
// firmware and for a read-back.
inline QSettings windowSettings()
{
    return QSettings(QStringLiteral("Velmora"), QStringLiteral("configurator"));
}

} // namespace velmora
