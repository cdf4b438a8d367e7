#include "settings/decimal.h"

namespace velmora {

unsigned readDecimal(std::string_view digits, unsigned maximum)
{
    unsigned value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > maximum)
            return maximum + 1;
    }
    return value;
}

} // namespace velmora
