#include "sites/site_json.h"

#include <algorithm>
#include <set>
#include <vector>

#include "settings/fingerprint.h"
#include "settings/setting_table.h"
#include "settings/site_line.h"
#include "sites/site_time.h"

namespace velmora {

namespace {

// A refusal at `place`.
RecordError refusal(RecordProblem problem, std::string place)
{
    RecordError error;
    error.problem = problem;
    error.place = std::move(place);
    return error;
}

RecordError wrongType(const std::string& place, std::string expected)
{
    RecordError error = refusal(RecordProblem::WrongType, place);
    error.expected = std::move(expected);
    return error;
}

std::string child(const std::string& place, std::string_view key)
{
    return place + "/" + std::string(key);
}

std::string child(const std::string& place, std::size_t index)
{
    return place + "/" + std::to_string(index);
}

// Every key of `object` is one of `known`.
std::optional<RecordError> unknownKey(const Json& object, const std::string& place,
                                      const std::vector<std::string_view>& known)
{
    for (const auto& item : object.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            return refusal(RecordProblem::UnknownKey, child(place, item.key()));
    return std::nullopt;
}

// The member `key` of `object`, which must be there.
std::variant<const Json*, RecordError> member(const Json& object, const std::string& place, std::string_view key)
{
    const auto found = object.find(std::string(key));
    if (found == object.end())
        return refusal(RecordProblem::MissingKey, child(place, key));
    return &*found;
}

// A whole number from `low` to `high`.
std::variant<std::int64_t, RecordError> wholeNumber(const Json& value, const std::string& place, std::int64_t low,
                                                    std::int64_t high)
{
    if (!value.is_number_integer())
        return wrongType(place, "a whole number");
    RecordError error = refusal(RecordProblem::OutOfRange, place);
    error.low = low;
    error.high = high;
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
        error.number = std::numeric_limits<std::int64_t>::max();
        return error;
    }
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) {
        error.number = number;
        return error;
    }
    return number;
}

std::variant<std::string, RecordError> textValue(const Json& value, const std::string& place)
{
    if (!value.is_string())
        return wrongType(place, "a text");
    return value.get<std::string>();
}

// A site's text, held to its row's rules.
std::optional<RecordError> checkedText(const std::string& value, const SiteTextRow& row, const std::string& place)
{
    const SiteCheck check = checkSiteText(value, row.maxCharacters, row.maxLines);
    if (check.problem == SiteProblem::None)
        return std::nullopt;
    RecordError error = refusal(RecordProblem::BadText, place);
    error.text = check;
    return error;
}

// An array of exactly `count` entries.
std::optional<RecordError> checkedArray(const Json& value, const std::string& place, std::size_t count)
{
    if (!value.is_array())
        return wrongType(place, "an array");
    if (value.size() != count) {
        RecordError error = refusal(RecordProblem::WrongCount, place);
        error.number = static_cast<std::int64_t>(value.size());
        error.low = static_cast<std::int64_t>(count);
        return error;
    }
    return std::nullopt;
}

// The labels under `key`: channel names or number owners.
template <std::size_t N>
std::optional<RecordError> readLabels(const Json& object, const std::string& place, const SiteTextRow& row,
                                      std::array<std::string, N>& labels)
{
    auto found = member(object, place, row.jsonKey);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& array = *std::get<const Json*>(found);
    const std::string arrayPlace = child(place, row.jsonKey);
    if (auto error = checkedArray(array, arrayPlace, N))
        return error;
    for (std::size_t index = 0; index < N; ++index) {
        auto value = textValue(array[index], child(arrayPlace, index));
        if (auto* error = std::get_if<RecordError>(&value))
            return *error;
        labels[index] = std::get<std::string>(value);
        if (auto error = checkedText(labels[index], row, child(arrayPlace, index)))
            return error;
    }
    return std::nullopt;
}

template <std::size_t N>
Json labelsJson(const std::array<std::string, N>& labels)
{
    Json array = Json::array();
    for (const std::string& label : labels)
        array.push_back(label);
    return array;
}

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
void placeInText(std::string_view text, std::size_t byte, RecordError& error)
{
    byte = std::min(byte, text.size());
    error.line = 1;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at + 1 < byte; ++at)
        if (text[at] == '\n') {
            ++error.line;
            lineStart = at + 1;
        }
    error.column = byte > lineStart ? byte - lineStart : 1;
}

