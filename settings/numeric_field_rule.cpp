/*
 * Decides what a numeric field shows after an edit. Empty text is handled first, since the digit
 * test would pass it, and the number is read only once the text is known to be digits.
 */
#include "settings/numeric_field_rule.h"

#include <algorithm>

#include "settings/decimal.h"

namespace velmora {

std::optional<NumericFieldText> applyNumericFieldRule(std::string_view text, int caret, unsigned maximum)
{
    if (text.empty())
        return NumericFieldText{"0", 1, true};
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (readDecimal(text, maximum) > maximum) {
        // With maximum 255 and the caret at 5, "12345" becomes "255" and the caret 3, the end of
        // the shorter text.
        std::string clamped = std::to_string(maximum);
        int length = static_cast<int>(clamped.size());
        return NumericFieldText{std::move(clamped), std::clamp(caret, 0, length)};
    }
    return NumericFieldText{std::string(text), caret};
}

} // namespace velmora
