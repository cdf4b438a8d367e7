#include "hex/image_text.h"

#include "settings/eeprom_bytes.h"
#include "settings/number_text.h"

namespace velmora {

void appendChannelBlock(std::string& out, const ChannelSettings& settings)
{
    char text[kChannelBlockLength];
    char* p = text;
    for (std::uint8_t value : channelBlockBytes(settings)) {
        writeHexByte(p, value);
        p[2] = ' ';
        p += 3;
    }
    out.append(text, kChannelBlockLength);
}

void appendCountGroup(std::string& out, unsigned count)
{
    appendHex(out, count);
    out.push_back(' ');
}

void appendPhoneDigits(std::string& out, std::string_view phone)
{
    // Room for two characters per character of the field, all '3': a digit
    // steps over its '3' and writes itself after it, any other character
    // takes the '3''s place. What is left over is cut off at the end.
    const std::size_t start = out.size();
    out.append(2 * phone.size(), '3');
    char* p = out.data() + start;
    for (char c : phone) {
        p += c >= '0' && c <= '9';
        *p++ = c;
    }
    out.resize(static_cast<std::size_t>(p - out.data()));
}

void appendEepromText(std::string& out, std::string_view channelBlock, const PhoneSettings& phones)
{
    out.append(channelBlock);
    for (const SettingRow& row : kSettingTable) {
        if (row.end() <= eeprom::kChannelBlockBytes)
            continue; // past the channel block only the phone panel's counts and numbers follow
        for (int entry = 0; entry < row.entries; ++entry) {
            if (row.kind == SettingKind::Count) {
                appendCountGroup(out, phones.*row.count);
            } else {
                appendPhoneDigits(out, (phones.*row.numbers)[entry]);
                out.push_back(' ');
            }
        }
    }
}

void formImageDigits(std::string_view eepromText, std::string& out)
{
    // Copy the text between the spaces piece by piece.
    out.clear();
    for (;;) {
        const std::size_t space = eepromText.find(' ');
        out.append(eepromText.substr(0, space));
        if (space == std::string_view::npos)
            break;
        eepromText.remove_prefix(space + 1);
    }
    out.append(2 * (eeprom::kAreaBytes - eeprom::kSettingsBytes), '0');
}

} // namespace velmora
