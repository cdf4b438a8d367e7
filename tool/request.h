#pragma once

// What the user asked velmora-eeprom for, as the command line hands it to
// the commands: the command, its files, and the settings as typed. Nothing
// in it has been read from a file yet.

#include <optional>
#include <string>
#include <vector>

#include "settings/firmware_variant.h"
#include "sites/site_record.h"

namespace velmora::tool {

enum class Command {
    Export,
    Image,
    Show,
    Patch,
    Sheet,
    Diff,
    SiteCreate,
    SiteEdit,
    SitePrepare,
    SiteCheck,
    SiteShow,
    Sites
};

// One settings option as typed, such as ("--delay", "3=25").
struct SettingValue {
    std::string option;
    std::string value;

    bool operator==(const SettingValue&) const = default;
};

// One of a site's texts as given: the site's name, its address, ...; for a
// channel name or a number's owner the entry (0 for the first); the notes
// are one text, the --note lines joined by line feeds. Trimmed and checked.
struct SiteTextValue {
    SiteText text = SiteText::Name;
    int index = 0;
    std::string value;

    bool operator==(const SiteTextValue&) const = default;
};

struct Request {
    Command command = Command::Export;
    std::optional<std::string> settingsFile; // export, image, patch, sheet: the --from file the settings
                                             // start from; none: the defaults
    std::vector<SettingValue> settings;      // export, image, patch, sheet: the settings options in the
                                             // order typed, applied on top
    std::string output = "-";                // export, sheet: the file to write, "-" for standard output;
                                             // patch: the file to write, never "-"
    std::string input;                       // show, site show: the HEX file or site to read; patch: the firmware
                                             // file; diff: the first (A); site create, site edit,
                                             // site prepare: the
                                             // site's folder; sites: the sites folder, empty for the
                                             // one the window uses
    std::string secondInput;                 // diff: the second file (B); site check: the read-back
    std::string site;                        // sheet: the site's name or address, UTF-8; may be empty
    bool siteGiven = false;                  // sheet: --site was given (over a --from site's name)
    std::optional<FirmwareVariant> variant;  // sheet, site create, site edit: which channels the
                                             // firmware uses; none: the --from site's, or the one the
                                             // --from file's name names, else 8 (site edit: as it was)
    std::vector<SiteTextValue> siteTexts;    // site create, site edit: the texts given, in the order typed
    std::string find;                        // sites: the words to search for; empty: every site
    std::optional<std::string> firmware;     // site prepare: the delivered firmware; none: the remembered one
    bool json = false;                       // show, diff, sites: one JSON object instead of lines
    bool report = true;                      // site check: the printed report made (--no-report: not)
    bool csv = false;                        // sites: the register as a spreadsheet's table
    std::optional<std::string> importFile;   // sites: the table to make sites from
    std::optional<std::string> templateName; // sites --import: the template the sites start from
};

} // namespace velmora::tool
