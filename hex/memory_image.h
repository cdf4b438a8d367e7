#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace velmora {

// The bytes a HEX file sets, by byte address; addresses it leaves out are absent.
using MemoryImage = std::map<std::uint32_t, std::uint8_t>;

// A HEX file's contents and the two traits of its form that a rewrite keeps.
struct HexContents {
    MemoryImage image;
    std::string lineEnd = "\r\n";    // of its first record
    bool extendedAddressing = false; // it had an extended address record
};

} // namespace velmora
