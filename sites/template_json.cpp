#include "sites/site_json.h"

#include "sites/json_reading.h"

namespace velmora {

using namespace json_reading;

namespace {

std::variant<SiteTemplate, RecordError> readTemplate(std::string_view text)
{
    auto found = formatObject(text, kTemplateFormat, kTemplateFormatVersion, kTemplateFormatVersion);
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
    out["version"] = kTemplateFormatVersion;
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
