#include "jobs/readback_check.h"

namespace velmora {

// Not yet made: a stand-in so that the programs link.
std::variant<ReadBackCheck, CheckError> checkReadBack(const CheckRequest&, const SheetFonts&)
{
    return CheckError{};
}
std::optional<std::string> newestHexFile(const std::string&)
{
    return std::nullopt;
}

} // namespace velmora
