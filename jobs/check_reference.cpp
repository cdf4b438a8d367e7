#include "jobs/check_reference.h"

#include "files/file_sha256.h"
#include "files/hex_file.h"
#include "files/utf8_path.h"
#include "hex/chip_comparison.h"

namespace velmora {

namespace {

// The image of the HEX file at `path` when its bytes still have `sha256`.
std::optional<MemoryImage> imageWithSha(const std::string& path, const std::string& sha256)
{
    const FileSha256 digest = fileSha256(path);
    if (digest.error || digest.digest != sha256)
        return std::nullopt;
    HexFileReading reading = readHexFile(path);
    if (reading.error)
        return std::nullopt;
    return std::move(reading.contents.image);
}

// A remembered firmware as it is now: none when it went or changed.
std::optional<CheckReference> rememberedImage(const RememberedFirmware& firmware)
{
    if (firmwareState(firmware).kind != FirmwareState::Kind::Same)
        return std::nullopt;
    std::optional<MemoryImage> image = imageWithSha(firmware.path, firmware.sha256);
    if (!image)
        return std::nullopt;
    return CheckReference{std::string(fileNameInPath(firmware.path)), firmware.sha256, std::move(*image)};
}

// Whether the copy of `prepared` was made for `variant`: a site changed to
// another variant since its preparation has no copy of its own yet, and the
// old copy's program would pass a chip flashed for the old variant as right.
bool preparedFor(const HistoryEntry& prepared, FirmwareVariant variant, const FirmwareStore& store)
{
    if (prepared.firmwareName)
        if (const std::optional<FirmwareVariant> named = variantOfFileName(*prepared.firmwareName);
            named && *named != variant)
            return false;
    return !(prepared.firmwareSha256 && otherVariantWithSha(store, variant, *prepared.firmwareSha256));
}

} // namespace

std::optional<CheckReference> checkReference(const SiteReading& site, const FirmwareStore& store)
{
    if (const HistoryEntry* prepared = lastPreparation(site.record.history);
        prepared && !prepared->file.empty() && preparedFor(*prepared, site.record.variant, store)) {
        // A name in the site's folder, or a path of its own.
        const std::filesystem::path file = pathFromUtf8(prepared->file);
        const std::string path = file.is_absolute() ? prepared->file : utf8Of(pathFromUtf8(site.folder) / file);
        if (std::optional<MemoryImage> image = imageWithSha(path, prepared->fileSha256))
            return CheckReference{std::string(fileNameInPath(prepared->file)), prepared->fileSha256, std::move(*image)};
    }
    if (const RememberedFirmware* remembered = rememberedFor(store, site.record.variant))
        return rememberedImage(*remembered);
    return std::nullopt;
}

std::optional<OtherProgram> otherVariantProgram(const MemoryImage& readBack, FirmwareVariant variant,
                                                const FirmwareStore& store)
{
    for (const RememberedFirmware& firmware : store) {
        if (firmware.variant == variant)
            continue;
        if (const std::optional<CheckReference> other = rememberedImage(firmware);
            other && compareChip(readBack, other->image).program.matches())
            return OtherProgram{firmware.variant, other->name};
    }
    return std::nullopt;
}

} // namespace velmora
