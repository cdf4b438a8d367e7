#include "sites/findings_json.h"

#include <array>
#include <cstdint>
#include <limits>
#include <tuple>

#include "settings/phone_check.h"
#include "settings/setting_table.h"
#include "sites/json_reading.h"

namespace velmora {

using namespace json_reading;

namespace {

constexpr std::array<WordRow<CheckResult>, 2> kResultWords{{
    {CheckResult::Match, "match"},
    {CheckResult::Differs, "differs"},
}};
constexpr std::array<WordRow<EepromReading>, 5> kEepromWords{{
    {EepromReading::Read, "read"},
    {EepromReading::Absent, "absent"},
    {EepromReading::Blank, "blank"},
    {EepromReading::Incomplete, "incomplete"},
    {EepromReading::NotSettings, "not-settings"},
}};
constexpr std::array<WordRow<CheckFindings::NotCompared>, 2> kNotComparedWords{{
    {CheckFindings::NotCompared::ReadBackHasNoProgram, "read-back-has-no-program"},
    {CheckFindings::NotCompared::NoReference, "no-reference"},
}};

constexpr std::int64_t kMostAddress = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t kMostCount = std::numeric_limits<int>::max();
constexpr std::int64_t kMostWord = 0xFFFF;

Json differenceValue(const SettingDifference& difference, bool expected)
{
    const SettingRow& row = settingRow(difference.setting);
    const unsigned value = expected ? difference.first : difference.second;
    if (row.kind == SettingKind::ChannelBit)
        return std::string(value != 0 ? row.maskWords.set : row.maskWords.clear);
    if (row.kind == SettingKind::Number)
        return expected ? difference.firstPhone : difference.secondPhone;
    return value;
}

// Under which key a setting names its channel or its number; none for one held once.
std::string_view placeKey(const SettingRow& row)
{
    return row.place == SettingPlace::Channel ? "channel" : row.place == SettingPlace::Phone ? "phone" : "";
}

Json differenceJson(const SettingDifference& difference)
{
    const SettingRow& row = settingRow(difference.setting);
    Json out = Json::object();
    out["setting"] = row.jsonKey;
    if (const std::string_view key = placeKey(row); !key.empty())
        out[std::string(key)] = difference.number;
    out["expected"] = differenceValue(difference, true);
    out["read"] = differenceValue(difference, false);
    return out;
}

std::optional<RecordError> readDifferenceValue(const Json& object, const std::string& place, std::string_view key,
                                               const SettingRow& row, int number, unsigned& value, std::string& phone)
{
    if (row.kind == SettingKind::Number) {
        if (auto error = readText(object, place, key, phone))
            return error;
        if (auto problem = checkPhone(number, phone)) {
            RecordError error = refusal(RecordProblem::BadPhone, child(place, key));
            error.phone = problem;
            error.value = phone;
            return error;
        }
        return std::nullopt;
    }
    if (row.kind != SettingKind::ChannelBit)
        return readNumber(object, place, key, 255, value);
    const std::array<WordRow<unsigned>, 2> words{{{0, row.maskWords.clear}, {1, row.maskWords.set}}};
    return readWord(object, place, key, words, value);
}

std::optional<RecordError> readDifference(const Json& object, const std::string& place, SettingDifference& difference)
{
    if (!object.is_object())
        return wrongType(place, "an object");
    std::string key;
    if (auto error = readText(object, place, "setting", key))
        return error;
    const SettingRow* row = nullptr;
    std::string keys;
    for (const SettingRow& each : kSettingTable) {
        keys += (keys.empty() ? "" : &each == &kSettingTable.back() ? " or " : ", ") + std::string(each.jsonKey);
        if (each.jsonKey == key)
            row = &each;
    }
    if (!row) {
        RecordError error = refusal(RecordProblem::UnknownWord, child(place, "setting"));
        error.value = key;
        error.expected = keys;
        return error;
    }
    difference.setting = row->setting;
    const std::string_view numberKey = placeKey(*row);
    std::vector<std::string_view> known{"setting", "expected", "read"};
    if (!numberKey.empty())
        known.push_back(numberKey);
    if (auto error = unknownKey(object, place, known))
        return error;
    if (!numberKey.empty()) {
        auto found = member(object, place, numberKey);
        if (auto* error = std::get_if<RecordError>(&found))
            return *error;
        const int most = row->place == SettingPlace::Channel ? kChannelCount : kPhoneCount;
        auto number = wholeNumber(*std::get<const Json*>(found), child(place, numberKey), 1, most);
        if (auto* error = std::get_if<RecordError>(&number))
            return *error;
        difference.number = static_cast<int>(std::get<std::int64_t>(number));
    }
    if (auto error = readDifferenceValue(object, place, "expected", *row, difference.number, difference.first,
                                         difference.firstPhone))
        return error;
    return readDifferenceValue(object, place, "read", *row, difference.number, difference.second,
                               difference.secondPhone);
}

Json optionalJson(const std::optional<unsigned>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json areaJson(const AreaComparison& area)
{
    return Json{{"inReadBack", area.inReadBack},
                {"differing", area.differing},
                {"firstAddress", optionalJson(area.firstAddress)},
                {"firstRead", optionalJson(area.firstRead)},
                {"firstExpected", optionalJson(area.firstExpected)},
                {"unread", area.unread},
                {"firstUnread", optionalJson(area.firstUnread)}};
}

std::optional<RecordError> readArea(const Json& object, const std::string& place, AreaComparison& area)
{
    if (!object.is_object())
        return wrongType(place, "an object");
    if (auto error = unknownKey(
            object, place,
            {"inReadBack", "differing", "firstAddress", "firstRead", "firstExpected", "unread", "firstUnread"}))
        return error;
    auto inReadBack = member(object, place, "inReadBack");
    if (auto* error = std::get_if<RecordError>(&inReadBack))
        return *error;
    if (!std::get<const Json*>(inReadBack)->is_boolean())
        return wrongType(child(place, "inReadBack"), "true or false");
    area.inReadBack = std::get<const Json*>(inReadBack)->get<bool>();
    for (auto [key, into, high] : {std::tuple{"firstAddress", &area.firstAddress, kMostAddress},
                                   std::tuple{"firstRead", &area.firstRead, kMostWord},
                                   std::tuple{"firstExpected", &area.firstExpected, kMostWord},
                                   std::tuple{"firstUnread", &area.firstUnread, kMostAddress}})
        if (auto error = readOptionalNumber(object, place, key, high, *into))
            return error;
    if (auto error = readNumber(object, place, "differing", kMostCount, area.differing))
        return error;
    return readNumber(object, place, "unread", kMostCount, area.unread);
}

std::optional<RecordError> readChip(const Json& object, const std::string& place, std::optional<ChipComparison>& chip)
{
    if (isNull(object, "chip"))
        return std::nullopt;
    auto found = member(object, place, "chip");
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& value = *std::get<const Json*>(found);
    const std::string chipPlace = child(place, "chip");
    if (!value.is_object())
        return wrongType(chipPlace, "an object or null");
    if (auto error = unknownKey(value, chipPlace, {"program", "configuration"}))
        return error;
    ChipComparison read;
    for (auto [key, area] : {std::pair{"program", &read.program}, std::pair{"configuration", &read.configuration}}) {
        auto areaFound = member(value, chipPlace, key);
        if (auto* error = std::get_if<RecordError>(&areaFound))
            return *error;
        if (auto error = readArea(*std::get<const Json*>(areaFound), child(chipPlace, key), *area))
            return error;
    }
    chip = read;
    return std::nullopt;
}

std::optional<RecordError> readProgramVariant(const Json& object, const std::string& place,
                                              std::optional<FirmwareVariant>& variant)
{
    if (isNull(object, "programVariant"))
        return std::nullopt;
    std::string name;
    if (auto error = readText(object, place, "programVariant", name))
        return error;
    variant = variantNamed(name);
    if (variant)
        return std::nullopt;
    RecordError error = refusal(RecordProblem::UnknownWord, child(place, "programVariant"));
    error.value = name;
    error.expected = "8, 6+1, 5+2 or 4+3";
    return error;
}

} // namespace

Json findingsJson(const CheckFindings& findings)
{
    Json out = Json::object();
    out["result"] = wordOf(kResultWords, findings.result);
    out["eeprom"] = wordOf(kEepromWords, findings.eeprom);
    out["eepromAddress"] = optionalJson(findings.eepromAddress);
    Json settings = Json::array();
    for (const SettingDifference& difference : findings.settings)
        settings.push_back(differenceJson(difference));
    out["settings"] = std::move(settings);
    if (findings.chip)
        out["chip"] = {{"program", areaJson(findings.chip->program)},
                       {"configuration", areaJson(findings.chip->configuration)}};
    else
        out["chip"] = nullptr;
    out["programNotCompared"] =
        findings.programNotCompared ? Json(wordOf(kNotComparedWords, *findings.programNotCompared)) : Json(nullptr);
    out["reference"] = findings.reference;
    out["programVariant"] = findings.programVariant ? Json(variantInfo(*findings.programVariant).name) : Json(nullptr);
    out["programFirmware"] = findings.programFirmware;
    out["report"] = findings.report;
    return out;
}

std::optional<RecordError> readFindings(const Json& object, const std::string& place, CheckFindings& findings)
{
    if (!object.is_object())
        return wrongType(place, "an object");
    if (auto error = unknownKey(object, place,
                                {"result", "eeprom", "eepromAddress", "settings", "chip", "programNotCompared",
                                 "reference", "programVariant", "programFirmware", "report"}))
        return error;
    if (auto error = readWord(object, place, "result", kResultWords, findings.result))
        return error;
    if (auto error = readWord(object, place, "eeprom", kEepromWords, findings.eeprom))
        return error;
    if (auto error = readOptionalNumber(object, place, "eepromAddress", kMostAddress, findings.eepromAddress))
        return error;
    auto settings = member(object, place, "settings");
    if (auto* error = std::get_if<RecordError>(&settings))
        return *error;
    const Json& array = *std::get<const Json*>(settings);
    const std::string settingsPlace = child(place, "settings");
    if (!array.is_array())
        return wrongType(settingsPlace, "an array");
    for (std::size_t index = 0; index < array.size(); ++index) {
        SettingDifference difference;
        if (auto error = readDifference(array[index], child(settingsPlace, index), difference))
            return error;
        findings.settings.push_back(std::move(difference));
    }
    if (auto error = readChip(object, place, findings.chip))
        return error;
    if (!isNull(object, "programNotCompared")) {
        CheckFindings::NotCompared why{};
        if (auto error = readWord(object, place, "programNotCompared", kNotComparedWords, why))
            return error;
        findings.programNotCompared = why;
    }
    if (auto error = readText(object, place, "reference", findings.reference))
        return error;
    if (auto error = readProgramVariant(object, place, findings.programVariant))
        return error;
    if (auto error = readText(object, place, "programFirmware", findings.programFirmware))
        return error;
    return readText(object, place, "report", findings.report);
}

} // namespace velmora
