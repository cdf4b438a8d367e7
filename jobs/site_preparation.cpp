#include "jobs/site_preparation.h"

#include <filesystem>
#include <system_error>

#include "files/atomic_file.h"
#include "files/file_sha256.h"
#include "files/firmware_patch.h"
#include "files/utf8_path.h"
#include "settings/fingerprint.h"
#include "settings/firmware_copy_name.h"
#include "settings/phone_check.h"
#include "sheet/settings_sheet.h"
#include "sites/site_time.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// Names tried before a folder is taken to be past reason.
constexpr int kMostNumberedNames = 1000;

PreparationError refusal(PreparationError::Kind kind, FirmwareVariant variant)
{
    PreparationError error;
    error.kind = kind;
    error.variant = variant;
    return error;
}

// "2027-01-03T14:05:09+03:00" as "2027-01-03_14-05": the minute, in letters a
// file name keeps.
std::string timeMark(const std::string& recordTime)
{
    if (!isRecordTime(recordTime)) {
        // Kept to the letters a file name takes, as the site's mark is.
        std::string plain = firmwareCopyName("", recordTime, recordTime);
        plain.resize(plain.size() - std::string_view(".hex").size());
        return plain;
    }
    return recordTime.substr(0, 10) + "_" + recordTime.substr(11, 2) + "-" + recordTime.substr(14, 2);
}

bool nameTaken(const fs::path& path)
{
    std::error_code error;
    // A link to nothing is taken too: writing there would follow it.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found ||
           (error && error != std::errc::no_such_file_or_directory);
}

std::string numbered(const std::string& stem, int number)
{
    return number == 1 ? stem : stem + "_" + std::to_string(number);
}

// The sheet beside the copy says what it is, for the customer it is sent
// to: «Лист_настроек_» and the copy's name, as a PDF.
std::string sheetName(const std::string& stem, int number)
{
    return "Лист_настроек_" + numbered(stem, number) + ".pdf";
}

// The first "<stem>.hex", "<stem>_2.hex"... from `first` on whose copy and
// sheet names are both free.
int freeNumber(const fs::path& folder, const std::string& stem, int first)
{
    int number = first;
    while (number < kMostNumberedNames && (nameTaken(folder / pathFromUtf8(numbered(stem, number) + ".hex")) ||
                                           nameTaken(folder / pathFromUtf8(sheetName(stem, number)))))
        ++number;
    return number;
}

bool createdMeanwhile(const std::optional<FileError>& error)
{
    return error && error->problem == Problem::CreatedMeanwhile;
}

// The delivered firmware to use, with its SHA-256: the one given, else the
// one remembered for the variant, as long as it is still what was remembered.
struct ChosenFirmware {
    std::string path;
    std::string sha256;
};

std::variant<ChosenFirmware, PreparationError> chooseFirmware(const PreparationRequest& request,
                                                              const FirmwareStore& store, FirmwareVariant variant)
{
    if (request.firmware) {
        // A file named for another variant is refused before it is read.
        if (const std::optional<FirmwareVariant> named = variantOfFileName(*request.firmware);
            named && *named != variant) {
            PreparationError error = refusal(PreparationError::Kind::NameOfOtherVariant, variant);
            error.otherVariant = named;
            error.firmwarePath = *request.firmware;
            return error;
        }
        FileSha256 sha = fileSha256(*request.firmware);
        if (sha.error) {
            PreparationError error = refusal(PreparationError::Kind::Firmware, variant);
            error.firmwarePath = *request.firmware;
            error.file = sha.error;
            return error;
        }
        return ChosenFirmware{*request.firmware, sha.digest};
    }
    const RememberedFirmware* remembered = rememberedFor(store, variant);
    if (!remembered)
        return refusal(PreparationError::Kind::NoFirmware, variant);
    const FirmwareState state = firmwareState(*remembered);
    if (state.kind == FirmwareState::Kind::Missing) {
        PreparationError error = refusal(PreparationError::Kind::FirmwareMissing, variant);
        error.firmwarePath = remembered->path;
        error.rememberedSha256 = remembered->sha256;
        error.file = state.file;
        return error;
    }
    if (state.kind == FirmwareState::Kind::Changed) {
        PreparationError error = refusal(PreparationError::Kind::FirmwareChanged, variant);
        error.firmwarePath = remembered->path;
        error.rememberedSha256 = remembered->sha256;
        error.sha256 = state.sha256;
        return error;
    }
    return ChosenFirmware{remembered->path, remembered->sha256};
}

