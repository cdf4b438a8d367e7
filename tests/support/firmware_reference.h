#pragma once

// The patch as memory, the model the tests hold the streaming patch to:
// the firmware's bytes with the EEPROM area replaced, and the first
// address where two images differ.

#include <optional>
#include <string>

#include "hex/eeprom_area.h"
#include "hex/memory_image.h"
#include "settings/number_text.h"

namespace velmora::testing {

inline HexContents patchedFirmware(const HexContents& firmware, const EepromBytes& bytes)
{
    HexContents patched = firmware;
    placeEepromArea(patched.image, bytes);
    return patched;
}

inline std::optional<std::string> firstDifference(const MemoryImage& written, const MemoryImage& intended)
{
    auto w = written.begin();
    auto i = intended.begin();
    for (; w != written.end() && i != intended.end(); ++w, ++i) {
        if (w->first != i->first) {
            const bool extra = w->first < i->first;
            const unsigned address = extra ? w->first : i->first;
            return "address " + hexAddressText(address) + (extra ? " is set but should not be" : " is missing");
        }
        if (w->second != i->second)
            return "address " + hexAddressText(w->first) + " holds " + hexByteText(w->second) + ", expected " +
                   hexByteText(i->second);
    }
    if (w != written.end())
        return "address " + hexAddressText(w->first) + " is set but should not be";
    if (i != intended.end())
        return "address " + hexAddressText(i->first) + " is missing";
    return std::nullopt;
}

} // namespace velmora::testing
