#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// The program's arguments once Qt has taken its own options out of `argv`:
// on Linux from their bytes, a file name that is not UTF-8 kept as it is
// (see local_path.h); on Windows as Qt read them (UTF-16).
QStringList commandLineArguments(int argc, char** argv);

// The settings file, site folder or site record named on the command line
// (`velmora-configurator FILE`), as a full path; empty when there is none. Only the first argument counts;
// "/ih" there shows the about box instead (isAboutArgument), before this is asked.
QString startupSettingsFile(const QStringList& arguments);

} // namespace velmora
