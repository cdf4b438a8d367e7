#pragma once

// The delivered firmware files, remembered once per variant for the whole
// sites folder (kFirmwareStoreFileName in it): after the first site of a
// variant, preparing a site needs no file name, the site's variant picks
// its firmware. A file is remembered by its path and the SHA-256 of its
// bytes; a file that went or changed since is said so, never used.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "settings/firmware_variant.h"
#include "sites/record_problem.h"
#include "sites/site_folder.h"

namespace velmora {

inline constexpr const char* kFirmwareStoreFileName = "velmora-firmware.json";

struct RememberedFirmware {
    FirmwareVariant variant = FirmwareVariant::Discrete8;
    std::string path;       // as the installer chose it (absolute)
    std::string sha256;     // of its bytes when remembered, 64 lower-case hexadecimal digits
    std::string remembered; // ISO 8601, when

    bool operator==(const RememberedFirmware&) const = default;
};

// At most one per variant, in the variants' order.
using FirmwareStore = std::vector<RememberedFirmware>;

const RememberedFirmware* rememberedFor(const FirmwareStore& store, FirmwareVariant variant);
// The remembered firmware of another variant than `variant` with this SHA-256.
const RememberedFirmware* otherVariantWithSha(const FirmwareStore& store, FirmwareVariant variant,
                                              const std::string& sha256);

// The store of the sites folder `root`; an empty one when the file is not
// there. A damaged file is refused (the record's problems: JSON, keys, a
// variant twice, a bad SHA-256...), never taken as empty.
std::variant<FirmwareStore, RecordError> readFirmwareStore(const std::string& root);

// Remembers `firmware` for its variant (replacing what that variant had),
// under the sites folder's lock, the file written whole. The folder is made
// when missing.
std::optional<SiteWriteError> rememberFirmware(const std::string& root, const RememberedFirmware& firmware);

// How a remembered firmware file is now.
struct FirmwareState {
    enum class Kind {
        Same,    // there, with the remembered bytes
        Missing, // cannot be read: `file` says why
        Changed, // its bytes changed: `sha256` is theirs now
    };
    Kind kind = Kind::Same;
    std::string sha256;
    std::optional<FileError> file;
};
FirmwareState firmwareState(const RememberedFirmware& firmware);

} // namespace velmora
