#pragma once

#include <QString>
#include <QStringList>

namespace velmora {

// The settings file named on the command line (`velmora-configurator FILE`),
// as a full path; empty when there is none. Only the first argument counts;
// "/ih" there shows the about box instead (isAboutArgument), before this is asked.
QString startupSettingsFile(const QStringList& arguments);

} // namespace velmora
