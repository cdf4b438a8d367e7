#include "sites/firmware_store.h"

namespace velmora {

// Not yet made: a stand-in so that the programs link.
const RememberedFirmware* rememberedFor(const FirmwareStore&, FirmwareVariant)
{
    return nullptr;
}
const RememberedFirmware* otherVariantWithSha(const FirmwareStore&, FirmwareVariant, const std::string&)
{
    return nullptr;
}
std::variant<FirmwareStore, RecordError> readFirmwareStore(const std::string&)
{
    return FirmwareStore{};
}
std::optional<SiteWriteError> rememberFirmware(const std::string&, const RememberedFirmware&)
{
    return SiteWriteError{};
}
FirmwareState firmwareState(const RememberedFirmware&)
{
    return {};
}

} // namespace velmora
