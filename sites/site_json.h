#pragma once

// A site's record as a file: UTF-8 JSON with a format name and a version
// (docs/site-record.md), read and written with nlohmann-json. The settings
// are under the keys the tool's `show --json` gives them.

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "settings/configuration.h"
#include "sites/record_problem.h"
#include "sites/site_record.h"

namespace velmora {

inline constexpr std::string_view kSiteFormat = "velmora-site";
inline constexpr std::string_view kTemplateFormat = "velmora-template";
// A site's record is written as version 2 (with its "history"); version 1,
// written by the program before, is read too, as a site with no history.
inline constexpr int kSiteFormatVersion = 2;
inline constexpr int kFirstSiteFormatVersion = 1;
inline constexpr int kTemplateFormatVersion = 1;

// Keys keep the order they are written in, so that a record reads top to
// bottom as the window shows it.
using Json = nlohmann::ordered_json;

// The settings as one object: "channels" (an object per channel with
// "channel" and each channel setting), the settings held once, "phones".
// With `withFingerprint` the fingerprint follows, as `show --json` prints it.
Json settingsToJson(const Configuration& configuration, bool withFingerprint = false);

// The settings an object holds: every key there, none unknown, every value
// in its range, every number one the settings can write. A "fingerprint",
// when there, must be the settings' own. `place` is the object's JSON
// pointer, for the refusal.
// Without `withPhones` (a template) the object holds no "phones", and the
// numbers are left as the placeholder.
std::variant<Configuration, RecordError> settingsFromJson(const Json& object, const std::string& place,
                                                          bool withPhones = true);

// The record's own members beside its format: "site", "variant",
// "settings" (when given), "channelNames", "phoneOwners", "firmware",
// "created", "changed", "history", in that order; `show --json` of a site
// gives them after the settings.
Json siteMembersJson(const SiteRecord& record, const Json* settings);

// The record's text: pretty-printed, two spaces, a line feed at the end.
std::string recordText(const SiteRecord& record);

// The record `text` holds, or why it is refused (`path` is put into the
// refusal; nothing is read from it here).
std::variant<SiteRecord, RecordError> parseRecord(std::string_view text, const std::string& path = {});

// A template: the settings without the phone numbers (left as the
// placeholder), the variant and the channel names, under its own name.
struct SiteTemplate {
    std::string name;
    FirmwareVariant variant = FirmwareVariant::Discrete8;
    Configuration settings; // the numbers are the placeholder
    std::array<std::string, kChannelCount> channelNames{};

    bool operator==(const SiteTemplate&) const = default;
};

// A template made from a site's record: its numbers and its texts are left out.
SiteTemplate templateOf(const SiteRecord& record, std::string name);
// A new site's record that starts from `from`.
SiteRecord siteFromTemplate(const SiteTemplate& from);

std::string templateText(const SiteTemplate& siteTemplate);
std::variant<SiteTemplate, RecordError> parseTemplate(std::string_view text, const std::string& path = {});

} // namespace velmora
