#include "sheet/unicode_cmap.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace velmora {

std::string identityToUnicodeCMap()
{
    // A range of a bfrange may change only its last byte: one range for
    // each first byte, surrogates (D8 to DF) left out; at most 100 ranges a block.
    std::vector<std::string> ranges;
    for (unsigned high = 0; high <= 0xFF; ++high) {
        if (high >= 0xD8 && high <= 0xDF)
            continue;
        char range[32];
        std::snprintf(range, sizeof range, "<%02X00> <%02XFF> <%02X00>\n", high, high, high);
        ranges.emplace_back(range);
    }
    std::string text =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n"
        "<0000> <FFFF>\n"
        "endcodespacerange\n";
    constexpr std::size_t kBlock = 100;
    for (std::size_t first = 0; first < ranges.size(); first += kBlock) {
        const std::size_t count = std::min(kBlock, ranges.size() - first);
        text += std::to_string(count) + " beginbfrange\n";
        for (std::size_t i = first; i < first + count; ++i)
            text += ranges[i];
        text += "endbfrange\n";
    }
    text +=
        "endcmap\n"
        "CMapName currentdict /CMap defineresource pop\n"
        "end\n"
        "end\n";
    return text;
}

} // namespace velmora
