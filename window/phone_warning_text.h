#pragma once

#include <QString>

#include <vector>

#include "settings/phone_warnings.h"
#include "window/row_names.h"

namespace velmora {

// A warning in Russian, one sentence, for a tooltip or a list:
// e.g. "Номер 2 записан без кода страны: сигнализации нужен номер с 7 — 79101234567."
QString phoneWarningText(const PhoneWarning& warning);

// The same for the one field a tooltip belongs to (a placeholder warning
// names only that field); a placeholder that can only call also says how
// to fill it.
QString phoneWarningText(const PhoneWarning& warning, int field);

// All warnings in one short line for the status bar, each number with its
// owner, e.g. "Внимание: номер 3 (Петров — муж) записан без кода страны 7";
// empty when there are none.
QString phoneWarningSummary(const std::vector<PhoneWarning>& warnings, const PhoneOwners& owners = {});

} // namespace velmora
