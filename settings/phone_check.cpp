/*
 * Tests phone fields for exactly 11 ASCII digits and words what is wrong with them. checkPhones
 * runs checkPhone on each field and collects the problems in field order. phoneRefusal puts the
 * first of these into words with describe and counts the rest, so a refusal and the list of
 * problems rest on the same test.
 */
#include "settings/phone_check.h"

#include "settings/number_text.h"

namespace velmora {

std::optional<PhoneProblem> checkPhone(int field, std::string_view phone)
{
    PhoneProblem problem;
    problem.field = field;
    problem.length = phone.size();
    // The scan stops at the first character outside 0 to 9, so "7910-123" is reported as NonDigit
    // at position 5, not as too short.
    for (std::size_t i = 0; i < phone.size(); ++i) {
        if (phone[i] < '0' || phone[i] > '9') {
            problem.kind = PhoneProblem::Kind::NonDigit;
            problem.position = i + 1;
            problem.character = phone[i];
            return problem;
        }
    }
    if (phone.empty())
        problem.kind = PhoneProblem::Kind::Empty;
    else if (phone.size() < kPhoneLength)
        problem.kind = PhoneProblem::Kind::TooShort;
    else if (phone.size() > kPhoneLength)
        problem.kind = PhoneProblem::Kind::TooLong;
    else
        return std::nullopt;
    return problem;
}

std::vector<PhoneProblem> checkPhones(const PhoneSettings& phones)
{
    std::vector<PhoneProblem> problems;
    for (int i = 0; i < kPhoneCount; ++i)
        if (auto problem = checkPhone(i + 1, phones.phones[i]))
            problems.push_back(*problem);
    return problems;
}

std::string describe(const PhoneProblem& problem)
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
        // Where char is signed, a byte such as A0h is negative; without the cast appendHex would
        // get a huge unsigned value and write FFFFFFA0 instead of A0.
        unsigned char c = static_cast<unsigned char>(problem.character);
        text += " has a character that is not a digit at position " + std::to_string(problem.position);
        // Only visible ASCII is quoted as it is; a space (20h), a control character or a byte from
        // 7Fh up is named by its hexadecimal code.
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

std::optional<std::string> phoneRefusal(const PhoneSettings& phones)
{
    const std::vector<PhoneProblem> problems = checkPhones(phones);
    if (problems.empty())
        return std::nullopt;
    std::string text = describe(problems.front());
    // The first problem is already described, so the count is one less than the list: three bad
    // fields give "2 more phone numbers have problems".
    if (problems.size() == 2)
        text += " (1 more phone number has a problem)";
    else if (problems.size() > 2)
        text += " (" + std::to_string(problems.size() - 1) + " more phone numbers have problems)";
    return text;
}

} // namespace velmora
