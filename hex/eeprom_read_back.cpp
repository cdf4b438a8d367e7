#include "hex/eeprom_read_back.h"

#include "hex/eeprom_area.h"

namespace velmora {

std::uint32_t eepromByteAddress(EepromForm form, int offset)
{
    const auto k = static_cast<std::uint32_t>(offset);
    switch (form) {
    case EepromForm::ReadBackBytes:
        return k;
    case EepromForm::ReadBackWords:
        // Each byte takes two addresses: byte 5 is at 000Ah, its high byte at 000Bh.
        return 2 * k;
    case EepromForm::FirmwareArea:
        break;
    }
    return eepromByteAddress(offset);
}

bool hasHighBytes(EepromForm form)
{
    return form != EepromForm::ReadBackBytes;
}

void ReadBackShape::add(std::uint32_t address, unsigned count)
{
    if (count == 0)
        return;
    // Summed in 64 bits, as a 32-bit sum could wrap back into range. One record past the range
    // rules out a read-back for good.
    if (std::uint64_t{address} + count > kWords) {
        outside_ = true;
        return;
    }
    for (unsigned i = 0; i < count; ++i)
        set_.set(address + i);
}

std::optional<EepromForm> ReadBackShape::form() const
{
    if (outside_)
        return std::nullopt;
    // With a single address unset this fails, and only the lower half alone still counts.
    if (set_.all())
        return EepromForm::ReadBackWords;
    std::bitset<kWords> bytes;
    for (std::uint32_t i = 0; i < kEepromAreaBytes; ++i)
        bytes.set(i);
    if (set_ == bytes)
        return EepromForm::ReadBackBytes;
    return std::nullopt;
}

} // namespace velmora
