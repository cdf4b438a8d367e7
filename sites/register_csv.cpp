#include "sites/register_csv.h"

namespace velmora {

// Not yet made: a stand-in so that the programs link.
std::string registerCsv(const std::vector<RegisterEntry>&)
{
    return {};
}
SitesCsvReading readSitesCsv(std::string_view, const SiteRecord&)
{
    return {};
}
SitesImport importSites(const std::string&, const SitesCsvReading&)
{
    return {};
}

} // namespace velmora
