#pragma once

// The settings two configurations hold, compared one by one: what a saved
// plan and a chip's read-back disagree on, in an order a person checks them
// (channel by channel, then the timings, the counts and the numbers).

#include <string>
#include <vector>

#include "settings/configuration.h"
#include "settings/setting_table.h"

namespace velmora {

struct SettingDifference {
    Setting setting{};
    int number = 0; // the channel (1-8) or phone (1-10) the setting belongs to; 0 for the others
    unsigned first = 0;
    unsigned second = 0;
    std::string firstPhone{}; // Phone only: the numbers as held
    std::string secondPhone{};

    bool operator==(const SettingDifference&) const = default;
};

// Every setting whose value differs, each once: each channel's settings,
// then those held once (the timings, the recipient counts), then the
// numbers, each group in the setting table's order. Empty when the
// configurations are equal.
std::vector<SettingDifference> compareSettings(const Configuration& first, const Configuration& second);

} // namespace velmora
