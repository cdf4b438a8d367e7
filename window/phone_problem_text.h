#pragma once

#include <QString>

#include "settings/phone_check.h"

namespace velmora {

// What is wrong with a phone field, in Russian, for a tooltip or a message:
// e.g. "Номер 3: пусто".
QString phoneProblemText(const PhoneProblem& problem);

// The rule every number has to follow, with an example.
QString phoneRuleText();

} // namespace velmora
