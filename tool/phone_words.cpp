#include "tool/phone_words.h"

#include <array>
#include <string_view>

#include "settings/number_text.h"

namespace velmora::tool {

namespace {

// The recipient counts as a placeholder warning names them, in the order of
// the warning's counts (kCountSettings).
constexpr std::array<std::string_view, kCountSettingCount> kCountWords{"alarm recipients", "power/arming recipients"};

// "alarm recipients 10, power/arming recipients 1"
std::string countsText(const PhoneWarning& warning)
{
    std::string text;
    for (std::size_t index = 0; index < kCountSettingCount; ++index)
        text +=
            (index == 0 ? "" : ", ") + std::string(kCountWords[index]) + " " + std::to_string(warning.counts[index]);
    return text;
}

} // namespace

std::string englishText(const PhoneProblem& problem)
{
    std::string text = "phone " + std::to_string(problem.field);
    switch (problem.kind) {
    case PhoneProblem::Kind::Empty:
        text += " is empty";
        break;
    case PhoneProblem::Kind::TooShort:
        text += " has only " + std::to_string(problem.length) + " digits";
        break;
    case PhoneProblem::Kind::TooLong:
        text += " has " + std::to_string(problem.length) + " digits";
        break;
    case PhoneProblem::Kind::NonDigit: {
        unsigned char c = static_cast<unsigned char>(problem.character);
        text += " has a character that is not a digit at position " + std::to_string(problem.position);
        if (c >= 0x21 && c < 0x7F) {
            text += " ('";
            text += problem.character;
            text += "')";
        } else {
            text += " (byte ";
            appendHex(text, c);
            text += "h)";
        }
        break;
    }
    }
    text += "; it needs exactly 11 digits, e.g. 79101234567";
    return text;
}

std::optional<std::string> phoneRefusalText(const std::vector<PhoneProblem>& problems)
{
    if (problems.empty())
        return std::nullopt;
    std::string text = englishText(problems.front());
    if (problems.size() == 2)
        text += " (1 more phone number has a problem)";
    else if (problems.size() > 2)
        text += " (" + std::to_string(problems.size() - 1) + " more phone numbers have problems)";
    return text;
}

std::optional<std::string> phoneRefusalText(const PhoneSettings& phones)
{
    return phoneRefusalText(checkPhones(phones));
}

std::string englishText(const PhoneWarning& warning)
{
    switch (warning.kind) {
    case PhoneWarning::Kind::DomesticForm:
        return "phone " + std::to_string(warning.fields.front()) +
               " is in the domestic form without the country code; the alarm needs " + warning.suggestion;
    case PhoneWarning::Kind::PlaceholderNumber: {
        const bool one = warning.fields.size() == 1;
        return std::string(one ? "phone " : "phones ") + fieldRanges(warning.fields, "-") + (one ? " is" : " are") +
               " still the placeholder " + std::string(kPlaceholderPhone) + " but receive" + (one ? "s" : "") +
               " SMS (" + countsText(warning) +
               "): the alarm would text a stranger, who could also call it for its status";
    }
    case PhoneWarning::Kind::PlaceholderCaller: {
        const bool one = warning.fields.size() == 1;
        return std::string(one ? "phone " : "phones ") + fieldRanges(warning.fields, "-") + (one ? " is" : " are") +
               " still the placeholder " + std::string(kPlaceholderPhone) +
               ": no SMS goes there, but whoever has that number can call the alarm for its status; set " +
               (one ? "it" : "them") + " to one of the customer's numbers, such as phone 1's";
    }
    case PhoneWarning::Kind::AlarmSmsToNobody:
        return "alarm recipients is 0: the alarm SMS goes to nobody";
    }
    return "unusual phone settings";
}

} // namespace velmora::tool
