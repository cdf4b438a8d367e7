#pragma once

// The options of a site's texts (--name, --address, --customer, --contact,
// --note, --channel-name, --phone-owner): one for each row of the engine's
// kSiteTextTable, their value forms and help lines, and how the values
// typed are read and checked. site create and site edit take them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sites/site_record.h"
#include "tool/request.h"

namespace velmora::tool {

// Whether the row is a label: a channel's name or a number's owner, typed KEY=TEXT.
bool isLabel(const SiteTextRow& row);

// "TEXT", "CH=TEXT", "N=TEXT".
std::string siteTextValueForm(const SiteTextRow& row);

// The help line of the row's option; `required`: site create's --name.
std::string siteTextHelp(const SiteTextRow& row, bool required);

// A text option as given (the value already in UTF-8).
struct GivenSiteText {
    const SiteTextRow* row = nullptr;
    std::string value;
};

// The texts given, each trimmed and checked, in the order typed: a text
// given once, a label once per entry, the --note lines joined into the
// notes (an empty --note stands for none). The first problem as one line
// naming the option, or none.
std::optional<std::string> readSiteTexts(const std::vector<GivenSiteText>& given, std::vector<SiteTextValue>& texts);

// The texts put into `texts`, each over what it held.
void applySiteTexts(const std::vector<SiteTextValue>& values, SiteTexts& texts);

} // namespace velmora::tool
