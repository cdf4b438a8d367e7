/*
 * Reads decimal text into a bounded number: readNumber checks the characters and the range, and
 * readDecimal does the arithmetic.
 */
#include "settings/decimal.h"

namespace velmora {

unsigned readDecimal(std::string_view digits, unsigned maximum)
{
    unsigned value = 0;
    for (char c : digits) {
        // The value is at most `maximum` before this step, so 10 * maximum + 9 must fit in
        // unsigned. With a maximum of 255, "300" gives 30, then 300, and returns 256.
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > maximum)
            return maximum + 1;
    }
    return value;
}

NumberReading readNumber(std::string_view text, unsigned min, unsigned max)
{
    NumberReading reading;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return reading; // NotANumber
    // readDecimal stops at max + 1, so no number of digits can wrap.
    const unsigned value = readDecimal(text, max);
    if (value > max || value < min) {
        reading.status = NumberReading::Status::OutOfRange;
        return reading;
    }
    reading.status = NumberReading::Status::Ok;
    reading.value = value;
    return reading;
}

} // namespace velmora
