#include "hex/eeprom_area.h"

#include "settings/number_text.h"

namespace velmora {

void placeEepromArea(MemoryImage& image, const EepromBytes& bytes)
{
    for (int offset = 0; offset < kEepromAreaBytes; ++offset) {
        // Offset 3, for example, fills 4206h and 4207h; addresses absent from the image are added.
        image[eepromByteAddress(offset)] = bytes[offset];
        image[eepromByteAddress(offset) + 1] = 0x00;
    }
}

ConfigurationReading readConfiguration(const MemoryImage& image, EepromForm form)
{
    const auto firstInArea = image.lower_bound(eepromByteAddress(form, 0));
    if (firstInArea == image.end() || firstInArea->first >= eepromByteAddress(form, kEepromImageBytes)) {
        ConfigurationReading empty;
        empty.error = EepromError{0, Problem::NoEepromData};
        return empty;
    }
    return decodeSettings([&image, form](int offset) {
        EepromByte found;
        const std::uint32_t address = eepromByteAddress(form, offset);
        const auto low = image.find(address);
        if (low == image.end()) {
            found.placement = eepromByteRefusal(Problem::MissingEepromByte, offset, {.address = address});
            return found;
        }
        found.value = low->second;
        if (!hasHighBytes(form))
            return found;
        const auto high = image.find(address + 1);
        if (high == image.end())
            found.placement = eepromByteRefusal(Problem::MissingHighByte, offset, {.address = address + 1});
        else if (high->second != 0)
            found.placement =
                eepromByteRefusal(Problem::HighByteNotZero, offset, {.address = address + 1, .byte = high->second});
        return found;
    });
}

} // namespace velmora
