#include "channels/channel_block.h"

namespace velmora {

std::uint8_t maskOf(const std::array<bool, kChannelCount>& checked)
{
    unsigned mask = 0;
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (checked[channel])
            mask |= 1u << channel;
    return static_cast<std::uint8_t>(mask);
}

void appendChannelBlock(std::string& out, const ChannelSettings& settings)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::uint8_t bytes[kChannelBlockBytes] = {
        settings.triggerDelay[0], settings.triggerDelay[1], settings.triggerDelay[2],
        settings.triggerDelay[3], settings.triggerDelay[4], settings.triggerDelay[5],
        settings.triggerDelay[6], settings.triggerDelay[7], settings.armingDelay,
        settings.smsDelay,        settings.relayOffDelay,   settings.contactMask,
        settings.purposeMask};
    char text[kChannelBlockLength];
    char* p = text;
    for (std::uint8_t value : bytes) {
        *p++ = kDigits[value >> 4];
        *p++ = kDigits[value & 0xFu];
        *p++ = ' ';
    }
    out.append(text, kChannelBlockLength);
}

std::string ChannelBlock(const ChannelSettings& settings)
{
    std::string block;
    block.reserve(kChannelBlockLength);
    appendChannelBlock(block, settings);
    return block;
}

} // namespace velmora
