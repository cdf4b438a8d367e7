#include "sites/site_json.h"

#include <algorithm>
#include <vector>

#include "settings/site_line.h"
#include "sites/history_json.h"
#include "sites/json_reading.h"

namespace velmora {

using namespace json_reading;

namespace {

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
    if (auto error = readFileName(*found, place, "fileName", kMostFileNameCharacters, delivered.fileName))
        return error;
    if (delivered.fileName.find_first_of("/\\") != std::string::npos) {
        RecordError error = refusal(RecordProblem::BadFileName, "/firmware/fileName");
        error.value = delivered.fileName;
        return error;
    }
    if (auto error = readSha256(*found, place, "sha256", delivered.sha256))
        return error;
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

std::variant<SiteRecord, RecordError> readRecord(std::string_view text)
{
    auto found = formatObject(text, kSiteFormat, kSiteFormatVersion, kFirstSiteFormatVersion);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& object = std::get<Json>(found);
    // Version 1 had no history: a "history" there is a key it does not have.
    const bool withHistory = object["version"].get<int>() >= 2;
    std::vector<std::string_view> known{"format",       "version",     "site",     "variant", "settings",
                                        "channelNames", "phoneOwners", "firmware", "created", "changed"};
    if (withHistory)
        known.push_back("history");
    if (auto error = unknownKey(object, "", known))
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
    if (auto error = readTime(object, "", "created", record.created))
        return *error;
    if (auto error = readTime(object, "", "changed", record.changed))
        return *error;
    if (withHistory)
        if (auto error = readHistory(object, record.history))
            return *error;
    return record;
}

} // namespace

Json siteMembersJson(const SiteRecord& record, const Json* settings)
{
    Json out = Json::object();
    Json site = Json::object();
    for (const SiteTextRow& row : kSiteTextTable)
        if (row.text != SiteText::ChannelName && row.text != SiteText::PhoneOwner)
            site[std::string(row.jsonKey)] = siteText(record.texts, row.text);
    out["site"] = std::move(site);
    out["variant"] = variantInfo(record.variant).name;
    if (settings)
        out["settings"] = *settings;
    out[std::string(siteTextRow(SiteText::ChannelName).jsonKey)] = labelsJson(record.texts.channelNames);
    out[std::string(siteTextRow(SiteText::PhoneOwner).jsonKey)] = labelsJson(record.texts.phoneOwners);
    if (record.firmware)
        out["firmware"] = {{"fileName", record.firmware->fileName}, {"sha256", record.firmware->sha256}};
    else
        out["firmware"] = nullptr;
    out["created"] = record.created;
    out["changed"] = record.changed;
    out["history"] = historyJson(record.history);
    return out;
}

std::string recordText(const SiteRecord& record)
{
    Json out = Json::object();
    out["format"] = kSiteFormat;
    out["version"] = kSiteFormatVersion;
    const Json settings = settingsToJson(record.settings);
    out.update(siteMembersJson(record, &settings));
    // Texts that are not UTF-8 are refused on reading; here they become
    // U+FFFD rather than a half-written record.
    return out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::variant<SiteRecord, RecordError> parseRecord(std::string_view text, const std::string& path)
{
    return withPath(readRecord(text), path);
}

} // namespace velmora
