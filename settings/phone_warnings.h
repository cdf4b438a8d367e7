#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/configuration.h"
#include "settings/setting_table.h"

namespace velmora {

// The number every phone field starts with: a placeholder, nobody's phone.
inline constexpr std::string_view kPlaceholderPhone = "79160000000";

// Settings that can be written but are most likely a mistake. They never
// stop a save; the window marks them and the tool prints them.
struct PhoneWarning {
    enum class Kind {
        DomesticForm,      // "8" and ten digits: the alarm needs the country code 7
        PlaceholderNumber, // numbers still at kPlaceholderPhone that a recipient count covers
        PlaceholderCaller, // numbers still at kPlaceholderPhone that no count covers: they get no SMS,
                           // but the alarm answers a call from any number in its list with its status
        AlarmSmsToNobody,  // the alarm recipient count is 0: the alarm SMS goes to nobody
    };

    Kind kind = Kind::DomesticForm;
    std::vector<int> fields; // DomesticForm: its field; the placeholder kinds: every such field, 1 to 10, ascending
    std::string suggestion;  // DomesticForm: the number with the country code 7
    std::array<unsigned, kCountSettingCount> counts{}; // each recipient count, as kCountSettings orders them

    bool operator==(const PhoneWarning&) const = default;
};

// Every warning, in this order: the domestic numbers in field order, the
// placeholder numbers that get SMS, the placeholder numbers that only can
// call, the empty alarm recipient list.
std::vector<PhoneWarning> checkWarnings(const PhoneSettings& phones);

// "3-10" or "1, 3-4": fields in ascending order, runs joined by `dash`.
std::string fieldRanges(const std::vector<int>& fields, std::string_view dash);

// A warning that alone is no reason to ask before writing: the window marks
// it more softly, and lists it with the others.
bool isNotice(const PhoneWarning& warning);

// The fields the placeholder numbers that no count covers are in (those a
// PlaceholderCaller warning names), ascending.
std::vector<int> uncoveredPlaceholders(const PhoneSettings& phones);

// `phones` with every number uncoveredPlaceholders names set to number 1, so
// that only the customer's numbers can call the alarm. Number 1 is copied as
// it is: the caller first makes sure it is a number worth copying.
PhoneSettings withUncoveredPlaceholdersFilled(const PhoneSettings& phones);

} // namespace velmora
