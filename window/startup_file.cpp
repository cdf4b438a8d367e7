#include "window/startup_file.h"

#include <QFileInfo>

namespace velmora {

QString startupSettingsFile(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return QString();
    return QFileInfo(arguments.at(1)).absoluteFilePath();
}

} // namespace velmora
