#pragma once

#include <QString>

#include <vector>

#include "settings/phone_check.h"
#include "settings/phone_paste.h"
#include "window/row_names.h"

namespace velmora {

// What is wrong with a phone field, in Russian, for a tooltip or a message,
// the number named with its owner: e.g. "Номер 3 (Петров — муж): пусто".
QString phoneProblemText(const PhoneProblem& problem, const PhoneOwners& owners = {});

// Every field that is not valid in one short line for the status bar,
// e.g. "Ошибка: номер 3 неверный"; empty when there are none.
QString phoneProblemSummary(const std::vector<PhoneProblem>& problems, const PhoneOwners& owners = {});

// Why a paste into number `field` was refused, with the length it would
// have made, for the status bar.
QString pasteRefusalText(int field, const PhonePaste& paste, const PhoneOwners& owners = {});

// The rule every number has to follow, with an example.
QString phoneRuleText();

} // namespace velmora
