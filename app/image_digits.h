#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The generator's input: the image text with every space removed (other
// characters stay where they are) and "000000" appended, the three 00h bytes
// that fill the 125-byte image up to sixteen whole records.
void formImageDigits(std::string_view eepromText, std::string& out);
std::string ImageDigits(std::string_view eepromText);

} // namespace velmora
