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

} // namespace velmora
