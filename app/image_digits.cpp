#include "app/image_digits.h"

namespace velmora {

void formImageDigits(std::string_view eepromText, std::string& out)
{
    out.clear();
    out.reserve(eepromText.size() + 6);
    for (char c : eepromText)
        if (c != ' ')
            out.push_back(c);
    out += "000000";
}

std::string ImageDigits(std::string_view eepromText)
{
    std::string digits;
    formImageDigits(eepromText, digits);
    return digits;
}

} // namespace velmora
