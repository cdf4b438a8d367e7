#include "tool/setting_options.h"

#include "sites/site_record.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

#include "files/file_error.h"
#include "settings/decimal.h"
#include "settings/phone_check.h"
#include "settings/phone_paste.h"
#include "settings/windows_1251.h"
#include "tool/messages.h"
#include "tool/phone_words.h"

namespace velmora::tool {

namespace {

// The delays are stored in std::uint8_t, so this is the largest value the casts in applySetting
// can keep unchanged.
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

// These strings are built at start-up and makeSettingOptions reads them, so settingOptions must
// not be called from another file's static initialiser, which may run earlier.
const std::string kChannels = range(1, kChannelCount);
const std::string kPositions = range(1, kPhoneCount);
const std::string kBytes = range(0, kMaxByte);
const std::string kCounts = range(0, kMaxRecipients);

// "20, i.e. 2 s": a delay in tenths of a second and the time it makes.
std::string tenthsDefault(unsigned tenths)
{
    // 20 gives "2" and 25 gives "2.5"; the fraction is left out when it is zero.
    std::string seconds = text(tenths / 10);
    if (tenths % 10 != 0)
        seconds += "." + text(tenths % 10);
    return text(tenths) + ", i.e. " + seconds + " s";
}

MaskChoice choice(const MaskWords& words, bool setsBit)
{
    return setsBit ? MaskChoice{words.set, words.setMeaning, true} : MaskChoice{words.clear, words.clearMeaning, false};
}

// "nc on every channel", "guard on channel 1, tech on channels 2 to 8": the
// words of a mask's bits, channel by channel, a run of equal bits at a time.
std::string maskDefault(const MaskWords& words, std::uint8_t mask)
{
    std::string out;
    for (int first = 0; first < kChannelCount;) {
        const bool bit = eeprom::channelBit(mask, first);
        int last = first;
        while (last + 1 < kChannelCount && eeprom::channelBit(mask, last + 1) == bit)
            ++last;
        if (!out.empty())
            out += ", ";
        out += bit ? words.set : words.clear;
        if (first == 0 && last == kChannelCount - 1)
            out += " on every channel";
        else if (first == last)
            out += " on channel " + text(static_cast<unsigned>(first + 1));
        else
            out += " on channels " + range(static_cast<unsigned>(first + 1), static_cast<unsigned>(last + 1));
        first = last + 1;
    }
    return out;
}

// The option that sets the setting of `row`, its help from the defaults.
SettingOption makeSettingOption(const SettingRow& row)
{
    const Configuration defaults;
    SettingOption option;
    option.name = row.option;
    option.row = &row;
    option.what = row.optionWhat.empty() ? row.englishByteName : row.optionWhat;
    const std::string topic(row.optionTopic);
    switch (row.kind) {
    case SettingKind::Tenths:
        option.valueForm = "CH=V";
        option.help = topic + " of channel CH (" + kChannels + "): V tenths of a second, " + kBytes + " (default " +
                      tenthsDefault(settingValue(defaults, row, 0)) + ")";
        option.expected = "expected CH=V, a channel " + kChannels + " and a delay of " + kBytes + " tenths of a second";
        break;
    case SettingKind::Seconds:
        option.valueForm = "V";
        option.help = topic + ": V seconds, " + kBytes + " (default " + text(settingValue(defaults, row)) + ")";
        break;
    case SettingKind::ChannelBit: {
        // CH=FIRST|SECOND, the words in the order the row gives.
        const MaskChoice first = choice(row.maskWords, row.setWordFirst);
        const MaskChoice second = choice(row.maskWords, !row.setWordFirst);
        option.choices = {first, second};
        option.valueForm = "CH=" + std::string(first.word) + "|" + std::string(second.word);
        option.help = topic + " of channel CH (" + kChannels + "): " + std::string(first.word) + " = " +
                      std::string(first.meaning) + ", " + std::string(second.word) + " = " +
                      std::string(second.meaning) + " (default " +
                      maskDefault(row.maskWords, defaults.channels.*row.channelByte) + ")";
        option.expected = "expected CH=" + std::string(first.word) + " or CH=" + std::string(second.word) +
                          ", a channel " + kChannels + " and " + std::string(row.optionExpects);
        break;
    }
    case SettingKind::Count:
        option.valueForm = "V";
        option.help = "How many numbers, from number 1 on, receive the SMS about " + topic + ": " + kCounts +
                      " (default " + text(settingValue(defaults, row)) + ")";
        break;
    case SettingKind::Number:
        static_assert(kPhoneCount == 10, "the --phone help says \"all ten\"");
        option.valueForm = "N=NUMBER";
        option.help = topic + " N (" + kPositions + "): exactly " + text(kPhoneLength) +
                      " digits with the country code, e.g. 79101234567; a written form such as \"+7 (910) 123-45-67\" "
                      "is taken without its spaces, brackets, dashes and leading '+' (default " +
                      settingNumber(defaults, row, 0) + " for all ten)";
        option.expected = "expected N=NUMBER, a position " + kPositions + " and a number of exactly " +
                          text(kPhoneLength) + " digits";
        break;
    }
    return option;
}

// The settings options in the table's order, the counts after the numbers.
std::vector<SettingOption> makeSettingOptions()
{
    std::vector<SettingOption> options;
    for (const SettingRow& row : kSettingTable)
        if (row.kind != SettingKind::Count)
            options.push_back(makeSettingOption(row));
    for (const SettingRow& row : kSettingTable)
        if (row.kind == SettingKind::Count)
            options.push_back(makeSettingOption(row));
    return options;
}

std::string problem(std::string_view option, std::string_view value, std::string_view what)
{
    std::string line(option);
    line += ' ';
    // shown escapes control characters, so a strange value cannot break the message into two
    // lines.
    line += shown(value);
    line += ": ";
    line += what;
    return line;
}

// "must be 0 to 255 seconds" or the plain-digits variant.
std::string rangeProblem(std::string_view what, NumberReading::Status status, unsigned max, std::string_view unit)
{
    // For the arming delay, 300 gives "arming delay must be 0 to 255 seconds", while text that is
    // no number also gets the hint about plain decimal digits. The lower bound is fixed at 0, as
    // for the values checked with it.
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

// The mask word typed, or null for any other text.
const MaskChoice* chosen(const SettingOption& option, std::string_view word)
{
    // The match is exact, capitals included. The pointer leads into the option itself and lasts as
    // long as it does.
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
// rule reads Windows-1251 and the command line is UTF-8, so the text goes to
// it in Windows-1251, where the no-break space and the en and em dash are
// what it leaves out beyond ASCII. Text that keeps any other character
// beyond ASCII is left as typed, for the phone check to refuse as it stands.
std::string phoneAsTaken(std::string_view typed)
{
    const std::optional<std::string> bytes = windows1251FromUtf8(typed);
    if (!bytes)
        return std::string(typed);
    std::string cleaned = cleanPastedPhone(*bytes);
    if (std::any_of(cleaned.begin(), cleaned.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return std::string(typed);
    return cleaned;
}

} // namespace

const std::vector<SettingOption>& settingOptions()
{
    // Built on the first call and constant from then on, so the pointers findSettingOption hands
    // out stay valid.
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

    const SettingRow& row = *option->row;
    if (row.kind == SettingKind::Seconds || row.kind == SettingKind::Count) {
        const bool timing = row.kind == SettingKind::Seconds;
        const unsigned max = timing ? kMaxByte : static_cast<unsigned>(kMaxRecipients);
        const NumberReading reading = readNumber(value, 0, max);
        if (reading.status != NumberReading::Status::Ok)
            return problem(name, value, rangeProblem(option->what, reading.status, max, timing ? "seconds" : ""));
        setSettingValue(configuration, row, 0, reading.value);
        return std::nullopt;
    }

    // The keyed options: KEY=VALUE, split at the first '='.
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos) {
        // A site's text given under the setting's name: "--contact 'Петров, 8 910 …'".
        if (row.setting == Setting::Contact)
            return problem(name, value,
                           option->expected + " (a customer's contact is --" +
                               std::string(siteTextRow(SiteText::Contact).option).substr(2) +
                               " TEXT, in site create and site edit)");
        return problem(name, value, option->expected);
    }
    const std::string_view key = value.substr(0, equals);
    const std::string_view setting = value.substr(equals + 1);

    const bool phone = row.place == SettingPlace::Phone;
    const unsigned maxKey = phone ? static_cast<unsigned>(kPhoneCount) : static_cast<unsigned>(kChannelCount);
    const NumberReading index = readNumber(key, 1, maxKey);
    if (index.status != NumberReading::Status::Ok)
        return problem(name, value, phone ? "phone position must be " + kPositions : "channel must be " + kChannels);
    const int entry = static_cast<int>(index.value) - 1;

    switch (row.kind) {
    case SettingKind::Tenths: {
        const NumberReading delay = readNumber(setting, 0, kMaxByte);
        if (delay.status != NumberReading::Status::Ok)
            return problem(name, value, rangeProblem(option->what, delay.status, kMaxByte, "tenths of a second"));
        setSettingValue(configuration, row, entry, delay.value);
        return std::nullopt;
    }
    case SettingKind::ChannelBit: {
        const MaskChoice* word = chosen(*option, setting);
        if (!word)
            return problem(name, value, choiceProblem(*option));
        setSettingValue(configuration, row, entry, word->setsBit ? 1 : 0);
        return std::nullopt;
    }
    case SettingKind::Number: {
        const std::string number = phoneAsTaken(setting);
        if (auto trouble = checkPhone(static_cast<int>(index.value), number)) {
            std::string text = englishText(*trouble);
            // The check speaks of the number as taken: its digits, its positions.
            if (number != setting)
                text += " (taken as " + shown(number) + ": spaces, brackets, dashes and a leading '+' are left out)";
            return problem(name, value, text);
        }
        settingNumber(configuration, row, entry) = number;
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
    if (!option || option->row->kind != SettingKind::Number || equals == std::string_view::npos)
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
