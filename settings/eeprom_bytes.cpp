#include "settings/eeprom_bytes.h"

#include <algorithm>

#include "settings/number_text.h"
#include "settings/phone_check.h"

namespace velmora {

namespace {

using eeprom::Field;
using eeprom::offsetOf;

constexpr int kAlarmCountOffset = offsetOf(Field::AlarmRecipients);
constexpr int kPowerCountOffset = offsetOf(Field::PowerRecipients);
constexpr int kPhonesOffset = offsetOf(Field::Phone);

} // namespace

std::uint8_t maskOf(const std::array<bool, kChannelCount>& checked)
{
    unsigned mask = 0;
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (checked[channel])
            mask |= 1u << channel;
    return static_cast<std::uint8_t>(mask);
}

ChannelBlockBytes channelBlockBytes(const ChannelSettings& settings)
{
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

std::optional<EepromBytes> eepromBytesOf(const Configuration& configuration)
{
    const PhoneSettings& phones = configuration.phones;
    // A count must fit its byte; the fields and the tool keep it to 0-10.
    if (!checkPhones(phones).empty() || phones.alarmRecipients > 0xFF || phones.powerArmRecipients > 0xFF)
        return std::nullopt;
    EepromBytes bytes{}; // the three bytes after the settings stay 00h
    const ChannelBlockBytes block = channelBlockBytes(configuration.channels);
    std::copy(block.begin(), block.end(), bytes.begin());
    bytes[kAlarmCountOffset] = static_cast<std::uint8_t>(phones.alarmRecipients);
    bytes[kPowerCountOffset] = static_cast<std::uint8_t>(phones.powerArmRecipients);
    for (int phone = 0; phone < kPhoneCount; ++phone)
        std::copy_n(phones.phones[phone].begin(), kPhoneLength, bytes.begin() + kPhonesOffset + phone * kPhoneLength);
    return bytes;
}

EepromError eepromByteRefusal(Problem problem, int offset, ProblemDetails details)
{
    details.offset = offset;
    return EepromError{offset, problem, std::move(details)};
}

ConfigurationReading decodeSettings(const std::function<EepromByte(int offset)>& byteAt)
{
    ConfigurationReading reading;
    auto refuse = [](EepromError error) {
        ConfigurationReading failed;
        failed.error = std::move(error);
        return failed;
    };

    std::array<EepromByte, kEepromImageBytes> found;
    bool blank = true;
    for (int offset = 0; offset < kEepromImageBytes; ++offset) {
        found[offset] = byteAt(offset);
        blank = blank && found[offset].value == std::uint8_t{0xFF};
    }
    if (blank)
        return refuse(EepromError{0, Problem::BlankEeprom});

    std::array<std::uint8_t, kEepromImageBytes> bytes{};
    for (int offset = 0; offset < kEepromImageBytes; ++offset) {
        if (found[offset].placement)
            return refuse(*found[offset].placement);
        const std::uint8_t value = *found[offset].value;
        if ((offset == kAlarmCountOffset || offset == kPowerCountOffset) && value > kMaxRecipients)
            return refuse(eepromByteRefusal(Problem::TooManyRecipients, offset, {.byte = value}));
        if (offset >= kPhonesOffset && (value < '0' || value > '9'))
            return refuse(eepromByteRefusal(Problem::NotDigitCode, offset, {.byte = value}));
        bytes[offset] = value;
    }

    ChannelSettings& channels = reading.configuration.channels;
    for (int channel = 0; channel < kChannelCount; ++channel)
        channels.triggerDelay[channel] = bytes[offsetOf(Field::TriggerDelay) + channel];
    channels.armingDelay = bytes[offsetOf(Field::ArmingDelay)];
    channels.smsDelay = bytes[offsetOf(Field::SmsDelay)];
    channels.relayOffDelay = bytes[offsetOf(Field::RelayOffDelay)];
    channels.contactMask = bytes[offsetOf(Field::ContactMask)];
    channels.purposeMask = bytes[offsetOf(Field::PurposeMask)];
    PhoneSettings& phones = reading.configuration.phones;
    phones.alarmRecipients = bytes[kAlarmCountOffset];
    phones.powerArmRecipients = bytes[kPowerCountOffset];
    for (int phone = 0; phone < kPhoneCount; ++phone) {
        const auto* first = bytes.data() + kPhonesOffset + phone * kPhoneLength;
        phones.phones[phone].assign(first, first + kPhoneLength);
    }
    return reading;
}

} // namespace velmora
