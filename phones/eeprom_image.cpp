#include "phones/eeprom_image.h"

#include "hex/hex_text.h"

namespace velmora {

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
    appendCountGroup(out, phones.alarmRecipients);
    appendCountGroup(out, phones.powerArmRecipients);
    for (const std::string& phone : phones.phones) {
        appendPhoneDigits(out, phone);
        out.push_back(' ');
    }
}

std::string EepromText(std::string_view channelBlock, const PhoneSettings& phones)
{
    std::string text;
    text.reserve(kFullEepromTextLength);
    appendEepromText(text, channelBlock, phones);
    return text;
}

} // namespace velmora
