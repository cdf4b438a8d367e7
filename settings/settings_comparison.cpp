/*
 * Lists the settings in which two configurations differ, in a fixed order: channel by channel,
 * then the delays and recipient counts, then the phones. Numeric settings go through compare,
 * which adds an entry only for unequal values, so equal configurations give an empty list. The
 * entries keep both sides' values for the functions that put them into words.
 */
#include "settings/settings_comparison.h"

namespace velmora {

namespace {

unsigned bitOf(std::uint8_t mask, int channelIndex)
{
    // Reducing the mask to one channel's 0 or 1 keeps a change in one channel from being reported
    // for the others.
    return eeprom::channelBit(mask, channelIndex) ? 1u : 0u;
}

void compare(std::vector<SettingDifference>& out, Setting setting, int number, unsigned first, unsigned second)
{
    if (first != second)
        out.push_back({setting, number, first, second, {}, {}});
}

} // namespace

std::vector<SettingDifference> compareSettings(const Configuration& first, const Configuration& second)
{
    std::vector<SettingDifference> out;
    const ChannelSettings& a = first.channels;
    const ChannelSettings& b = second.channels;
    for (int index = 0; index < kChannelCount; ++index) {
        const int channel = index + 1;
        compare(out, Setting::TriggerDelay, channel, a.triggerDelay[index], b.triggerDelay[index]);
        compare(out, Setting::Contact, channel, bitOf(a.contactMask, index), bitOf(b.contactMask, index));
        compare(out, Setting::Purpose, channel, bitOf(a.purposeMask, index), bitOf(b.purposeMask, index));
    }
    // Number 0 marks a setting that exists once; channels and phones count from 1.
    compare(out, Setting::ArmingDelay, 0, a.armingDelay, b.armingDelay);
    compare(out, Setting::SmsDelay, 0, a.smsDelay, b.smsDelay);
    compare(out, Setting::RelayOffDelay, 0, a.relayOffDelay, b.relayOffDelay);
    compare(out, Setting::AlarmRecipients, 0, first.phones.alarmRecipients, second.phones.alarmRecipients);
    compare(out, Setting::PowerRecipients, 0, first.phones.powerArmRecipients, second.phones.powerArmRecipients);
    for (int index = 0; index < kPhoneCount; ++index) {
        const std::string& one = first.phones.phones[index];
        const std::string& other = second.phones.phones[index];
        // Phones are compared as text, exactly as entered, and the numeric values stay 0.
        if (one != other)
            out.push_back({Setting::Phone, index + 1, 0, 0, one, other});
    }
    return out;
}

} // namespace velmora
