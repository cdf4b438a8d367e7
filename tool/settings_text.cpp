#include "tool/settings_text.h"

#include <cstdio>
#include <string_view>

#include "settings/eeprom_layout.h"
#include "settings/fingerprint.h"
#include "tool/setting_options.h"

namespace velmora::tool {

namespace {

// The word for a channel's bit of a mask, as the settings options take it.
std::string_view wordOf(const eeprom::MaskWords& words, std::uint8_t mask, int channelIndex)
{
    return eeprom::channelBit(mask, channelIndex) ? words.set : words.clear;
}

// The word and what it means: "nc (normally closed)", "guard".
std::string describedWordOf(const eeprom::MaskWords& words, std::uint8_t mask, int channelIndex)
{
    return eeprom::channelBit(mask, channelIndex) ? wordWithMeaning(words.set, words.setMeaning)
                                                  : wordWithMeaning(words.clear, words.clearMeaning);
}

// Who receives the SMS: the first `count` numbers.
std::string recipientsText(unsigned count)
{
    if (count == 0)
        return "0 (none)";
    if (count == 1)
        return "1 (phone 1)";
    return std::to_string(count) + " (phones 1 to " + std::to_string(count) + ")";
}

// ,"name":
void appendJsonKey(std::string& out, std::string_view name)
{
    out += ",\"";
    out += name;
    out += "\":";
}

void appendPadded(std::string& out, std::string_view text, std::size_t width)
{
    out += text;
    out.append(text.size() < width ? width - text.size() : 1, ' ');
}

void appendField(std::string& out, std::string_view label, std::string_view value)
{
    appendPadded(out, std::string(label) + ":", 18);
    out += value;
    out += '\n';
}

} // namespace

std::string tenthsText(unsigned tenths)
{
    return std::to_string(tenths) + " (" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s)";
}

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string_view jsonKey(Setting setting)
{
    switch (setting) {
    case Setting::TriggerDelay:
        return "triggerDelay";
    case Setting::Contact:
        return "contact";
    case Setting::Purpose:
        return "purpose";
    case Setting::ArmingDelay:
        return "armingDelay";
    case Setting::SmsDelay:
        return "smsDelay";
    case Setting::RelayOffDelay:
        return "relayOffDelay";
    case Setting::AlarmRecipients:
        return "alarmRecipients";
    case Setting::PowerRecipients:
        return "powerRecipients";
    case Setting::Phone:
        return "phones";
    }
    return {};
}

void appendJsonNumber(std::string& out, std::string_view name, unsigned value)
{
    out += '"';
    out += name;
    out += "\":";
    out += std::to_string(value);
}

std::string settingsTable(const Configuration& configuration)
{
    const ChannelSettings& channels = configuration.channels;
    const PhoneSettings& phones = configuration.phones;

    std::string out = "Channel  Trigger delay  Contact               Purpose\n";
    for (int index = 0; index < kChannelCount; ++index) {
        appendPadded(out, std::to_string(index + 1), 9);
        appendPadded(out, tenthsText(channels.triggerDelay[index]), 15);
        appendPadded(out, describedWordOf(eeprom::kContactWords, channels.contactMask, index), 22);
        out += describedWordOf(eeprom::kPurposeWords, channels.purposeMask, index);
        out += '\n';
    }

    out += '\n';
    appendField(out, "Arming delay", std::to_string(channels.armingDelay) + " s");
    appendField(out, "SMS delay", std::to_string(channels.smsDelay) + " s");
    appendField(out, "Relay off delay", std::to_string(channels.relayOffDelay) + " s");
    appendField(out, "Alarm recipients", recipientsText(phones.alarmRecipients));
    appendField(out, "Power recipients", recipientsText(phones.powerArmRecipients));

    out += '\n';
    for (int index = 0; index < kPhoneCount; ++index)
        appendField(out, "Phone " + std::to_string(index + 1), phones.phones[index]);
    if (auto fingerprint = fingerprintOf(configuration)) {
        out += '\n';
        // Lower case, unlike the rows above: the key a script looks for to
        // match a file to its printed sheet.
        appendField(out, "fingerprint", fingerprintText(*fingerprint) + " (CRC-32 of the settings' 128 EEPROM bytes)");
    }
    return out;
}

std::string settingsJson(const Configuration& configuration)
{
    const ChannelSettings& channels = configuration.channels;
    const PhoneSettings& phones = configuration.phones;

    std::string out = "{\"channels\":[";
    for (int index = 0; index < kChannelCount; ++index) {
        if (index > 0)
            out += ',';
        out += '{';
        appendJsonNumber(out, "channel", static_cast<unsigned>(index + 1));
        out += ',';
        appendJsonNumber(out, jsonKey(Setting::TriggerDelay), channels.triggerDelay[index]);
        appendJsonKey(out, jsonKey(Setting::Contact));
        appendJsonString(out, wordOf(eeprom::kContactWords, channels.contactMask, index));
        appendJsonKey(out, jsonKey(Setting::Purpose));
        appendJsonString(out, wordOf(eeprom::kPurposeWords, channels.purposeMask, index));
        out += '}';
    }
    out += "],";
    appendJsonNumber(out, jsonKey(Setting::ArmingDelay), channels.armingDelay);
    out += ',';
    appendJsonNumber(out, jsonKey(Setting::SmsDelay), channels.smsDelay);
    out += ',';
    appendJsonNumber(out, jsonKey(Setting::RelayOffDelay), channels.relayOffDelay);
    out += ',';
    appendJsonNumber(out, jsonKey(Setting::AlarmRecipients), phones.alarmRecipients);
    out += ',';
    appendJsonNumber(out, jsonKey(Setting::PowerRecipients), phones.powerArmRecipients);
    appendJsonKey(out, jsonKey(Setting::Phone));
    out += '[';
    for (int index = 0; index < kPhoneCount; ++index) {
        if (index > 0)
            out += ',';
        appendJsonString(out, phones.phones[index]);
    }
    out += ']';
    if (auto fingerprint = fingerprintOf(configuration)) {
        out += ",\"fingerprint\":";
        appendJsonString(out, fingerprintText(*fingerprint));
    }
    out += "}\n";
    return out;
}

} // namespace velmora::tool
