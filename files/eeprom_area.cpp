#include "files/eeprom_area.h"

#include "hex/hex_text.h"
#include "phones/phone_check.h"

namespace velmora {

namespace {

constexpr int kPhonesOffset = kChannelBlockBytes + 2;
constexpr int kAlarmCountOffset = kChannelBlockBytes;
constexpr int kPowerCountOffset = kChannelBlockBytes + 1;

// What the byte at an EEPROM offset holds, for messages.
std::string fieldName(int offset)
{
    if (offset < kChannelCount)
        return "trigger delay of channel " + std::to_string(offset + 1);
    switch (offset) {
    case 8: return "arming delay";
    case 9: return "SMS delay";
    case 10: return "relay off delay";
    case 11: return "contact mask";
    case 12: return "purpose mask";
    case kAlarmCountOffset: return "alarm recipient count";
    case kPowerCountOffset: return "power recipient count";
    default: break;
    }
    const int index = offset - kPhonesOffset;
    return "phone " + std::to_string(index / kPhoneLength + 1) + ", digit " +
           std::to_string(index % kPhoneLength + 1);
}

} // namespace

std::optional<EepromBytes> eepromBytesOf(const Configuration& configuration)
{
    if (!checkPhones(configuration.phones).empty())
        return std::nullopt;
    // Taken from the same digits the HEX lines are made of, so both agree.
    const EepromOutput output = update(configuration);
    const std::string& digits = output.imageDigits;
    if (digits.size() != 2 * kEepromAreaBytes)
        return std::nullopt;
    EepromBytes bytes{};
    for (int i = 0; i < kEepromAreaBytes; ++i)
        bytes[i] = static_cast<std::uint8_t>(hexDigitValue(digits[2 * i]) * 16 + hexDigitValue(digits[2 * i + 1]));
    return bytes;
}

void placeEepromArea(MemoryImage& image, const EepromBytes& bytes)
{
    for (int offset = 0; offset < kEepromAreaBytes; ++offset) {
        image[eepromByteAddress(offset)] = bytes[offset];
        image[eepromByteAddress(offset) + 1] = 0x00;
    }
}

ConfigurationReading readConfiguration(const MemoryImage& image)
{
    ConfigurationReading reading;
    auto refuse = [](int offset, std::string reason) {
        ConfigurationReading failed;
        failed.error = EepromError{offset, std::move(reason)};
        return failed;
    };
    auto refuseField = [&refuse](int offset, const std::string& reason) {
        return refuse(offset, reason + " (" + fieldName(offset) + ")");
    };

    const auto firstInArea = image.lower_bound(kEepromAreaAddress);
    if (firstInArea == image.end() || firstInArea->first >= eepromByteAddress(kEepromImageBytes))
        return refuse(0, "the file has no EEPROM data (nothing at byte addresses 4200h to 42F9h)");

    std::array<std::uint8_t, kEepromImageBytes> bytes{};
    for (int offset = 0; offset < kEepromImageBytes; ++offset) {
        const std::uint32_t address = eepromByteAddress(offset);
        const auto low = image.find(address);
        if (low == image.end())
            return refuseField(offset, "no byte at address " + hexAddressText(address));
        const auto high = image.find(address + 1);
        if (high == image.end())
            return refuseField(offset, "no high byte at address " + hexAddressText(address + 1));
        if (high->second != 0)
            return refuseField(offset, "the high byte at address " + hexAddressText(address + 1) +
                                           " is " + hexByteText(high->second) + ", it must be 00h");
        const std::uint8_t value = low->second;
        if ((offset == kAlarmCountOffset || offset == kPowerCountOffset) && value > kMaxRecipients)
            return refuseField(offset, hexByteText(value) + " is " + std::to_string(value) +
                                           ", more than 10 numbers");
        if (offset >= kPhonesOffset && (value < '0' || value > '9'))
            return refuseField(offset, hexByteText(value) + " is not the code of a digit (30h to 39h)");
        bytes[offset] = value;
    }

    ChannelSettings& channels = reading.configuration.channels;
    for (int channel = 0; channel < kChannelCount; ++channel)
        channels.triggerDelay[channel] = bytes[channel];
    channels.armingDelay = bytes[8];
    channels.smsDelay = bytes[9];
    channels.relayOffDelay = bytes[10];
    channels.contactMask = bytes[11];
    channels.purposeMask = bytes[12];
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
