#include "settings/eeprom_bytes.h"

#include <algorithm>

#include "settings/number_text.h"
#include "settings/phone_check.h"

namespace velmora {

namespace {

// The settings the channel panel holds, in the channel block.
bool inChannelBlock(const SettingRow& row)
{
    return row.channelBytes || row.channelByte;
}

// Writes one setting's bytes at its offset; the numbers are taken as held,
// which eepromBytesOf checks first.
template <std::size_t N>
void writeSetting(std::array<std::uint8_t, N>& bytes, const Configuration& configuration, const SettingRow& row)
{
    for (int entry = 0; entry < row.entries; ++entry) {
        auto* first = bytes.data() + row.offset + entry * row.entryBytes;
        if (row.kind == SettingKind::Number)
            std::copy_n(settingNumber(configuration, row, entry).begin(), row.entryBytes, first);
        else if (row.kind == SettingKind::ChannelBit)
            *first = configuration.channels.*row.channelByte; // the whole mask
        else
            *first = static_cast<std::uint8_t>(settingValue(configuration, row, entry));
    }
}

// Takes one setting from its bytes.
void readSetting(const std::uint8_t* bytes, Configuration& configuration, const SettingRow& row)
{
    for (int entry = 0; entry < row.entries; ++entry) {
        const auto* first = bytes + row.offset + entry * row.entryBytes;
        if (row.kind == SettingKind::Number)
            settingNumber(configuration, row, entry).assign(first, first + row.entryBytes);
        else if (row.kind == SettingKind::ChannelBit)
            configuration.channels.*row.channelByte = *first;
        else
            setSettingValue(configuration, row, entry, *first);
    }
}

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
    const Configuration configuration{settings, {}};
    for (const SettingRow& row : kSettingTable)
        if (inChannelBlock(row))
            writeSetting(bytes, configuration, row);
    return bytes;
}

std::optional<EepromBytes> eepromBytesOf(const Configuration& configuration)
{
    if (!checkPhones(configuration.phones).empty())
        return std::nullopt;
    for (const SettingRow& row : kSettingTable)
        // A count must fit its byte; the fields and the tool keep it to 0-10.
        if (row.kind == SettingKind::Count && settingValue(configuration, row) > 0xFF)
            return std::nullopt;
    EepromBytes bytes{}; // the bytes after the settings stay 00h
    for (const SettingRow& row : kSettingTable)
        writeSetting(bytes, configuration, row);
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
        const SettingKind kind = eeprom::fieldAt(offset)->kind;
        if (kind == SettingKind::Count && value > kMaxRecipients)
            return refuse(eepromByteRefusal(Problem::TooManyRecipients, offset, {.byte = value}));
        if (kind == SettingKind::Number && (value < '0' || value > '9'))
            return refuse(eepromByteRefusal(Problem::NotDigitCode, offset, {.byte = value}));
        bytes[offset] = value;
    }

    for (const SettingRow& row : kSettingTable)
        readSetting(bytes.data(), reading.configuration, row);
    return reading;
}

} // namespace velmora
