#include "settings/phone_paste.h"

namespace velmora {

namespace {

// Space, tab, line ends, no-break space (A0h); hyphen, en and em dash (96h, 97h); brackets.
constexpr std::string_view kDropped = " \t\r\n\xA0-\x96\x97()";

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

} // namespace velmora
