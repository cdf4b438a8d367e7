#pragma once

// A site prepared in one action: into the site's folder go the firmware
// copy with the site's settings (read back and checked before it counts) and
// the settings sheet beside it, both named from the site, the variant and
// the time, so that nothing already there is ever replaced; the record
// learns the delivered firmware and both files in its history. The
// delivered firmware is the one given, else the one the sites folder
// remembers for the site's variant.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "files/file_error.h"
#include "sheet/sheet_fonts.h"
#include "sheet/sheet_pdf.h"
#include "sites/firmware_store.h"
#include "sites/site_folder.h"

namespace velmora {

struct PreparationRequest {
    std::string site;                    // the site's folder or record
    std::string root;                    // the sites folder, whose firmware store is used
    std::optional<std::string> firmware; // the delivered firmware; none: the remembered one
};

struct PreparationError {
    enum class Kind {
        Site,               // the site cannot be read: `record`
        InvalidPhones,      // a number of the site's is not 11 digits: nothing can be written
        Store,              // the sites folder's firmware store cannot be read: `record`
        NoFirmware,         // none given and none remembered for `variant`
        FirmwareMissing,    // the remembered one (`firmwarePath`) cannot be read: `file`
        FirmwareChanged,    // the remembered one's bytes changed: `rememberedSha256`, `sha256`
        NameOfOtherVariant, // the firmware's file name names `otherVariant`, the site is `variant`
        ShaOfOtherVariant,  // its SHA-256 is the remembered firmware of `otherVariant` (`otherPath`)
        Firmware,           // the copy could not be made (a bad firmware, a write refused): `file`
        Sheet,              // the sheet could not be made: `sheet`
        SheetFile,          // the sheet could not be written: `file`
        Record,             // the record could not be written: `write` (the files made stay, named)
    };
    Kind kind = Kind::Site;
    FirmwareVariant variant = FirmwareVariant::Discrete8;
    std::optional<FirmwareVariant> otherVariant;
    std::string firmwarePath;
    std::string otherPath;
    std::string rememberedSha256;
    std::string sha256;
    std::optional<RecordError> record;
    std::optional<FileError> file;
    std::optional<SheetPdfError> sheet;
    std::optional<SiteWriteError> write;
    std::vector<std::string> madeFiles; // Record: the copy and the sheet written before it failed
};

struct Preparation {
    SiteReading site;         // as written, its history ending with the preparation and the sheet
    std::string copyPath;     // the firmware copy
    std::string sheetPath;    // the settings sheet: «Лист_настроек_» and the copy's name, as .pdf
    std::string firmwarePath; // the delivered firmware used
    DeliveredFirmware firmware;
    bool firmwareNewlyRemembered = false; // the sites folder now remembers it for the variant
    // The sites folder could not remember it: the site is prepared all the same.
    std::optional<SiteWriteError> notRemembered;
    std::vector<FileWarning> warnings; // the firmware looks incomplete (no configuration word)
    float sheetScale = 1.0f;
};

// The files' name without its extension: the delivered firmware's stem,
// the site's name and the time ("Velmora_5ch_2ds_pwr_v1_Дача_Петровых_2027-01-03_14-05"),
// characters as firmwareCopyName keeps them; the caller adds "_2", "_3"...
// when a file of that name is there.
std::string preparedFileStem(const std::string& deliveredStem, const std::string& siteName,
                             const std::string& recordTime);

std::variant<Preparation, PreparationError> prepareSite(const PreparationRequest& request, const SheetFonts& fonts);

} // namespace velmora
