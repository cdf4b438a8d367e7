#pragma once

// How the window's messages and tooltips name a channel or a number with
// the site's labels: «номер 3 (Петров — муж)», «канал 5 (Протечка, ванная)»;
// a row without a label by its number alone, as before there were sites.

#include <QString>

#include <array>
#include <string>
#include <vector>

#include "settings/configuration.h"

namespace velmora {

using ChannelNames = std::array<std::string, kChannelCount>; // UTF-8; channel 1 first
using PhoneOwners = std::array<std::string, kPhoneCount>;    // UTF-8; number 1 first

// "3 (Петров — муж)", or "3" when number `field` (1-10) has no owner.
QString numberWithOwner(int field, const PhoneOwners& owners);

// Ascending numbers as a message lists them: those without an owner in
// runs ("3–5", as fieldRanges gives them), each owned one alone with its
// owner: "2 (Иванов), 3–5, 6 (Петрова)".
QString numbersWithOwners(const std::vector<int>& fields, const PhoneOwners& owners);

// "Канал 5 (Протечка, ванная): ", before a message about a field of the
// channel's row; empty for a channel without a name, or `channel` 0.
QString channelPrefix(int channel, const ChannelNames& names);

// What a row's tooltip says first: «Канал 5: Протечка, ванная», «Номер 3:
// Петров — муж»; empty without a label.
QString channelLabelLine(int channel, const ChannelNames& names);
QString ownerLine(int field, const PhoneOwners& owners);

} // namespace velmora
