/*
 * Turns channel settings into the text of their EEPROM block: the settings are laid out as bytes
 * by offset, then each byte is written as hex into a caller's string or a new one.
 */
#include "channels/channel_block.h"

#include "hex/hex_text.h"

namespace velmora {

std::uint8_t maskOf(const std::array<bool, kChannelCount>& checked)
{
    unsigned mask = 0;
    // Channels 1 and 8 checked set bits 0 and 7, giving 0x81.
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (checked[channel])
            mask |= 1u << channel;
    return static_cast<std::uint8_t>(mask);
}

ChannelBlockBytes channelBlockBytes(const ChannelSettings& settings)
{
    using eeprom::Field;
    using eeprom::offsetOf;
    // Zeroed first, so a byte that no field claims would read 0; the offsets, not the order of the
    // assignments, decide the layout.
    ChannelBlockBytes bytes{};
    for (int channel = 0; channel < kChannelCount; ++channel)
        bytes[offsetOf(Field::TriggerDelay) + channel] = settings.triggerDelay[channel];
    bytes[offsetOf(Field::ArmingDelay)] = settings.armingDelay;
    bytes[offsetOf(Field::SmsDelay)] = settings.smsDelay;
    bytes[offsetOf(Field::RelayOffDelay)] = settings.relayOffDelay;
    bytes[offsetOf(Field::ContactMask)] = settings.contactMask;
    bytes[offsetOf(Field::PurposeMask)] = settings.purposeMask;
    return bytes;
}

void appendChannelBlock(std::string& out, const ChannelSettings& settings)
{
    // Filled exactly, with no terminating zero, so the append must pass the length.
    char text[kChannelBlockLength];
    char* p = text;
    // High digit first: 60 becomes "3C ", and the last byte keeps its space too.
    for (std::uint8_t value : channelBlockBytes(settings)) {
        *p++ = kHexDigits[value >> 4];
        *p++ = kHexDigits[value & 0xFu];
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
