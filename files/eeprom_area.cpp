/*
 * Converts settings to the EEPROM bytes kept in a HEX file's memory image, and reads them back.
 * Going out, `eepromBytesOf` builds a flat array of 128 bytes and `placeEepromArea` spreads it
 * over the image, two addresses to each byte. Coming back, `readConfiguration` first checks every
 * settings byte and gathers them in an array, and fills the settings only once all have passed.
 * Both directions take their offsets from the same layout, so a change of layout reaches both.
 * Refusals come back as values: an empty optional on the way out, an `EepromError` on the way in.
 */
#include "files/eeprom_area.h"

#include <algorithm>

#include "eeprom/eeprom_layout.h"
#include "hex/hex_text.h"
#include "phones/phone_check.h"

namespace velmora {

namespace {

using eeprom::Field;
using eeprom::offsetOf;

constexpr int kAlarmCountOffset = offsetOf(Field::AlarmRecipients);
constexpr int kPowerCountOffset = offsetOf(Field::PowerRecipients);
constexpr int kPhonesOffset = offsetOf(Field::Phone);

} // namespace

std::optional<EepromBytes> eepromBytesOf(const Configuration& configuration)
{
    const PhoneSettings& phones = configuration.phones;
    // A count must fit its byte; the fields and the tool keep it to 0-10.
    if (phoneRefusal(phones) || phones.alarmRecipients > 0xFF || phones.powerArmRecipients > 0xFF)
        return std::nullopt;
    EepromBytes bytes{}; // the three bytes after the settings stay 00h
    // The channel block starts at offset 0; the two counts and the phones go to the offsets the
    // layout gives them.
    const ChannelBlockBytes block = channelBlockBytes(configuration.channels);
    std::copy(block.begin(), block.end(), bytes.begin());
    // A count of 256 would turn into 0 in this cast, which is why counts above 255 are refused
    // before any byte is set.
    bytes[kAlarmCountOffset] = static_cast<std::uint8_t>(phones.alarmRecipients);
    bytes[kPowerCountOffset] = static_cast<std::uint8_t>(phones.powerArmRecipients);
    for (int phone = 0; phone < kPhoneCount; ++phone)
        std::copy_n(phones.phones[phone].begin(), kPhoneLength, bytes.begin() + kPhonesOffset + phone * kPhoneLength);
    return bytes;
}

void placeEepromArea(MemoryImage& image, const EepromBytes& bytes)
{
    // The last offset, 127, lands at 42FEh and its high byte at 42FFh. Both addresses are written
    // even where the image had no byte, so the whole area exists afterwards.
    for (int offset = 0; offset < kEepromAreaBytes; ++offset) {
        image[eepromByteAddress(offset)] = bytes[offset];
        image[eepromByteAddress(offset) + 1] = 0x00;
    }
}

ConfigurationReading readConfiguration(const MemoryImage& image)
{
    ConfigurationReading reading;
    // Builds a result with default settings and the error. The offset is put in front of the
    // numbers, so a count byte of 0Bh gives the values {offset, 11}.
    auto refuse = [](Problem problem, int offset, std::string reason, std::vector<std::int64_t> numbers) {
        ConfigurationReading failed;
        numbers.insert(numbers.begin(), offset);
        failed.error = EepromError{offset, std::move(reason), problem, std::move(numbers)};
        return failed;
    };
    // For problems tied to one byte: adds the byte's name to the reason. The refusals about the
    // area as a whole use `refuse` directly with offset 0.
    auto refuseField = [&refuse](Problem problem, int offset, const std::string& reason,
                                 std::vector<std::int64_t> numbers) {
        return refuse(problem, offset, reason + " (" + eeprom::byteName(offset) + ")", std::move(numbers));
    };

    // The image is ordered by address, so the first entry at or after 4200h decides: if it lies at
    // 42FAh (4200h + 2 * 125) or beyond, no settings byte is present.
    const auto firstInArea = image.lower_bound(kEepromAreaAddress);
    if (firstInArea == image.end() || firstInArea->first >= eepromByteAddress(kEepromImageBytes))
        return refuse(Problem::NoEepromData, 0,
                      "the file has no EEPROM data (nothing at byte addresses 4200h to 42F9h)", {});

    // Looks at the low byte alone. A missing byte does not count as erased, so an area with gaps
    // goes on to the byte checks, which name the gap.
    const auto erased = [&image](int offset) {
        const auto low = image.find(eepromByteAddress(offset));
        return low != image.end() && low->second == 0xFF;
    };
    // This has to come before the byte checks: an erased chip would otherwise be refused for one
    // odd byte at offset 0 and not as blank. The loop stops at the first byte that is not FFh.
    bool blank = true;
    for (int offset = 0; offset < kEepromImageBytes && blank; ++offset)
        blank = erased(offset);
    if (blank)
        return refuse(Problem::BlankEeprom, 0,
                      "the EEPROM area is blank (every byte FFh): the chip is erased or its EEPROM was never "
                      "written",
                      {});

    std::array<std::uint8_t, kEepromImageBytes> bytes{};
    for (int offset = 0; offset < kEepromImageBytes; ++offset) {
        // Offset 3, for example, has its low byte at 4206h and its high byte at 4207h. The loop
        // returns at the first byte that fails, so the error names the lowest bad offset.
        const std::uint32_t address = eepromByteAddress(offset);
        const auto low = image.find(address);
        if (low == image.end())
            return refuseField(Problem::MissingEepromByte, offset, "no byte at address " + hexAddressText(address),
                               {address});
        const auto high = image.find(address + 1);
        if (high == image.end())
            return refuseField(Problem::MissingHighByte, offset,
                               "no high byte at address " + hexAddressText(address + 1), {address + 1});
        if (high->second != 0)
            return refuseField(Problem::HighByteNotZero, offset,
                               "the high byte at address " + hexAddressText(address + 1) + " is " +
                                   hexByteText(high->second) + ", it must be 00h",
                               {address + 1, high->second});
        const std::uint8_t value = low->second;
        if ((offset == kAlarmCountOffset || offset == kPowerCountOffset) && value > kMaxRecipients)
            return refuseField(Problem::TooManyRecipients, offset,
                               hexByteText(value) + " is " + std::to_string(value) + ", more than 10 numbers", {value});
        // Relies on the phones being the last field: every offset from the first phone byte to the
        // end of the settings must hold a digit.
        if (offset >= kPhonesOffset && (value < '0' || value > '9'))
            return refuseField(Problem::NotDigitCode, offset,
                               hexByteText(value) + " is not the code of a digit (30h to 39h)", {value});
        bytes[offset] = value;
    }

    // Nothing below can fail, as the array is complete and its counts and digits are checked. A
    // caller therefore gets either all settings or an error.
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
        // Phones lie back to back without separators, so phone 2 (counted from 0) starts 2 *
        // `kPhoneLength` bytes after the first.
        const auto* first = bytes.data() + kPhonesOffset + phone * kPhoneLength;
        phones.phones[phone].assign(first, first + kPhoneLength);
    }
    return reading;
}

} // namespace velmora
