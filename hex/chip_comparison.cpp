#include "hex/chip_comparison.h"

#include "hex/eeprom_read_back.h"

namespace velmora {

namespace {

// The word at byte address `byte` (its low byte) of `image` as the chip
// holds it; none when either of its bytes is missing.
std::optional<unsigned> wordAt(const MemoryImage& image, std::uint32_t byte)
{
    const auto low = image.find(byte);
    const auto high = image.find(byte + 1);
    if (low == image.end() || high == image.end())
        return std::nullopt;
    return (low->second | unsigned{high->second} << 8) & kWordMask;
}

bool holdsAny(const MemoryImage& image, std::uint32_t begin, std::uint32_t end)
{
    const auto first = image.lower_bound(begin);
    return first != image.end() && first->first < end;
}

// The words of byte addresses [begin, end) compared, word by word.
AreaComparison compareArea(ChipArea area, const MemoryImage& readBack, const MemoryImage& expected, std::uint32_t begin,
                           std::uint32_t end)
{
    AreaComparison comparison{.area = area, .inReadBack = holdsAny(readBack, begin, end)};
    if (!comparison.inReadBack)
        return comparison;
    for (std::uint32_t byte = begin; byte < end; byte += 2) {
        const unsigned address = byte / 2;
        const std::optional<unsigned> want = wordAt(expected, byte);
        const std::optional<unsigned> got = wordAt(readBack, byte);
        if (!got) {
            if (want && comparison.unread++ == 0)
                comparison.firstUnread = address;
            continue;
        }
        if (*got == want.value_or(kBlankWord))
            continue;
        if (comparison.differing++ == 0) {
            comparison.firstAddress = address;
            comparison.firstRead = *got;
            comparison.firstExpected = want;
        }
    }
    return comparison;
}

} // namespace

ChipComparison compareChip(const MemoryImage& readBack, const MemoryImage& expected)
{
    return {.program = compareArea(ChipArea::Program, readBack, expected, 0, kProgramBytesEnd),
            .configuration = compareArea(ChipArea::Configuration, readBack, expected, kConfigurationWordByteAddress,
                                         kConfigurationWordByteAddress + 2)};
}

bool holdsProgram(const MemoryImage& image)
{
    if (!holdsAny(image, 0, kProgramBytesEnd))
        return false;
    // An EEPROM read-back sits at address 0 too: its bytes are no program.
    ReadBackShape shape;
    for (const auto& [address, byte] : image)
        shape.add(address, 1);
    return !shape.form();
}

} // namespace velmora
