#include "app/image_digits.h"

namespace velmora {

void formImageDigits(std::string_view eepromText, std::string& out)
{
    // Copy the text between the spaces piece by piece.
    out.clear();
    for (;;) {
        const std::size_t space = eepromText.find(' ');
        out.append(eepromText.substr(0, space));
        if (space == std::string_view::npos)
            break;
        eepromText.remove_prefix(space + 1);
    }
    out += "000000";
}

std::string ImageDigits(std::string_view eepromText)
{
    std::string digits;
    formImageDigits(eepromText, digits);
    return digits;
}

} // namespace velmora
