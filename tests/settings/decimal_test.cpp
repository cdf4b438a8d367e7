// Decimal numbers as the command line types them: digits only, within a
// range, never wrapped however many digits there are.
#include <gtest/gtest.h>

#include <string>

#include "settings/decimal.h"

namespace velmora {
namespace {

struct NumberCase {
    const char* text;
    unsigned min;
    unsigned max;
    NumberReading::Status status;
    unsigned value;
};

TEST(ReadNumber, AcceptsOnlyPlainDecimalDigitsWithinTheRange)
{
    using S = NumberReading::Status;
    const NumberCase cases[] = {
        {"0", 0, 255, S::Ok, 0},
        {"255", 0, 255, S::Ok, 255},
        {"007", 0, 255, S::Ok, 7},
        {"0000000000000000000000255", 0, 255, S::Ok, 255},
        {"10", 0, 10, S::Ok, 10},
        {"1", 1, 8, S::Ok, 1},
        {"8", 1, 8, S::Ok, 8},
        {"256", 0, 255, S::OutOfRange, 0},
        {"11", 0, 10, S::OutOfRange, 0},
        {"0", 1, 8, S::OutOfRange, 0},
        {"9", 1, 8, S::OutOfRange, 0},
        // Would wrap to 0 in 32 and 64 bits if it were not stopped at the maximum.
        {"4294967296", 0, 255, S::OutOfRange, 0},
        {"18446744073709551616", 0, 255, S::OutOfRange, 0},
        {"99999999999999999999999999999999", 0, 255, S::OutOfRange, 0},
        {"", 0, 255, S::NotANumber, 0},
        {"-1", 0, 255, S::NotANumber, 0},
        {"+1", 0, 255, S::NotANumber, 0},
        {" 1", 0, 255, S::NotANumber, 0},
        {"1 ", 0, 255, S::NotANumber, 0},
        {"0x10", 0, 255, S::NotANumber, 0},
        {"1e2", 0, 255, S::NotANumber, 0},
        {"1.0", 0, 255, S::NotANumber, 0},
        {"12a", 0, 255, S::NotANumber, 0},
        {"\xD9", 0, 255, S::NotANumber, 0},
        // Digits after an overflow still have to be digits.
        {"9999x", 0, 255, S::NotANumber, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        const NumberReading reading = readNumber(c.text, c.min, c.max);
        EXPECT_EQ(reading.status, c.status);
        if (c.status == S::Ok) {
            EXPECT_EQ(reading.value, c.value);
        }
    }
}

// The maxima of the window's fields: a byte, a recipient count.
constexpr unsigned kByteField = 255;
constexpr unsigned kCountField = 10;

TEST(ReadDecimal, SaturatesAboveTheMaximum)
{
    struct Case {
        std::string digits;
        unsigned maximum;
        unsigned value;
    };
    const Case cases[] = {
        {"", kByteField, 0},      {"0", kByteField, 0},
        {"7", kByteField, 7},     {"007", kByteField, 7},
        {"255", kByteField, 255}, {"256", kByteField, 256},
        {"999", kByteField, 256}, {std::string(40, '9'), kByteField, 256},
        {"10", kCountField, 10},  {"0010", kCountField, 10},
        {"11", kCountField, 11},  {"999999999999", kCountField, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.digits + "' up to " + std::to_string(c.maximum));
        EXPECT_EQ(readDecimal(c.digits, c.maximum), c.value);
    }
}

} // namespace
} // namespace velmora
