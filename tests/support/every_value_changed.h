#pragma once

// A configuration in which every value differs from the window's defaults,
// and the fingerprint of its 128 EEPROM bytes, worked out with Python's
// zlib.crc32 (the defaults' fingerprint is 41754ECD).

#include <cstdint>
#include <string>

#include "settings/configuration.h"

namespace velmora::testing {

inline Configuration everyValueChanged()
{
    Configuration configuration;
    configuration.channels.triggerDelay = {0, 1, 2, 3, 4, 5, 6, 255};
    configuration.channels.armingDelay = 1;
    configuration.channels.smsDelay = 2;
    configuration.channels.relayOffDelay = 3;
    configuration.channels.contactMask = 0x05; // channels 1 and 3 normally open
    configuration.channels.purposeMask = 0x82; // channels 2 and 8 technological
    configuration.phones.alarmRecipients = 0;
    configuration.phones.powerArmRecipients = 10;
    for (int index = 0; index < 10; ++index)
        configuration.phones.phones[index] = "7910123456" + std::to_string(index);
    return configuration;
}

inline constexpr std::uint32_t kEveryValueChangedFingerprint = 0x98E8E13B;
inline constexpr std::uint32_t kDefaultFingerprint = 0x41754ECD;

} // namespace velmora::testing
