#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A phone number pasted in its written form ("+7 (910) 123-45-67",
// "8 910 123-45-67") as the field keeps it: spaces, brackets and dashes
// removed, and a leading "+". Windows-1251 bytes; other characters stay, so
// the phone check can still name them.
std::string cleanPastedPhone(std::string_view pasted);

} // namespace velmora
