#include "settings/phone_paste.h"

#include <algorithm>

#include "settings/eeprom_layout.h"

namespace velmora {

namespace {

// Space, tab, line ends, no-break space (A0h); hyphen, en and em dash (96h, 97h); brackets.
constexpr std::string_view kDropped = " \t\r\n\xA0-\x96\x97()";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string cleanPastedPhone(std::string_view pasted)
{
    std::string phone;
    for (char c : pasted)
        if (kDropped.find(c) == std::string_view::npos)
            phone += c;
    if (!phone.empty() && phone.front() == '+')
        phone.erase(0, 1);
    return phone;
}

bool PhonePaste::fits() const
{
    return length <= static_cast<std::size_t>(eeprom::kPhoneLength);
}

PhonePaste pastePhone(std::string_view kept, std::string_view pasted)
{
    PhonePaste paste;
    paste.cleaned = cleanPastedPhone(pasted);
    paste.length = kept.size() + paste.cleaned.size();
    paste.onlyDigits = std::all_of(kept.begin(), kept.end(), isDigit) &&
                       std::all_of(paste.cleaned.begin(), paste.cleaned.end(), isDigit);
    return paste;
}

} // namespace velmora
