#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// A phone number pasted in its written form ("+7 (910) 123-45-67",
// "8 910 123-45-67") as the field keeps it: spaces, brackets and dashes
// removed, and a leading "+". Windows-1251 bytes; other characters stay, so
// the phone check can still name them.
std::string cleanPastedPhone(std::string_view pasted);

// A paste into a phone field, taken whole or not at all: a number cut at the
// field's length would be another valid number, someone else's.
struct PhonePaste {
    std::string cleaned;    // what goes in place of the selection (or at the caret)
    std::size_t length = 0; // the field's characters once it is in
    bool onlyDigits = true; // every one of them a digit

    // Refused when the field could not hold it all; the field then keeps its text.
    bool fits() const;
};

// `kept`: the field's text outside the selection the paste replaces.
PhonePaste pastePhone(std::string_view kept, std::string_view pasted);

} // namespace velmora
