#pragma once

// The settings sheet an installer leaves with the customer: every setting
// of one configuration in Russian words, as data. sheet_pdf lays it out on
// one A4 page; the tests read it here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/configuration.h"
#include "settings/firmware_variant.h"
#include "settings/site_line.h"
#include "sites/site_record.h"

namespace velmora {

// A table: a header row and rows of as many cells.
struct SheetTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// A caption and its text on a line of their own: "Адрес:" and the address.
struct SheetField {
    std::string label;
    std::string value;

    bool operator==(const SheetField&) const = default;
};

struct SettingsSheet {
    std::string title;
    std::string siteLabel;              // "Объект:"
    std::string site;                   // as given; empty: a line to write on
    std::vector<SheetField> siteFields; // the address, the customer and the contact, those given
    std::string notesLabel;             // "Примечания:"
    std::vector<std::string> notes;     // the site's notes, line by line; none: no such line
    std::string dateLabel;              // "Дата:"
    std::string date;                   // "15.12.2026"
    std::string variantLabel;           // "Вариант прошивки:"
    std::string variant; // "5 дискретных каналов + 2 термометра (Velmora_5ch_2ds_pwr_v1)"
    std::string channelsHeading;
    SheetTable channels; // channel ("1 — Входная дверь" where it has a name), trigger delay, normal
                         // contact state, purpose; a channel the variant does not use says so in
                         // place of its settings
    std::string timingsHeading;
    SheetTable timings; // name, value; no header
    std::string phonesHeading;
    SheetTable phones; // number, phone ("7 910 123-45-67", to read aloud), its owner where the
                       // site names one, alarm SMS, power and arming SMS ("да"/"нет")
    std::string warningsHeading;
    std::vector<std::string> warnings; // the window's warnings, or one line saying there are none
    std::string fingerprintLine; // "Отпечаток настроек (CRC-32 128 байт EEPROM): 3A5F09C2. …"
    std::vector<std::string> signatures;
    SiteTexts texts; // as given: the user's words, which the page prints in its regular font
};

struct CalendarDate {
    int day = 1;
    int month = 1;
    int year = 2000;
};

// Today's date on this computer's clock, in its time zone.
CalendarDate today();

// "05.03.2027".
std::string dateText(const CalendarDate& date);

// A number as the sheet prints it: eleven digits in groups to read aloud,
// "7 910 123-45-67"; the placeholder as "79160000000 (не изменён)".
std::string sheetPhoneText(const std::string& phone);

// The sheet of `configuration` at the site `texts` describe, or none when a
// phone field is not exactly 11 digits (such settings cannot be written, so
// no sheet can match them). The site's name must pass checkSite, each of its
// other texts checkSiteText with its limits in kSiteTextTable. The sheet
// prints the name, the address, the customer and the contact, the notes,
// each channel's name and each number's owner, those given. The variant is
// printed, and the channels it does not use are marked so; the settings
// themselves do not depend on it.
std::optional<SettingsSheet> makeSettingsSheet(const Configuration& configuration, const SiteTexts& texts,
                                               const CalendarDate& date, FirmwareVariant variant);

// The same for a site known only by its name.
std::optional<SettingsSheet> makeSettingsSheet(const Configuration& configuration, std::string_view site,
                                               const CalendarDate& date, FirmwareVariant variant);

} // namespace velmora
