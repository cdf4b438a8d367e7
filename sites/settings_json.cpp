#include "sites/site_json.h"

#include <vector>

#include "settings/fingerprint.h"
#include "settings/setting_table.h"
#include "sites/json_reading.h"

namespace velmora {

using namespace json_reading;

namespace {

std::string_view wordOf(const SettingRow& row, unsigned bit)
{
    return bit != 0 ? row.maskWords.set : row.maskWords.clear;
}

// A channel's settings from its object in "channels".

std::optional<RecordError> readChannel(const Json& object, const std::string& place, int index,
                                       Configuration& configuration)
{
    if (!object.is_object())
        return wrongType(place, "an object");
    std::vector<std::string_view> known{"channel"};
    for (const SettingRow* row : kChannelSettings)
        known.push_back(row->jsonKey);
    if (auto error = unknownKey(object, place, known))
        return error;
    auto number = member(object, place, "channel");
    if (auto* error = std::get_if<RecordError>(&number))
        return *error;
    auto channel = wholeNumber(*std::get<const Json*>(number), child(place, "channel"), index + 1, index + 1);
    if (auto* error = std::get_if<RecordError>(&channel))
        return *error;
    for (const SettingRow* row : kChannelSettings) {
        auto found = member(object, place, row->jsonKey);
        if (auto* error = std::get_if<RecordError>(&found))
            return *error;
        const Json& value = *std::get<const Json*>(found);
        const std::string valuePlace = child(place, row->jsonKey);
        if (row->kind == SettingKind::ChannelBit) {
            auto word = textValue(value, valuePlace);
            if (auto* error = std::get_if<RecordError>(&word))
                return *error;
            const std::string& given = std::get<std::string>(word);
            if (given != row->maskWords.set && given != row->maskWords.clear) {
                RecordError error = refusal(RecordProblem::UnknownWord, valuePlace);
                error.value = given;
                error.expected = std::string(row->maskWords.clear) + " or " + std::string(row->maskWords.set);
                return error;
            }
            setSettingValue(configuration, *row, index, given == row->maskWords.set ? 1 : 0);
            continue;
        }
        auto byte = wholeNumber(value, valuePlace, 0, 255);
        if (auto* error = std::get_if<RecordError>(&byte))
            return *error;
        setSettingValue(configuration, *row, index, static_cast<unsigned>(std::get<std::int64_t>(byte)));
    }
    return std::nullopt;
}

// Where the JSON text stops making sense, from the byte the parser stopped at.

} // namespace

Json settingsToJson(const Configuration& configuration, bool withFingerprint)
{
    Json out = Json::object();
    Json channels = Json::array();
    for (int index = 0; index < kChannelCount; ++index) {
        Json channel = Json::object();
        channel["channel"] = index + 1;
        for (const SettingRow* row : kChannelSettings) {
            const unsigned value = settingValue(configuration, *row, index);
            if (row->kind == SettingKind::ChannelBit)
                channel[std::string(row->jsonKey)] = std::string(wordOf(*row, value));
            else
                channel[std::string(row->jsonKey)] = value;
        }
        channels.push_back(std::move(channel));
    }
    out["channels"] = std::move(channels);
    for (const SettingRow& row : kSettingTable) {
        if (row.place == SettingPlace::Once)
            out[std::string(row.jsonKey)] = settingValue(configuration, row);
        else if (row.place == SettingPlace::Phone) {
            Json numbers = Json::array();
            for (int index = 0; index < row.entries; ++index)
                numbers.push_back(settingNumber(configuration, row, index));
            out[std::string(row.jsonKey)] = std::move(numbers);
        }
    }
    if (withFingerprint)
        if (auto fingerprint = fingerprintOf(configuration))
            out["fingerprint"] = fingerprintText(*fingerprint);
    return out;
}

std::variant<Configuration, RecordError> settingsFromJson(const Json& object, const std::string& place, bool withPhones)
{
    if (!object.is_object())
        return wrongType(place, "an object");
    std::vector<std::string_view> known{"channels", "fingerprint"};
    for (const SettingRow& row : kSettingTable)
        if (row.place == SettingPlace::Once || (row.place == SettingPlace::Phone && withPhones))
            known.push_back(row.jsonKey);
    if (auto error = unknownKey(object, place, known))
        return *error;

    Configuration configuration;
    auto channels = member(object, place, "channels");
    if (auto* error = std::get_if<RecordError>(&channels))
        return *error;
    const Json& array = *std::get<const Json*>(channels);
    const std::string channelsPlace = child(place, "channels");
    if (auto error = checkedArray(array, channelsPlace, kChannelCount))
        return *error;
    for (int index = 0; index < kChannelCount; ++index)
        if (auto error = readChannel(array[static_cast<std::size_t>(index)],
                                     child(channelsPlace, static_cast<std::size_t>(index)), index, configuration))
            return *error;

    for (const SettingRow& row : kSettingTable) {
        if (row.place == SettingPlace::Channel || (row.place == SettingPlace::Phone && !withPhones))
            continue;
        auto found = member(object, place, row.jsonKey);
        if (auto* error = std::get_if<RecordError>(&found))
            return *error;
        const Json& value = *std::get<const Json*>(found);
        const std::string valuePlace = child(place, row.jsonKey);
        if (row.place == SettingPlace::Once) {
            const std::int64_t high = row.kind == SettingKind::Count ? kMaxRecipients : 255;
            auto number = wholeNumber(value, valuePlace, 0, high);
            if (auto* error = std::get_if<RecordError>(&number))
                return *error;
            setSettingValue(configuration, row, 0, static_cast<unsigned>(std::get<std::int64_t>(number)));
            continue;
        }
        if (auto error = checkedArray(value, valuePlace, static_cast<std::size_t>(row.entries)))
            return *error;
        for (int index = 0; index < row.entries; ++index) {
            const std::string numberPlace = child(valuePlace, static_cast<std::size_t>(index));
            auto number = textValue(value[static_cast<std::size_t>(index)], numberPlace);
            if (auto* error = std::get_if<RecordError>(&number))
                return *error;
            const std::string& digits = std::get<std::string>(number);
            if (auto problem = checkPhone(index + 1, digits)) {
                RecordError error = refusal(RecordProblem::BadPhone, numberPlace);
                error.phone = problem;
                error.value = digits;
                return error;
            }
            settingNumber(configuration, row, index) = digits;
        }
    }

    const auto fingerprint = object.find("fingerprint");
    if (fingerprint != object.end()) {
        const std::string fingerprintPlace = child(place, "fingerprint");
        if (!fingerprint->is_string())
            return wrongType(fingerprintPlace, "a text");
        const auto own = fingerprintOf(configuration);
        const std::string expected = own ? fingerprintText(*own) : std::string();
        if (fingerprint->get<std::string>() != expected) {
            RecordError error = refusal(RecordProblem::FingerprintDiffers, fingerprintPlace);
            error.value = fingerprint->get<std::string>();
            error.expected = expected;
            return error;
        }
    }
    return configuration;
}

} // namespace velmora
