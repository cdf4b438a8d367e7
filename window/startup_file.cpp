/*
 * Collects the program's arguments in a form that suits the system and picks the settings file
 * from them.
 */
#include "window/startup_file.h"

#include <QCoreApplication>

#include "window/local_path.h"

namespace velmora {

QStringList commandLineArguments(int argc, char** argv)
{
#ifdef _WIN32
    (void)argc;
    (void)argv; // in the ANSI code page there
    // Needs the application object to exist already.
    return QCoreApplication::arguments();
#else
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << pathFromSystem(QByteArray(argv[i]));
    return arguments;
#endif
}

QString startupSettingsFile(const QStringList& arguments)
{
    // Entry 0 is the program itself, so a file needs at least two entries.
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return QString();
    return absolutePath(arguments.at(1));
}

} // namespace velmora
