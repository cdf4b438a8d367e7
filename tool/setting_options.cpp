#include "tool/setting_options.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "files/file_error.h"
#include "settings/decimal.h"
#include "settings/eeprom_layout.h"
#include "settings/phone_check.h"
#include "settings/phone_paste.h"
#include "tool/messages.h"
#include "tool/phone_words.h"

namespace velmora::tool {

namespace {

using eeprom::Field;
using eeprom::layoutOf;

constexpr unsigned kMaxByte = std::numeric_limits<std::uint8_t>::max();

std::string text(unsigned number)
{
    return std::to_string(number);
}

// "0 to 255"
std::string range(unsigned min, unsigned max)
{
    return text(min) + " to " + text(max);
}

const std::string kChannels = range(1, kChannelCount);
const std::string kPositions = range(1, kPhoneCount);
const std::string kBytes = range(0, kMaxByte);
const std::string kCounts = range(0, kMaxRecipients);

// "20, i.e. 2 s": a delay in tenths of a second and the time it makes.
std::string tenthsDefault(unsigned tenths)
{
    std::string seconds = text(tenths / 10);
    if (tenths % 10 != 0)
        seconds += "." + text(tenths % 10);
    return text(tenths) + ", i.e. " + seconds + " s";
}

MaskChoice choice(const eeprom::MaskWords& words, bool setsBit)
{
    return setsBit ? MaskChoice{words.set, words.setMeaning, true} : MaskChoice{words.clear, words.clearMeaning, false};
}

// The settings options: --delay CH=V, the three timings, --contact and
// --purpose with their words, --phone, and the two recipient counts.
std::vector<SettingOption> makeSettingOptions()
{
    const ChannelSettings channels;
    const PhoneSettings phones;
    std::vector<SettingOption> options;

    SettingOption delay;
    delay.name = "--delay";
    delay.valueForm = "CH=V";
    delay.kind = SettingKind::ChannelDelay;
    delay.what = "delay"; // what users call the trigger delay in messages
    delay.help = "Trigger delay of channel CH (" + kChannels + "): V tenths of a second, " + kBytes + " (default " +
                 tenthsDefault(channels.triggerDelay[0]) + ")";
    delay.expected = "expected CH=V, a channel " + kChannels + " and a delay of " + kBytes + " tenths of a second";
    options.push_back(delay);

    auto timing = [&](std::string name, Field field, std::string help, std::uint8_t ChannelSettings::*value) {
        SettingOption option;
        option.name = std::move(name);
        option.valueForm = "V";
        option.kind = SettingKind::Timing;
        option.what = layoutOf(field).name;
        option.help = help + ": V seconds, " + kBytes + " (default " + text(channels.*value) + ")";
        option.timing = value;
        options.push_back(option);
    };
    timing("--arming-delay", Field::ArmingDelay, "Arming delay", &ChannelSettings::armingDelay);
    timing("--sms-delay", Field::SmsDelay, "Delay before an SMS is sent", &ChannelSettings::smsDelay);
    timing("--relay-off-delay", Field::RelayOffDelay, "Time until the alarm relay switches off",
           &ChannelSettings::relayOffDelay);

    // A mask option: CH=FIRST|SECOND, the words in the order given.
    auto mask = [&](std::string name, SettingKind kind, std::string what, MaskChoice first, MaskChoice second,
                    std::string help, std::string defaults, std::string expectedValue) {
        SettingOption option;
        option.name = std::move(name);
        option.kind = kind;
        option.what = std::move(what);
        option.choices[0] = first;
        option.choices[1] = second;
        option.valueForm = "CH=" + std::string(first.word) + "|" + std::string(second.word);
        option.help = help + " of channel CH (" + kChannels + "): " + std::string(first.word) + " = " +
                      std::string(first.meaning) + ", " + std::string(second.word) + " = " +
                      std::string(second.meaning) + " (default " + defaults + ")";
        option.expected = "expected CH=" + std::string(first.word) + " or CH=" + std::string(second.word) +
                          ", a channel " + kChannels + " and " + expectedValue;
        options.push_back(option);
    };
    // The defaults as the help gives them.
    static_assert(ChannelSettings{}.contactMask == 0x00 && ChannelSettings{}.purposeMask == 0xFE);
    const eeprom::MaskWords& contact = eeprom::kContactWords;
    mask("--contact", SettingKind::Contact, "contact state", choice(contact, false), choice(contact, true),
         "Normal state of the contact", std::string(contact.clear) + " on every channel", "its contact's normal state");
    const eeprom::MaskWords& purpose = eeprom::kPurposeWords;
    mask("--purpose", SettingKind::Purpose, "purpose", choice(purpose, true), choice(purpose, false), "Purpose",
         std::string(purpose.clear) + " on channel 1, " + std::string(purpose.set) + " on channels " +
             range(2, kChannelCount),
         "its purpose");

    static_assert(kPhoneCount == 10, "the --phone help says \"all ten\"");
    SettingOption phone;
    phone.name = "--phone";
    phone.valueForm = "N=NUMBER";
    phone.kind = SettingKind::Phone;
    phone.help = "SMS recipient number N (" + kPositions + "): exactly " + text(kPhoneLength) +
                 " digits with the country code, e.g. 79101234567; a written form such as \"+7 (910) 123-45-67\" "
                 "is taken without its spaces, brackets, dashes and leading '+' (default " +
                 phones.phones[0] + " for all ten)";
    phone.expected =
        "expected N=NUMBER, a position " + kPositions + " and a number of exactly " + text(kPhoneLength) + " digits";
    options.push_back(phone);

    auto count = [&](std::string name, Field field, std::string help, unsigned PhoneSettings::*value) {
        SettingOption option;
        option.name = std::move(name);
        option.valueForm = "V";
        option.kind = SettingKind::Count;
        option.what = layoutOf(field).name;
        option.help = "How many numbers, from number 1 on, receive the SMS about " + help + ": " + kCounts +
                      " (default " + text(phones.*value) + ")";
        option.count = value;
        options.push_back(option);
    };
    count("--alarm-recipients", Field::AlarmRecipients, "triggered alarm channels", &PhoneSettings::alarmRecipients);
    count("--power-recipients", Field::PowerRecipients, "loss of external power and about arming and disarming",
          &PhoneSettings::powerArmRecipients);
    return options;
}

std::string problem(std::string_view option, std::string_view value, std::string_view what)
{
    std::string line(option);
    line += ' ';
    line += shown(value);
    line += ": ";
    line += what;
    return line;
}

// "must be 0 to 255 seconds" or the plain-digits variant.
std::string rangeProblem(std::string_view what, NumberReading::Status status, unsigned max, std::string_view unit)
{
    std::string line(what);
    line +=
        status == NumberReading::Status::NotANumber ? " must be a whole number in plain decimal digits, " : " must be ";
    line += range(0, max);
    if (!unit.empty()) {
        line += ' ';
        line += unit;
    }
    return line;
}

void setBit(std::uint8_t& mask, unsigned channel, bool on)
{
    const auto bit = static_cast<std::uint8_t>(1u << (channel - 1));
    mask = on ? static_cast<std::uint8_t>(mask | bit) : static_cast<std::uint8_t>(mask & ~bit);
}

// The mask word typed, or null for any other text.
const MaskChoice* chosen(const SettingOption& option, std::string_view word)
{
    for (const MaskChoice& choice : option.choices)
        if (choice.word == word)
            return &choice;
    return nullptr;
}

// "contact state must be nc (normally closed) or no (normally open)"
std::string choiceProblem(const SettingOption& option)
{
    return option.what + " must be " + wordWithMeaning(option.choices[0].word, option.choices[0].meaning) + " or " +
           wordWithMeaning(option.choices[1].word, option.choices[1].meaning);
}

// A number as typed in its written form, "+7 (910) 123-45-67", taken by the
// rule the window cleans a pasted number by (settings/phone_paste.h). The
// rule reads Windows-1251 and the command line is UTF-8: the no-break space
// and the en and em dash go to it as their Windows-1251 bytes. Text with any
// other character beyond ASCII is left as typed, for the phone check to
// refuse as it stands.
std::string phoneAsTaken(std::string_view typed)
{
    struct Character {
        std::string_view utf8;
        char windows1251;
    };
    constexpr Character kKnown[] = {{"\xC2\xA0", '\xA0'}, {"\xE2\x80\x93", '\x96'}, {"\xE2\x80\x94", '\x97'}};
    std::string bytes;
    for (std::size_t i = 0; i < typed.size();) {
        if (static_cast<unsigned char>(typed[i]) < 0x80) {
            bytes += typed[i++];
            continue;
        }
        const auto known = std::find_if(std::begin(kKnown), std::end(kKnown),
                                        [&](const Character& c) { return typed.substr(i, c.utf8.size()) == c.utf8; });
        if (known == std::end(kKnown))
            return std::string(typed);
        bytes += known->windows1251;
        i += known->utf8.size();
    }
    return cleanPastedPhone(bytes);
}

} // namespace

const std::vector<SettingOption>& settingOptions()
{
    static const std::vector<SettingOption> options = makeSettingOptions();
    return options;
}

const SettingOption* findSettingOption(std::string_view name)
{
    for (const SettingOption& option : settingOptions())
        if (option.name == name)
            return &option;
    return nullptr;
}

std::optional<std::string> applySetting(Configuration& configuration, std::string_view name, std::string_view value)
{
    const SettingOption* option = findSettingOption(name);
    if (!option)
        return problem(name, value, "not a settings option");

    ChannelSettings& channels = configuration.channels;
    PhoneSettings& phones = configuration.phones;

    if (option->kind == SettingKind::Timing || option->kind == SettingKind::Count) {
        const bool timing = option->kind == SettingKind::Timing;
        const unsigned max = timing ? kMaxByte : static_cast<unsigned>(kMaxRecipients);
        const NumberReading reading = readNumber(value, 0, max);
        if (reading.status != NumberReading::Status::Ok)
            return problem(name, value, rangeProblem(option->what, reading.status, max, timing ? "seconds" : ""));
        if (timing)
            channels.*(option->timing) = static_cast<std::uint8_t>(reading.value);
        else
            phones.*(option->count) = reading.value;
        return std::nullopt;
    }

    // The keyed options: KEY=VALUE, split at the first '='.
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos)
        return problem(name, value, option->expected);
    const std::string_view key = value.substr(0, equals);
    const std::string_view setting = value.substr(equals + 1);

