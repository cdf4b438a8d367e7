#include "tool/option_entries.h"

#include "settings/firmware_variant.h"
#include "sites/site_record.h"
#include "tool/site_options.h"

namespace velmora::tool {

OptionEntry helpOption()
{
    return {.role = OptionRole::Help, .shortName = "-h", .longName = "--help", .help = "Print this help and exit"};
}

OptionEntry fromOption()
{
    return {.role = OptionRole::From,
            .longName = "--from",
            .valueName = "FILE",
            .help =
                "Start from the settings held in FILE instead of the defaults: a HEX file (written by export, a "
                "firmware file or an EEPROM read-back) or a site (its folder, or its record file); the settings "
                "options apply on top",
            .missingValue = "--from needs a value: FILE, the HEX file or site whose settings to start from"};
}

// The settings options, as export, image, patch, sheet and the site commands list them.
std::vector<OptionEntry> settingOptionEntries()
{
    std::vector<OptionEntry> options;
    for (const SettingOption& setting : settingOptions())
        options.push_back({.role = OptionRole::Setting,
                           .longName = setting.name,
                           .valueName = setting.valueForm,
                           .help = setting.help,
                           .missingValue = setting.name + " needs a value, " + setting.valueForm + ": " + setting.help,
                           .setting = &setting});
    return options;
}

// --from and every settings option.
std::vector<OptionEntry> settingsOptions()
{
    std::vector<OptionEntry> options{fromOption()};
    const std::vector<OptionEntry> settings = settingOptionEntries();
    options.insert(options.end(), settings.begin(), settings.end());
    return options;
}

// -o FILE; `what` says what the file is in the message for -o without a file.
OptionEntry outputOption(std::string help, const std::string& what)
{
    return {.role = OptionRole::Output,
            .shortName = "-o",
            .longName = "--output",
            .valueName = "FILE",
            .help = std::move(help),
            .missingValue = "-o/--output needs a value: FILE, " + what};
}

// "8 6+1 5+2 4+3"
std::string variantChoices()
{
    std::string words;
    for (const FirmwareVariantInfo& info : firmwareVariants())
        words += (words.empty() ? "" : " ") + std::string(info.name);
    return words;
}

OptionEntry noReportOption()
{
    return {.role = OptionRole::NoReport,
            .longName = "--no-report",
            .help =
                "Make no printed report (the PDF) in the site's folder; the check still goes into the "
                "site's history"};
}

OptionEntry jsonOption(std::string help)
{
    return {.role = OptionRole::Json, .longName = "--json", .help = std::move(help)};
}

// The options of a site's texts, one for each row of the engine's table;
// site create needs --name.
std::vector<OptionEntry> siteTextOptions(bool create)
{
    std::vector<OptionEntry> options;
    for (const SiteTextRow& row : kSiteTextTable) {
        const bool required = create && row.text == SiteText::Name;
        const std::string form = siteTextValueForm(row);
        const std::string help = siteTextHelp(row, required);
        options.push_back(
            {.role = OptionRole::SiteText,
             .longName = std::string(row.option),
             .valueName = form,
             .help = help,
             .missingValue = std::string(row.option) + " needs a value, " + form + ": " + help,
             .siteText = &row,
             .freeText = true,
             .required =
                 required ? "site create needs " + std::string(row.option) + " " + form + ", the site's name" : ""});
    }
    return options;
}

// The variant a site's record holds, for the sheet and the window.
OptionEntry siteVariantOption()
{
    return {.role = OptionRole::Variant,
            .longName = "--variant",
            .valueName = "VARIANT",
            .help =
                "The site's firmware variant: 8 (eight discrete channels), 6+1, 5+2 or 4+3 (discrete channels "
                "+ thermometers). Without it, the --from site's, or the variant the --from file's name names "
                "as the maker names them (5ch_2ds: 5+2); else site create takes 8 and site edit keeps the "
                "site's",
            .missingValue = "--variant needs a value: " + variantNames(),
            .choices = variantChoices()};
}

// The options of site create and site edit: the texts, the variant, --from and the settings.
std::vector<OptionEntry> siteOptions(bool create)
{
    std::vector<OptionEntry> options = siteTextOptions(create);
    options.push_back(siteVariantOption());
    OptionEntry from = fromOption();
    from.help =
        "Take the settings held in FILE: a HEX file (written by export, a firmware file or an EEPROM "
        "read-back) or another site (its folder or its record file), whose variant comes too unless "
        "--variant is given; not its texts or labels. The settings options apply on top";
    options.push_back(std::move(from));
    const std::vector<OptionEntry> settings = settingOptionEntries();
    options.insert(options.end(), settings.begin(), settings.end());
    return options;
}

OptionEntry searchOption()
{
    return {.role = OptionRole::Find,
            .longName = "--find",
            .valueName = "TEXT",
            .help =
                "List only the sites that hold every word of TEXT, case aside, in their name, address, "
                "customer, contact, notes, a channel name or a phone owner, or, for a word of digits, among "
                "the digits of one of their numbers (\"910 123\" finds 79101234567)",
            .missingValue = "--find needs a value: TEXT, the words to find the site by",
            .freeText = true};
}

std::vector<OptionEntry> tableOptions()
{
    return {
        {.role = OptionRole::Csv,
         .longName = "--csv",
         .help = "Print the register as a table a spreadsheet opens in a Russian locale: UTF-8 with a byte order "
                 "mark, ';' between fields, one row a site (name, address, customer, contact, notes, variant, the "
                 "ten numbers and their owners, last change, last check and its result); -o FILE.csv writes it to a "
                 "file as it is (a shell's redirection may change its encoding)"},
        {.role = OptionRole::Import,
         .longName = "--import",
         .valueName = "FILE",
         .help = "Make a site of each row of the table FILE (as --csv writes it; columns matched by their "
                 "headers, Russian or the record's keys: name, address, customer, contact, notes, variant, "
                 "phone1..phone10, owner1..owner10) in the sites folder ROOT, and print each site's folder. "
                 "Every problem is named with its line and column, and nothing is made when there is any",
         .missingValue = "--import needs a value: FILE, the table (.csv) to make the sites from"},
        {.role = OptionRole::Template,
         .longName = "--template",
         .valueName = "NAME",
         .help = "With --import: the sites start from the template NAME of the sites folder (its settings, "
                 "variant and channel names); without it, from the default settings",
         .missingValue = "--template needs a value: NAME, a template of the sites folder",
         .freeText = true},
    };
}

OptionEntry firmwareOption()
{
    return {.role = OptionRole::Firmware,
            .longName = "--firmware",
            .valueName = "FW",
            .help =
                "The delivered firmware HEX file to make the copy from; the sites folder then remembers it for the "
                "site's variant. Without it, the firmware the "
                "sites folder remembers for the variant",
            .missingValue = "--firmware needs a value: FW, the delivered firmware HEX file"};
}

OptionEntry siteOption()
{
    return {.role = OptionRole::Site,
            .longName = "--site",
            .valueName = "TEXT",
            .help =
                "The site's name or address, printed at the top of the sheet (it is not stored in the "
                "EEPROM), in place of a --from site's name; one line of at most 120 characters",
            .missingValue = "--site needs a value: TEXT, the site's name or address for the top of the sheet",
            .freeText = true};
}

OptionEntry variantOption()
{
    return {.role = OptionRole::Variant,
            .longName = "--variant",
            .valueName = "VARIANT",
            .help =
                "The firmware variant, printed on the sheet: 8 (eight discrete channels), 6+1, 5+2 or 4+3 "
                "(discrete channels + thermometers); the channels it does not use are marked so. Without it, "
                "a --from site's variant, or the variant the --from file's name names as the maker names them "
                "(5ch_2ds: 5+2), else 8. "
                "The EEPROM bytes are the same for every variant",
            .missingValue = "--variant needs a value: " + variantNames(),
            .choices = variantChoices()};
}

// -h, --help, then the groups of options in the order given.
std::vector<OptionEntry> withHelp(std::initializer_list<std::vector<OptionEntry>> groups)
{
    std::vector<OptionEntry> options{helpOption()};
    for (const std::vector<OptionEntry>& group : groups)
        options.insert(options.end(), group.begin(), group.end());
    return options;
}

} // namespace velmora::tool
