#pragma once

// The EEPROM bytes the alarm firmware should find for a configuration,
// worked out here from the settings themselves and not from the program's
// image text, so that a fault in the program cannot hide in both.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "settings/configuration.h"

namespace velmora::peers {

constexpr std::size_t kEepromSize = 128; // data EEPROM of the PIC16F628A

using EepromBytes = std::array<std::uint8_t, kEepromSize>;

// The firmware's map: 0-7 trigger delays of channels 1-8, 8 arming delay,
// 9 SMS delay, 10 relay-off delay, 11 contact mask, 12 purpose mask,
// 13 alarm recipients, 14 power/arming recipients, 15-124 the ten numbers
// (11 ASCII digits each), 125-127 zero. Every phone must have 11 digits.
EepromBytes expectedEeprom(const Configuration& configuration);

struct NamedConfiguration {
    std::string name; // usable as a test name
    Configuration configuration;
};

// The configurations the peer tests run: defaults, extremes, masks with
// mixed bits, ten different numbers, and a few drawn with a fixed seed.
const std::vector<NamedConfiguration>& peerConfigurations();

// Test parameters print as their name, not as raw bytes.
inline void PrintTo(const NamedConfiguration& entry, std::ostream* out)
{
    *out << entry.name;
}

const NamedConfiguration& peerConfiguration(const std::string& name);

std::string describe(const EepromBytes& bytes); // "14 14 ..." for messages

} // namespace velmora::peers
