#pragma once

#include <string_view>

namespace velmora {

// The value of a text of decimal digits, saturating at `maximum` + 1 so that
// any number of digits can be read; 0 for an empty text. The caller makes
// sure the text holds digits only.
unsigned readDecimal(std::string_view digits, unsigned maximum);

// A whole number as typed on the command line: decimal digits "0"-"9" only,
// at least one; leading zeros are fine ("007" is 7). No sign, no spaces, no
// other base. A value of any length above `max` is OutOfRange, never wrapped.
struct NumberReading {
    enum class Status { Ok, NotANumber, OutOfRange };
    Status status = Status::NotANumber;
    unsigned value = 0; // only meaningful when Ok
};
NumberReading readNumber(std::string_view text, unsigned min, unsigned max);

} // namespace velmora
