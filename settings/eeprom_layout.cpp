#include "settings/eeprom_layout.h"

namespace velmora::eeprom {

namespace {

// The channel block's settings come first.
constexpr bool channelBlockFirst()
{
    for (const SettingRow& row : kSettingTable)
        if ((row.channelBytes || row.channelByte) != (row.end() <= kChannelBlockBytes))
            return false;
    return true;
}
static_assert(channelBlockFirst());

// The table is in EEPROM order, each setting right after the one before,
// which the image text and the options follow.
constexpr bool inEepromOrder()
{
    for (std::size_t i = 1; i < kSettingTable.size(); ++i)
        if (kSettingTable[i].offset != kSettingTable[i - 1].end())
            return false;
    return kSettingTable[0].offset == 0;
}
static_assert(inEepromOrder());

} // namespace

const SettingRow* fieldAt(int offset)
{
    for (const SettingRow& row : kSettingTable)
        if (offset >= row.offset && offset < row.end())
            return &row;
    return nullptr;
}

} // namespace velmora::eeprom
