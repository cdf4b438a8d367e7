#pragma once

// The image texts as values, for tests that compare them whole: the engine
// writes them into strings its callers keep (hex/image_text.h).

#include <string>
#include <string_view>

#include "hex/image_text.h"

namespace velmora::testing {

inline std::string ChannelBlock(const ChannelSettings& settings)
{
    std::string block;
    appendChannelBlock(block, settings);
    return block;
}

inline std::string EepromText(std::string_view channelBlock, const PhoneSettings& phones)
{
    std::string text;
    appendEepromText(text, channelBlock, phones);
    return text;
}

inline std::string ImageDigits(std::string_view eepromText)
{
    std::string digits;
    formImageDigits(eepromText, digits);
    return digits;
}

} // namespace velmora::testing
