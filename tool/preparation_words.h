#pragma once

// The tool's English words for a site that could not be prepared
// (site prepare), one line each, as velmora-eeprom prints them after its
// name, and the exit status each refusal gives.

#include <string>

#include "jobs/site_preparation.h"
#include "settings/firmware_variant.h"

namespace velmora::tool {

// "8 channels (8)", "5 channels and 2 thermometers (5+2)".
std::string variantWords(FirmwareVariant variant);

// Why `site` (DIR as given) was not prepared, and what to do: "site prepare
// refused, nothing written: the firmware 'Velmora_8ch_pwr_v1.hex' is for 8
// channels (8), the site is 5+2; give --firmware with the site's firmware".
// Files made before a failure are named, and that they stay.
std::string englishText(const PreparationError& error, const std::string& site);

// 2 for what the user gave or has to mend (the site, its firmware, the
// sites folder's list), 1 for a file or record that could not be written.
int exitStatusOf(const PreparationError& error);

} // namespace velmora::tool
