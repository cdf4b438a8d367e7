#include "tool/check_words.h"

namespace velmora::tool {

// Not yet made: a stand-in so that the programs link.
std::string checkSummary(const CheckFindings&)
{
    return {};
}
std::string checkLines(const CheckFindings&, const SiteTexts&)
{
    return {};
}

} // namespace velmora::tool
