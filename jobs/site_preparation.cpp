#include "jobs/site_preparation.h"

namespace velmora {

// Not yet made: a stand-in so that the programs link.
std::string preparedFileStem(const std::string& deliveredStem, const std::string&, const std::string&)
{
    return deliveredStem;
}
std::variant<Preparation, PreparationError> prepareSite(const PreparationRequest&, const SheetFonts&)
{
    return PreparationError{};
}

} // namespace velmora
