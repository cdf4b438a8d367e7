#pragma once

// One installation as the installer keeps it: the site's own texts, the
// firmware variant, the alarm's settings, what is wired to each channel
// and whose each number is. Only the settings go into the EEPROM; the
// rest stays in the site's record (sites/site_json.h) for the installer,
// the sheet and the comparison.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/configuration.h"
#include "settings/firmware_variant.h"
#include "sites/site_history.h"

namespace velmora {

// Every text a site holds besides its settings, one row each in
// kSiteTextTable: the record's key, its limits and its words.
enum class SiteText { Name, Address, Customer, Contact, Notes, ChannelName, PhoneOwner };

struct SiteTextRow {
    SiteText text = SiteText::Name;
    std::string_view jsonKey{}; // in the record's "site", or the array's key for a label
    int maxCharacters = 120;    // characters (code points), not bytes
    int maxLines = 1;           // more than one: lines separated by a line feed
    std::string_view russian{}; // «Название объекта»: a caption, and a refusal's subject
    std::string_view english{}; // "site name": in the tool's messages
    std::string_view option{};  // "--name": the tool's, none a settings option's (--contact is a channel's)
};

inline constexpr int kMaxLabelCharacters = 40;
inline constexpr int kMaxNotesCharacters = 400;
inline constexpr int kMaxNotesLines = 6;

inline constexpr std::array<SiteTextRow, 7> kSiteTextTable{{
    {.text = SiteText::Name,
     .jsonKey = "name",
     .russian = "Название объекта",
     .english = "site name",
     .option = "--name"},
    {.text = SiteText::Address, .jsonKey = "address", .russian = "Адрес", .english = "address", .option = "--address"},
    {.text = SiteText::Customer,
     .jsonKey = "customer",
     .russian = "Заказчик",
     .english = "customer",
     .option = "--customer"},
    {.text = SiteText::Contact,
     .jsonKey = "contact",
     .russian = "Контакт заказчика",
     .english = "customer's contact",
     .option = "--customer-contact"},
    {.text = SiteText::Notes,
     .jsonKey = "notes",
     .maxCharacters = kMaxNotesCharacters,
     .maxLines = kMaxNotesLines,
     .russian = "Примечания",
     .english = "notes",
     .option = "--note"},
    {.text = SiteText::ChannelName,
     .jsonKey = "channelNames",
     .maxCharacters = kMaxLabelCharacters,
     .russian = "Название канала",
     .english = "channel name",
     .option = "--channel-name"},
    {.text = SiteText::PhoneOwner,
     .jsonKey = "phoneOwners",
     .maxCharacters = kMaxLabelCharacters,
     .russian = "Владелец номера",
     .english = "phone owner",
     .option = "--phone-owner"},
}};

const SiteTextRow& siteTextRow(SiteText text);

// The site's own words, UTF-8, never written into the EEPROM. Empty means
// not given.
struct SiteTexts {
    std::string name;
    std::string address;
    std::string customer;
    std::string contact;
    std::string notes;                                     // several lines, separated by "\n"
    std::array<std::string, kChannelCount> channelNames{}; // what is wired to channel 1..8
    std::array<std::string, kPhoneCount> phoneOwners{};    // whose number 1..10 is

    bool operator==(const SiteTexts&) const = default;
};

// The text of `texts` a row names: for a label, entry `index` (0 for the first).
const std::string& siteText(const SiteTexts& texts, SiteText text, int index = 0);
std::string& siteText(SiteTexts& texts, SiteText text, int index = 0);

// The delivered firmware file a site's copies are made from, so that it is
// recognised again: its file name (no folders) and the SHA-256 of its bytes
// in 64 lower-case hexadecimal digits.
struct DeliveredFirmware {
    std::string fileName;
    std::string sha256;

    bool operator==(const DeliveredFirmware&) const = default;
};

struct SiteRecord {
    SiteTexts texts;
    FirmwareVariant variant = FirmwareVariant::Discrete8;
    Configuration settings; // the phones are 11 digits each: a record holds only settings that can be written
    std::optional<DeliveredFirmware> firmware;
    // ISO 8601 with the offset from UTC, as the computer's clock gave them:
    // "2027-01-02T22:10:05+03:00". Set when the record is written.
    std::string created;
    std::string changed;
    SiteHistory history; // what was prepared, printed and checked, oldest first

    bool operator==(const SiteRecord&) const = default;
};

// The settings of a new site: the defaults (the numbers left as the
// placeholder), no texts.
SiteRecord newSiteRecord();

} // namespace velmora
