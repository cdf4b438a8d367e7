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
    for (char c : phone) {
        if (c >= '0' && c <= '9')
            out.push_back('3');
        out.push_back(c);
    }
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
