#pragma once

#include <string>

namespace velmora {

// The ToUnicode CMap of a font whose two-byte character codes are the
// Unicode code points of the Basic Multilingual Plane themselves, as the
// PDF library writes text in UTF-8 (Identity-H): each code stands for its
// own character, surrogates aside. With it, search and copy in a PDF
// reader give back the text as written. libharu 2.3.0 writes the encoding's
// CMap there instead ("begincidrange"), which is no ToUnicode CMap: readers
// warn, and some cannot find or copy the text.
std::string identityToUnicodeCMap();

} // namespace velmora
