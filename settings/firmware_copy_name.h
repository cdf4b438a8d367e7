#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The name offered for a patched copy of a delivered firmware file:
// "Velmora_8ch_pwr_v1_Дача_Петрова.hex". It starts from the delivered
// file's own name (`deliveredStem`, without ".hex"), without a site or date
// mark an earlier copy got: a maker's name ("Velmora_8ch_pwr_v1") is kept
// alone, any other loses a trailing date mark and a trailing mark of
// `site`. Then the site, or `isoDate` when there is none. A programmer's
// command line takes it without quotes: only Latin and Cyrillic letters,
// digits, '-', '_' and '.' stay, anything else becomes '_', and repeated
// '_' are one. All text is UTF-8; bytes that are not become '_'.
std::string firmwareCopyName(std::string_view deliveredStem, std::string_view site, std::string_view isoDate);

} // namespace velmora
