#pragma once

// What a whole-chip read is compared with: the firmware copy prepared for
// the site, else the delivered firmware the sites folder remembers for its
// variant; and, when the chip's program is not that, which other variant's
// delivered firmware it is.

#include <optional>
#include <string>

#include "hex/memory_image.h"
#include "sites/firmware_store.h"
#include "sites/site_folder.h"

namespace velmora {

struct CheckReference {
    std::string name;   // the file's name, as the findings and the report give it
    std::string sha256; // of its bytes
    MemoryImage image;
};

// The reference for `site`: the file of its last preparation when it is
// still there with the bytes its history names and was made for the site's
// variant as it is now, else the remembered firmware of its variant when
// that is unchanged; none when neither is.
std::optional<CheckReference> checkReference(const SiteReading& site, const FirmwareStore& store);

struct OtherProgram {
    FirmwareVariant variant;
    std::string firmware; // its file's name
};

// The remembered firmware of another variant than `variant` whose program
// `readBack` holds, word for word; none when it is none of them.
std::optional<OtherProgram> otherVariantProgram(const MemoryImage& readBack, FirmwareVariant variant,
                                                const FirmwareStore& store);

} // namespace velmora
