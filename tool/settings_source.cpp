#include "tool/settings_source.h"

#include <variant>

#include "files/hex_file.h"
#include "sites/site_folder.h"
#include "tool/problem_words.h"
#include "tool/record_words.h"
#include "tool/setting_options.h"

namespace velmora::tool {

SourceReading readSettingsSource(const std::string& path)
{
    SourceReading source;
    if (siteFolderOf(path)) {
        auto site = readSite(path);
        if (const RecordError* error = std::get_if<RecordError>(&site)) {
            source.problem = englishText(*error);
            return source;
        }
        source.site = std::get<SiteReading>(std::move(site)).record;
        source.configuration = source.site->settings;
        return source;
    }
    const SettingsFileReading reading = readSettingsFile(path);
    if (reading.error) {
        source.problem = englishText(*reading.error);
        // A folder that holds no record is no site either.
        if (reading.error->problem == Problem::IsFolder)
            *source.problem += std::string(", not a site (a site's folder holds its record, ") + kRecordFileName + ")";
        return source;
    }
    source.configuration = reading.configuration;
    if (reading.form != EepromForm::FirmwareArea)
        source.note = "note: '" + escapeControlCharacters(path) + "' is read as " + eepromFormText(reading.form);
    return source;
}

std::optional<std::string> applySettingsOptions(const Request& request, Configuration& configuration,
                                                std::vector<std::string>& takenAs)
{
    for (const SettingValue& setting : request.settings) {
        if (auto problem = applySetting(configuration, setting.option, setting.value))
            return problem;
        if (auto taken = settingTakenAs(setting.option, setting.value))
            takenAs.push_back(std::move(*taken));
    }
    return std::nullopt;
}

SettingsReading settingsOf(const Request& request)
{
    SettingsReading settings;
    if (request.settingsFile) {
        SourceReading source = readSettingsSource(*request.settingsFile);
        if (source.problem) {
            settings.problem = std::move(source.problem);
            return settings;
        }
        settings.configuration = source.configuration;
        settings.fromSite = std::move(source.site);
        settings.note = std::move(source.note);
    }
    settings.problem = applySettingsOptions(request, settings.configuration, settings.takenAs);
    return settings;
}

} // namespace velmora::tool