// The text parsed, refusing a key given twice in one object.
std::variant<Json, RecordError> parseJson(std::string_view text)
{
    std::vector<std::set<std::string>> keys;
    std::optional<std::string> duplicate;
    const Json::parser_callback_t watch = [&](int, nlohmann::json::parse_event_t event, Json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start)
            keys.emplace_back();
        else if (event == Event::object_end && !keys.empty())
            keys.pop_back();
        else if (event == Event::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
                 !duplicate)
            duplicate = parsed.get<std::string>();
        return true;
    };
    try {
        Json parsed = Json::parse(text, watch);
        if (duplicate) {
            RecordError error = refusal(RecordProblem::DuplicateKey, {});
            error.value = *duplicate;
            return error;
        }
        return parsed;
    } catch (const nlohmann::json::parse_error& failure) {
        RecordError error = refusal(RecordProblem::NotJson, {});
        placeInText(text, failure.byte, error);
        return error;
    }
}

// "format" and "version" at the top of `object`.
std::optional<RecordError> checkFormat(const Json& object, std::string_view format)
{
    const auto found = object.find("format");
    if (found == object.end() || !found->is_string() || found->get<std::string>() != format) {
        RecordError error = refusal(RecordProblem::UnknownFormat, "/format");
        if (found != object.end() && found->is_string())
            error.value = found->get<std::string>();
        error.expected = std::string(format);
        return error;
    }
    const auto version = object.find("version");
    if (version == object.end())
        return refusal(RecordProblem::MissingKey, "/version");
    if (!version->is_number_integer() || version->get<std::int64_t>() != kSiteFormatVersion) {
        RecordError error = refusal(RecordProblem::UnsupportedVersion, "/version");
        error.number = version->is_number_integer() ? version->get<std::int64_t>() : 0;
        error.low = kSiteFormatVersion;
        return error;
    }
    return std::nullopt;
}

std::optional<RecordError> readVariant(const Json& object, FirmwareVariant& variant)
{
    auto found = member(object, "", "variant");
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    auto name = textValue(*std::get<const Json*>(found), "/variant");
    if (auto* error = std::get_if<RecordError>(&name))
        return *error;
    const std::optional<FirmwareVariant> named = variantNamed(std::get<std::string>(name));
    if (!named) {
        RecordError error = refusal(RecordProblem::UnknownWord, "/variant");
        error.value = std::get<std::string>(name);
        error.expected = "8, 6+1, 5+2 or 4+3";
        return error;
    }
    variant = *named;
    return std::nullopt;
}

std::optional<RecordError> readSettings(const Json& object, Configuration& settings, bool withPhones)
{
    auto found = member(object, "", "settings");
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    auto read = settingsFromJson(*std::get<const Json*>(found), "/settings", withPhones);
    if (auto* error = std::get_if<RecordError>(&read))
        return *error;
    settings = std::get<Configuration>(read);
    return std::nullopt;
}

std::optional<RecordError> readTime(const Json& object, std::string_view key, std::string& time)
{
    auto found = member(object, "", key);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const std::string place = child("", key);
    auto value = textValue(*std::get<const Json*>(found), place);
    if (auto* error = std::get_if<RecordError>(&value))
        return *error;
    time = std::get<std::string>(value);
    if (!isRecordTime(time)) {
        RecordError error = refusal(RecordProblem::BadTime, place);
        error.value = time;
        return error;
    }
    return std::nullopt;
}

