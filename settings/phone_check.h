#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/configuration.h"

namespace velmora {

// Why a phone field cannot go into the EEPROM: the firmware expects exactly
// eleven ASCII digits per number, at fixed offsets.
struct PhoneProblem {
    enum class Kind { Empty, TooShort, TooLong, NonDigit };

    int field = 0; // 1 to 10
    Kind kind = Kind::Empty;
    std::size_t length = 0;   // characters in the field
    std::size_t position = 0; // NonDigit: 1-based position of the first offending character
    char character = '\0';    // NonDigit: that character (a Windows-1251 byte)

    bool operator==(const PhoneProblem&) const = default;
};

// The problem with one phone field, if any. A non-digit character is
// reported before a wrong length, since it is what the user has to fix first.
std::optional<PhoneProblem> checkPhone(int field, std::string_view phone);

// Every offending field, in field order; empty when the configuration can be written.
std::vector<PhoneProblem> checkPhones(const PhoneSettings& phones);

} // namespace velmora
