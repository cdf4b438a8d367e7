#include "channels/channel_block.h"

#include "hex/hex_text.h"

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
    auto appendByte = [&out](std::uint8_t value) {
        appendHex(out, value);
        out.push_back(' ');
    };
    for (std::uint8_t delay : settings.triggerDelay)
        appendByte(delay);
    appendByte(settings.armingDelay);
    appendByte(settings.smsDelay);
    appendByte(settings.relayOffDelay);
    appendByte(settings.contactMask);
    appendByte(settings.purposeMask);
}

std::string ChannelBlock(const ChannelSettings& settings)
{
    std::string block;
    block.reserve(kChannelBlockLength);
    appendChannelBlock(block, settings);
    return block;
}

} // namespace velmora
