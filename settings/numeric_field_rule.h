#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The editing rule of the window's numeric fields: digits only; an emptied
// field reads "0" at once, that "0" selected so that the next digit typed
// replaces it (180 typed into an emptied field is 180, not 018); a value
// above the field's maximum is replaced by the maximum, the caret staying
// where it was.
struct NumericFieldText {
    std::string text;
    int caret = 0;
    bool selected = false; // the whole text is selected: what is typed next replaces it

    bool operator==(const NumericFieldText&) const = default;
};

// What the field shows after its text became `text` with the caret at
// `caret`, or nothing when the change must be undone.
std::optional<NumericFieldText> applyNumericFieldRule(std::string_view text, int caret, unsigned maximum);

} // namespace velmora