    const bool phone = option->kind == SettingKind::Phone;
    const unsigned maxKey = phone ? static_cast<unsigned>(kPhoneCount) : static_cast<unsigned>(kChannelCount);
    const NumberReading index = readNumber(key, 1, maxKey);
    if (index.status != NumberReading::Status::Ok)
        return problem(name, value, phone ? "phone position must be " + kPositions : "channel must be " + kChannels);

    switch (option->kind) {
    case SettingKind::ChannelDelay: {
        const NumberReading delay = readNumber(setting, 0, kMaxByte);
        if (delay.status != NumberReading::Status::Ok)
            return problem(name, value, rangeProblem(option->what, delay.status, kMaxByte, "tenths of a second"));
        channels.triggerDelay[index.value - 1] = static_cast<std::uint8_t>(delay.value);
        return std::nullopt;
    }
    case SettingKind::Contact:
    case SettingKind::Purpose: {
        const MaskChoice* word = chosen(*option, setting);
        if (!word)
            return problem(name, value, choiceProblem(*option));
        std::uint8_t& mask = option->kind == SettingKind::Contact ? channels.contactMask : channels.purposeMask;
        setBit(mask, index.value, word->setsBit);
        return std::nullopt;
    }
    case SettingKind::Phone: {
        const std::string number = phoneAsTaken(setting);
        if (auto trouble = checkPhone(static_cast<int>(index.value), number)) {
            std::string text = englishText(*trouble);
            // The check speaks of the number as taken: its digits, its positions.
            if (number != setting)
                text += " (taken as " + shown(number) + ": spaces, brackets, dashes and a leading '+' are left out)";
            return problem(name, value, text);
        }
        phones.phones[index.value - 1] = number;
        return std::nullopt;
    }
    default:
        return problem(name, value, "not a settings option");
    }
}

std::optional<std::string> settingTakenAs(std::string_view name, std::string_view value)
{
    const SettingOption* option = findSettingOption(name);
    const std::size_t equals = value.find('=');
    if (!option || option->kind != SettingKind::Phone || equals == std::string_view::npos)
        return std::nullopt;
    const std::string_view typed = value.substr(equals + 1);
    const std::string number = phoneAsTaken(typed);
    if (number == typed)
        return std::nullopt;
    Configuration check;
    if (applySetting(check, name, value))
        return std::nullopt; // refused: the refusal says how it was taken
    return "phone " + text(readNumber(value.substr(0, equals), 1, kPhoneCount).value) + " '" +
           escapeControlCharacters(typed) + "' taken as " + number;
}

std::string wordWithMeaning(std::string_view word, std::string_view meaning)
{
    if (word == meaning)
        return std::string(word);
    return std::string(word) + " (" + std::string(meaning) + ")";
}

} // namespace velmora::tool
