#pragma once

#include <string_view>

namespace velmora {

// The value of a text of decimal digits, saturating at `maximum` + 1 so that
// any number of digits can be read; 0 for an empty text. The caller makes
// sure the text holds digits only.
unsigned readDecimal(std::string_view digits, unsigned maximum);

} // namespace velmora