// What was written, as the record's history keeps it.
HistoryEntry entryOf(HistoryAction action, const std::string& time, const std::string& path, const std::string& sha256,
                     const std::string& fingerprint, const DeliveredFirmware& firmware)
{
    HistoryEntry entry;
    entry.action = action;
    entry.time = time;
    entry.file = utf8Of(pathFromUtf8(path).filename());
    entry.fileSha256 = sha256;
    entry.fingerprint = fingerprint;
    entry.firmwareName = firmware.fileName;
    entry.firmwareSha256 = firmware.sha256;
    return entry;
}

// The files made, with the record unchanged (it failed, or changed meanwhile).
PreparationError recordRefusal(FirmwareVariant variant, SiteWriteError write, const Preparation& made)
{
    PreparationError error = refusal(PreparationError::Kind::Record, variant);
    error.write = std::move(write);
    error.madeFiles = {made.copyPath, made.sheetPath};
    return error;
}

// The sheet's PDF under sheetName, never over a file there: another
// numbered name when one appeared since the copy's name was chosen.
std::variant<std::string, PreparationError> writeSheet(const fs::path& folder, const std::string& stem, int number,
                                                       const std::string& bytes, FirmwareVariant variant)
{
    for (;;) {
        const std::string path = utf8Of(folder / pathFromUtf8(sheetName(stem, number)));
        std::optional<FileError> failure;
        if (nameTaken(pathFromUtf8(path)))
            failure = FileError{FileAction::Create, path, Problem::CreatedMeanwhile};
        else
            failure = writeFileAtomically(path, bytes);
        if (!failure)
            return path;
        if (!createdMeanwhile(failure) || number >= kMostNumberedNames) {
            PreparationError error = refusal(PreparationError::Kind::SheetFile, variant);
            error.file = failure;
            return error;
        }
        number = freeNumber(folder, stem, number + 1);
    }
}

} // namespace

std::string preparedFileStem(const std::string& deliveredStem, const std::string& siteName,
                             const std::string& recordTime)
{
    const std::string mark = timeMark(recordTime);
    std::string stem = firmwareCopyName(deliveredStem, siteName, mark);
    stem.resize(stem.size() - std::string_view(".hex").size());
    // Without a site mark the time stands in for it already.
    if (stem != mark && !stem.ends_with("_" + mark))
        stem += "_" + mark;
    return stem;
}