bool isSha256(std::string_view text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<RecordError> readFirmware(const Json& object, std::optional<DeliveredFirmware>& firmware)
{
    const auto found = object.find("firmware");
    if (found == object.end() || found->is_null())
        return std::nullopt;
    const std::string place = "/firmware";
    if (!found->is_object())
        return wrongType(place, "an object or null");
    if (auto error = unknownKey(*found, place, {"fileName", "sha256"}))
        return error;
    DeliveredFirmware delivered;
    for (auto [key, into] : {std::pair{"fileName", &delivered.fileName}, std::pair{"sha256", &delivered.sha256}}) {
        auto value = member(*found, place, key);
        if (auto* error = std::get_if<RecordError>(&value))
            return *error;
        auto given = textValue(*std::get<const Json*>(value), child(place, key));
        if (auto* error = std::get_if<RecordError>(&given))
            return *error;
        *into = std::get<std::string>(given);
    }
    const SiteCheck name = checkSiteText(delivered.fileName, 255);
    if (delivered.fileName.empty() || name.problem != SiteProblem::None ||
        delivered.fileName.find_first_of("/\\") != std::string::npos) {
        RecordError error = refusal(RecordProblem::BadFileName, "/firmware/fileName");
        error.value = delivered.fileName;
        error.text = name;
        return error;
    }
    if (!isSha256(delivered.sha256)) {
        RecordError error = refusal(RecordProblem::BadSha256, "/firmware/sha256");
        error.value = delivered.sha256;
        return error;
    }
    firmware = delivered;
    return std::nullopt;
}

std::optional<RecordError> readTexts(const Json& object, SiteTexts& texts)
{
    auto found = member(object, "", "site");
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& site = *std::get<const Json*>(found);
    if (!site.is_object())
        return wrongType("/site", "an object");
    std::vector<std::string_view> known;
    for (const SiteTextRow& row : kSiteTextTable)
        if (row.text != SiteText::ChannelName && row.text != SiteText::PhoneOwner)
            known.push_back(row.jsonKey);
    if (auto error = unknownKey(site, "/site", known))
        return error;
    for (std::string_view key : known) {
        const SiteTextRow& row = *std::find_if(kSiteTextTable.begin(), kSiteTextTable.end(),
                                               [&](const SiteTextRow& each) { return each.jsonKey == key; });
        auto value = member(site, "/site", key);
        if (auto* error = std::get_if<RecordError>(&value))
            return *error;
        auto given = textValue(*std::get<const Json*>(value), child("/site", key));
        if (auto* error = std::get_if<RecordError>(&given))
            return *error;
        std::string& into = siteText(texts, row.text);
        into = std::get<std::string>(given);
        if (auto error = checkedText(into, row, child("/site", key)))
            return error;
    }
    if (texts.name.empty())
        return refusal(RecordProblem::EmptyName, "/site/name");
    if (auto error = readLabels(object, "", siteTextRow(SiteText::ChannelName), texts.channelNames))
        return error;
    return readLabels(object, "", siteTextRow(SiteText::PhoneOwner), texts.phoneOwners);
}

// The parsed text as an object of `format`, with the path in any refusal.
std::variant<Json, RecordError> formatObject(std::string_view text, std::string_view format)
{
    auto parsed = parseJson(text);
    if (auto* error = std::get_if<RecordError>(&parsed))
        return *error;
    Json& object = std::get<Json>(parsed);
    if (!object.is_object())
        return refusal(RecordProblem::NotAnObject, "");
    if (auto error = checkFormat(object, format))
        return *error;
    return std::move(object);
}

template <class T>
std::variant<T, RecordError> withPath(std::variant<T, RecordError> result, const std::string& path)
{
    if (auto* error = std::get_if<RecordError>(&result))
        error->path = path;
    return result;
}

std::variant<SiteRecord, RecordError> readRecord(std::string_view text)
{
    auto found = formatObject(text, kSiteFormat);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& object = std::get<Json>(found);
    if (auto error = unknownKey(object, "",
                                {"format", "version", "site", "variant", "settings", "channelNames", "phoneOwners",
                                 "firmware", "created", "changed"}))
        return *error;
    SiteRecord record;
    if (auto error = readTexts(object, record.texts))
        return *error;
    if (auto error = readVariant(object, record.variant))
        return *error;
    if (auto error = readSettings(object, record.settings, true))
        return *error;
    if (auto error = readFirmware(object, record.firmware))
        return *error;
    if (auto error = readTime(object, "created", record.created))
        return *error;
    if (auto error = readTime(object, "changed", record.changed))
        return *error;
    return record;
}

std::variant<SiteTemplate, RecordError> readTemplate(std::string_view text)
{
    auto found = formatObject(text, kTemplateFormat);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& object = std::get<Json>(found);
    if (auto error = unknownKey(object, "", {"format", "version", "name", "variant", "settings", "channelNames"}))
        return *error;
    SiteTemplate result;
    auto name = member(object, "", "name");
    if (auto* error = std::get_if<RecordError>(&name))
        return *error;
    auto given = textValue(*std::get<const Json*>(name), "/name");
    if (auto* error = std::get_if<RecordError>(&given))
        return *error;
    result.name = std::get<std::string>(given);
    if (auto error = checkedText(result.name, siteTextRow(SiteText::Name), "/name"))
        return *error;
    if (result.name.empty())
        return refusal(RecordProblem::EmptyName, "/name");
    if (auto error = readVariant(object, result.variant))
        return *error;
    if (auto error = readSettings(object, result.settings, false))
        return *error;
    if (auto error = readLabels(object, "", siteTextRow(SiteText::ChannelName), result.channelNames))
        return *error;
    return result;
}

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

std::variant<Configuration, RecordError> settingsFromJson(const Json& object, const std::string& place,
                                                          bool withPhones)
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

std::string recordText(const SiteRecord& record)
{
    Json out = Json::object();
    out["format"] = kSiteFormat;
    out["version"] = kSiteFormatVersion;
    Json site = Json::object();
    for (const SiteTextRow& row : kSiteTextTable)
        if (row.text != SiteText::ChannelName && row.text != SiteText::PhoneOwner)
            site[std::string(row.jsonKey)] = siteText(record.texts, row.text);
    out["site"] = std::move(site);
    out["variant"] = variantInfo(record.variant).name;
    out["settings"] = settingsToJson(record.settings);
    out[std::string(siteTextRow(SiteText::ChannelName).jsonKey)] = labelsJson(record.texts.channelNames);
    out[std::string(siteTextRow(SiteText::PhoneOwner).jsonKey)] = labelsJson(record.texts.phoneOwners);
    if (record.firmware)
        out["firmware"] = {{"fileName", record.firmware->fileName}, {"sha256", record.firmware->sha256}};
    else
        out["firmware"] = nullptr;
    out["created"] = record.created;
    out["changed"] = record.changed;
    // Texts that are not UTF-8 are refused on reading; here they become
    // U+FFFD rather than a half-written record.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::variant<SiteRecord, RecordError> parseRecord(std::string_view text, const std::string& path)
{
    return withPath(readRecord(text), path);
}

SiteTemplate templateOf(const SiteRecord& record, std::string name)
{
    SiteTemplate result;
    result.name = std::move(name);
    result.variant = record.variant;
    result.settings = record.settings;
    result.settings.phones.phones = PhoneSettings{}.phones;
    result.channelNames = record.texts.channelNames;
    return result;
}

SiteRecord siteFromTemplate(const SiteTemplate& from)
{
    SiteRecord record = newSiteRecord();
    record.variant = from.variant;
    record.settings = from.settings;
    record.settings.phones.phones = PhoneSettings{}.phones;
    record.texts.channelNames = from.channelNames;
    return record;
}

std::string templateText(const SiteTemplate& siteTemplate)
{
    Json out = Json::object();
    out["format"] = kTemplateFormat;
    out["version"] = kSiteFormatVersion;
    out["name"] = siteTemplate.name;
    out["variant"] = variantInfo(siteTemplate.variant).name;
    Json settings = settingsToJson(siteTemplate.settings);
    settings.erase(std::string(settingRow(Setting::Phone).jsonKey));
    out["settings"] = std::move(settings);
    out[std::string(siteTextRow(SiteText::ChannelName).jsonKey)] = labelsJson(siteTemplate.channelNames);
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::variant<SiteTemplate, RecordError> parseTemplate(std::string_view text, const std::string& path)
{
    return withPath(readTemplate(text), path);
}

} // namespace velmora
