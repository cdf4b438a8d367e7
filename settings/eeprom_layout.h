#pragma once

// The alarm's EEPROM map, as the setting table gives it: the settings from
// offset 0 on, each right after the one before, then 00h up to the end of
// the last HEX record. The channel block's writer, the settings reader and
// the messages take offsets and fields from here.

#include "settings/setting_table.h"

namespace velmora::eeprom {

// The bytes a HEX record carries: the area is a whole number of them.
constexpr int kRecordBytes = 16;

constexpr const SettingRow& layoutOf(Setting setting)
{
    return settingRow(setting);
}

constexpr int offsetOf(Setting setting)
{
    return layoutOf(setting).offset;
}

// The channel block is the settings the channel panel holds, from offset 0
// on; the settings end after the last one; the area the HEX records carry
// is the settings filled up to a whole record.
constexpr int kChannelBlockBytes = [] {
    int end = 0;
    for (const SettingRow& row : kSettingTable)
        if ((row.channelBytes || row.channelByte) && row.end() > end)
            end = row.end();
    return end;
}();
constexpr int kSettingsBytes = [] {
    int end = 0;
    for (const SettingRow& row : kSettingTable)
        if (row.end() > end)
            end = row.end();
    return end;
}();
constexpr int kAreaBytes = (kSettingsBytes + kRecordBytes - 1) / kRecordBytes * kRecordBytes;

// The field at an offset, or null past the settings.
const SettingRow* fieldAt(int offset);

} // namespace velmora::eeprom