std::variant<Preparation, PreparationError> prepareSite(const PreparationRequest& request, const SheetFonts& fonts)
{
    auto read = readSite(request.site);
    if (RecordError* error = std::get_if<RecordError>(&read)) {
        PreparationError refused;
        refused.record = std::move(*error);
        return refused;
    }
    const SiteReading site = std::get<SiteReading>(std::move(read));
    const SiteRecord& record = site.record;
    const FirmwareVariant variant = record.variant;
    const std::optional<std::uint32_t> fingerprint = fingerprintOf(record.settings);
    if (!fingerprint || !checkPhones(record.settings.phones).empty())
        return refusal(PreparationError::Kind::InvalidPhones, variant);

    std::error_code ignored;
    const fs::path folder = fs::absolute(pathFromUtf8(site.folder), ignored);
    const std::string root = request.root.empty() ? utf8Of(folder.parent_path()) : request.root;
    auto storeRead = readFirmwareStore(root);
    if (RecordError* error = std::get_if<RecordError>(&storeRead)) {
        PreparationError refused = refusal(PreparationError::Kind::Store, variant);
        refused.record = std::move(*error);
        return refused;
    }
    const FirmwareStore& store = std::get<FirmwareStore>(storeRead);

    auto chosen = chooseFirmware(request, store, variant);
    if (PreparationError* error = std::get_if<PreparationError>(&chosen))
        return std::move(*error);
    const ChosenFirmware& firmware = std::get<ChosenFirmware>(chosen);
    if (const RememberedFirmware* other = otherVariantWithSha(store, variant, firmware.sha256)) {
        PreparationError error = refusal(PreparationError::Kind::ShaOfOtherVariant, variant);
        error.otherVariant = other->variant;
        error.otherPath = other->path;
        error.firmwarePath = firmware.path;
        error.sha256 = firmware.sha256;
        return error;
    }

    // The sheet is made before anything is written: one that cannot be made stops it all.
    const std::optional<SettingsSheet> sheet = makeSettingsSheet(record.settings, record.texts, today(), variant);
    if (!sheet)
        return refusal(PreparationError::Kind::InvalidPhones, variant);
    SheetPdf pdf = sheetPdf(*sheet, fonts);
    if (pdf.error) {
        PreparationError error = refusal(PreparationError::Kind::Sheet, variant);
        error.sheet = std::move(pdf.error);
        return error;
    }

    Preparation made;
    made.firmwarePath = firmware.path;
    made.firmware = DeliveredFirmware{utf8Of(pathFromUtf8(firmware.path).filename()), firmware.sha256};
    made.sheetScale = pdf.scale;
    const std::string time = localTimeNow();
    const std::string stem = preparedFileStem(utf8Of(pathFromUtf8(firmware.path).stem()), record.texts.name, time);

    // The copy under a free name; a file that took it meanwhile stays, the next number is tried.
    int number = freeNumber(folder, stem, 1);
    for (;;) {
        made.copyPath = utf8Of(folder / pathFromUtf8(numbered(stem, number) + ".hex"));
        FirmwarePatchResult patched = patchFirmwareFile(firmware.path, made.copyPath, record.settings);
        if (!patched.error) {
            made.warnings = std::move(patched.warnings);
            break;
        }
        if (!createdMeanwhile(patched.error) || number >= kMostNumberedNames) {
            PreparationError error = refusal(PreparationError::Kind::Firmware, variant);
            error.firmwarePath = firmware.path;
            error.file = std::move(patched.error);
            return error;
        }
        number = freeNumber(folder, stem, number + 1);
    }
    const FileSha256 copySha = fileSha256(made.copyPath);

    auto sheetWritten = writeSheet(folder, stem, number, pdf.bytes, variant);
    if (PreparationError* error = std::get_if<PreparationError>(&sheetWritten)) {
        // The copy is complete and stays; the record does not know it.
        error->madeFiles = {made.copyPath};
        return std::move(*error);
    }
    made.sheetPath = std::get<std::string>(sheetWritten);

    const std::string fingerprintWords = fingerprintText(*fingerprint);
    const HistoryEntry preparation =
        entryOf(HistoryAction::Preparation, time, made.copyPath, copySha.digest, fingerprintWords, made.firmware);
    const HistoryEntry sheetEntry =
        entryOf(HistoryAction::Sheet, time, made.sheetPath, sha256Of(pdf.bytes), fingerprintWords, made.firmware);
    // The files are of the site as read: a site changed since then is not told they are its.
    bool changedMeanwhile = false;
    const SiteChange change = [&](SiteRecord& current) -> std::optional<RecordError> {
        changedMeanwhile =
            current.settings != record.settings || current.texts != record.texts || current.variant != record.variant;
        if (changedMeanwhile) {
            RecordError refused;
            refused.problem = RecordProblem::FingerprintDiffers;
            refused.path = site.folder;
            return refused;
        }
        current.firmware = made.firmware;
        current.history.push_back(preparation);
        current.history.push_back(sheetEntry);
        return std::nullopt;
    };
    auto edited = editSite(site.folder, change);
    if (SiteWriteError* error = std::get_if<SiteWriteError>(&edited)) {
        if (changedMeanwhile) {
            error->kind = SiteWriteError::Kind::ChangedOnDisk;
            error->record.reset();
            if (auto now = readSite(site.folder); std::holds_alternative<SiteReading>(now))
                error->current = std::get<SiteReading>(std::move(now));
        }
        return recordRefusal(variant, std::move(*error), made);
    }
    made.site = std::get<SiteReading>(std::move(edited));

    const RememberedFirmware* remembered = rememberedFor(store, variant);
    const std::string firmwareAbsolute = utf8Of(fs::absolute(pathFromUtf8(firmware.path), ignored));
    if (request.firmware &&
        !(remembered && remembered->sha256 == firmware.sha256 && remembered->path == firmwareAbsolute)) {
        made.notRemembered =
            rememberFirmware(root, RememberedFirmware{variant, firmwareAbsolute, firmware.sha256, time});
        made.firmwareNewlyRemembered = !made.notRemembered;
        if (made.firmwareNewlyRemembered)
            made.firmwarePath = firmwareAbsolute;
    }
    return made;
}

} // namespace velmora
