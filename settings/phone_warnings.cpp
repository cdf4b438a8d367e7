#include "settings/phone_warnings.h"

#include <algorithm>

#include "settings/setting_table.h"

namespace velmora {

namespace {

bool isDomesticForm(std::string_view phone)
{
    // The length is compared first, so front() is not called on an empty string.
    return phone.size() == kPhoneLength && phone.front() == '8' &&
           std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Each count takes its recipients from number 1 on, so the largest one says
// how many numbers get SMS at all.
unsigned coveredCount(const PhoneSettings& phones)
{
    unsigned covered = 0;
    for (const SettingRow* row : kCountSettings)
        covered = std::max(covered, phones.*row->count);
    return covered;
}

std::array<unsigned, kCountSettingCount> countsOf(const PhoneSettings& phones)
{
    std::array<unsigned, kCountSettingCount> counts{};
    for (std::size_t index = 0; index < kCountSettingCount; ++index)
        counts[index] = phones.*kCountSettings[index]->count;
    return counts;
}

// A count at 0 whose SMS then goes to nobody.
bool zeroCountWarned(const PhoneSettings& phones)
{
    for (const SettingRow* row : kCountSettings)
        if (row->zeroWarned && phones.*row->count == 0)
            return true;
    return false;
}

} // namespace

bool isNotice(const PhoneWarning& warning)
{
    return warning.kind == PhoneWarning::Kind::PlaceholderCaller;
}

std::vector<int> uncoveredPlaceholders(const PhoneSettings& phones)
{
    std::vector<int> fields;
    for (int index = 0; index < kPhoneCount; ++index)
        if (static_cast<unsigned>(index) >= coveredCount(phones) && phones.phones[index] == kPlaceholderPhone)
            fields.push_back(index + 1);
    return fields;
}

PhoneSettings withUncoveredPlaceholdersFilled(const PhoneSettings& phones)
{
    PhoneSettings filled = phones;
    for (int field : uncoveredPlaceholders(phones))
        filled.phones[field - 1] = phones.phones[0];
    return filled;
}

std::vector<PhoneWarning> checkWarnings(const PhoneSettings& phones)
{
    const std::array<unsigned, kCountSettingCount> counts = countsOf(phones);
    std::vector<PhoneWarning> warnings;
    for (int index = 0; index < kPhoneCount; ++index) {
        const std::string& phone = phones.phones[index];
        if (isDomesticForm(phone))
            warnings.push_back({PhoneWarning::Kind::DomesticForm, {index + 1}, "7" + phone.substr(1), counts});
    }
    PhoneWarning receivers{PhoneWarning::Kind::PlaceholderNumber, {}, {}, counts};
    PhoneWarning callers{PhoneWarning::Kind::PlaceholderCaller, {}, {}, counts};
    for (int index = 0; static_cast<unsigned>(index) < coveredCount(phones) && index < kPhoneCount; ++index)
        if (phones.phones[index] == kPlaceholderPhone)
            receivers.fields.push_back(index + 1);
    callers.fields = uncoveredPlaceholders(phones);
    for (PhoneWarning* placeholders : {&receivers, &callers})
        if (!placeholders->fields.empty())
            warnings.push_back(*placeholders);
    if (zeroCountWarned(phones))
        warnings.push_back({PhoneWarning::Kind::AlarmSmsToNobody, {}, {}, counts});
    return warnings;
}

std::string fieldRanges(const std::vector<int>& fields, std::string_view dash)
{
    std::string text;
    for (std::size_t first = 0; first < fields.size();) {
        std::size_t last = first;
        // Moves last to the end of a run of consecutive numbers. A lone field leaves last equal to
        // first, and first = last + 1 below still advances the outer loop.
        while (last + 1 < fields.size() && fields[last + 1] == fields[last] + 1)
            ++last;
        if (!text.empty())
            text += ", ";
        text += std::to_string(fields[first]);
        if (last > first) {
            // A run of two is written with a comma and only a longer one with the dash: 1, 2, 5,
            // 6, 7 gives "1, 2, 5-7".
            text += last == first + 1 ? std::string(", ") : std::string(dash);
            text += std::to_string(fields[last]);
        }
        first = last + 1;
    }
    return text;
}

} // namespace velmora
