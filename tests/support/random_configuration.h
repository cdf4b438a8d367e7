#pragma once

// Random valid configurations: any byte for the channel settings, counts of
// 0 to 10, phones of exactly eleven digits. Plain modulo of the engine's
// output, unlike the standard distributions, gives the same configurations
// with every standard library, so a seed names one configuration.

#include <random>

#include "settings/configuration.h"

namespace velmora::testing {

inline Configuration randomConfiguration(std::mt19937& random)
{
    auto byte = [&random] { return static_cast<std::uint8_t>(random() % 256); };
    Configuration configuration;
    ChannelSettings& channels = configuration.channels;
    for (std::uint8_t& delay : channels.triggerDelay)
        delay = byte();
    channels.armingDelay = byte();
    channels.smsDelay = byte();
    channels.relayOffDelay = byte();
    channels.contactMask = byte();
    channels.purposeMask = byte();
    configuration.phones.alarmRecipients = random() % (kMaxRecipients + 1);
    configuration.phones.powerArmRecipients = random() % (kMaxRecipients + 1);
    for (std::string& phone : configuration.phones.phones) {
        phone.clear();
        for (int digit = 0; digit < kPhoneLength; ++digit)
            phone.push_back(static_cast<char>('0' + random() % 10));
    }
    return configuration;
}

} // namespace velmora::testing
