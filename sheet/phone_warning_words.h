#pragma once

#include <string>

#include "settings/phone_warnings.h"

namespace velmora {

// A warning in Russian, one sentence in UTF-8, as the window lists it and
// the settings sheet prints it: e.g. "Номер 2 записан без кода страны:
// сигнализации нужен номер с 7 — 79101234567."
std::string russianWarningText(const PhoneWarning& warning);

// The same for the one field a tooltip belongs to (a placeholder warning
// names only that field).
std::string russianWarningText(const PhoneWarning& warning, int field);

} // namespace velmora
