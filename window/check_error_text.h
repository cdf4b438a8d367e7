#pragma once

#include <QString>

#include "jobs/readback_check.h"

namespace velmora {

// Why a read-back (`readBack`, as chosen) was not checked against the
// site, or its check not kept, in Russian, with what to do.
QString checkErrorText(const CheckError& error, const QString& readBack);

} // namespace velmora
