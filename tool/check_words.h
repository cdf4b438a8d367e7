#pragma once

// The tool's English words for a check of a read-back against a site
// (site check, and the checks site show lists).

#include <optional>
#include <string>

#include "sites/site_record.h"

namespace velmora::tool {

// One line without its end: "matches", "differs: 2 settings, 14 program words,
// the configuration word", "differs: the program is Velmora_8ch_pwr_v1 (8), the site is 5+2",
// "matches (EEPROM only: the read-back holds no program)". The site's
// variant, when given, is named beside another variant's program.
std::string checkSummary(const CheckFindings& findings, std::optional<FirmwareVariant> siteVariant = std::nullopt);

// Every finding, one line each ending in "\n": the EEPROM's differences as
// diff words them (with the site's labels), then the program's and the
// configuration word's (first address, read and expected word, count),
// the words not read, and what was not compared and why.
std::string checkLines(const CheckFindings& findings, const SiteTexts& texts);

} // namespace velmora::tool
