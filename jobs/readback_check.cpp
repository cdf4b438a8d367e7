#include "jobs/readback_check.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/atomic_file.h"
#include "files/file_sha256.h"
#include "files/hex_file.h"
#include "files/utf8_path.h"
#include "hex/eeprom_read_back.h"
#include "jobs/check_reference.h"
#include "settings/fingerprint.h"
#include "settings/firmware_copy_name.h"
#include "sheet/check_report.h"

namespace fs = std::filesystem;

namespace velmora {

namespace {

// How the read-back's EEPROM reads: its settings, or why it holds none. A
// chip whose EEPROM holds bytes no settings have is a finding like a blank
// one, not a fault of the file.
std::variant<std::optional<Configuration>, FileError> eepromOf(const std::string& path, CheckFindings& findings)
{
    SettingsFileReading reading = readSettingsFile(path);
    if (!reading.error) {
        findings.eeprom = EepromReading::Read;
        return reading.configuration;
    }
    if (reading.error->action != FileAction::NoSettings)
        return *reading.error;
    switch (reading.error->problem) {
    case Problem::NoEepromData:
        findings.eeprom = EepromReading::Absent;
        return std::nullopt;
    case Problem::BlankEeprom:
        findings.eeprom = EepromReading::Blank;
        return std::nullopt;
    case Problem::MissingEepromByte:
    case Problem::MissingHighByte:
        findings.eeprom = EepromReading::Incomplete;
        findings.eepromAddress = reading.error->details.address;
        return std::nullopt;
    case Problem::HighByteNotZero:
    case Problem::TooManyRecipients:
    case Problem::NotDigitCode:
        findings.eeprom = EepromReading::NotSettings;
        findings.eepromAddress =
            reading.error->details.address.value_or(eepromByteAddress(reading.form, reading.error->details.offset));
        return std::nullopt;
    default:
        return *reading.error;
    }
}

// "2027-01-03_14-05" from "2027-01-03T14:05:09+03:00".
std::string nameTime(const std::string& time)
{
    if (time.size() < 16)
        return time;
    return time.substr(0, 10) + "_" + time.substr(11, 2) + "-" + time.substr(14, 2);
}

// «Акт_проверки_<site>_<time>», the site's name as a firmware copy's name keeps it.
std::string reportStem(const std::string& siteName, const std::string& time)
{
    std::string site = firmwareCopyName("", siteName, "");
    site.resize(site.size() - std::string_view(".hex").size());
    return "Акт_проверки" + (site.empty() ? std::string() : "_" + site) + "_" + nameTime(time);
}

// Writes `bytes` under the first of "<stem>.pdf", "<stem>_2.pdf"… that no
// file has, never over one; its name.
std::variant<std::string, FileError> writeNewFile(const std::string& folder, const std::string& stem,
                                                  const std::string& bytes)
{
    for (int number = 1;; ++number) {
        const std::string name = stem + (number == 1 ? "" : "_" + std::to_string(number)) + ".pdf";
        const fs::path path = pathFromUtf8(folder) / pathFromUtf8(name);
        std::error_code error;
        if (fs::exists(fs::symlink_status(path, error)))
            continue;
        std::optional<FileError> written = writeFileAtomically(utf8Of(path), bytes);
        if (!written)
            return name;
        if (written->problem != Problem::CreatedMeanwhile)
            return *written;
    }
}

// The read-back as its entry names it: its name when it is in the site's folder.
std::string entryFileName(const std::string& readBack, const std::string& folder)
{
    std::error_code error;
    const fs::path path = fs::absolute(pathFromUtf8(readBack), error);
    if (fs::equivalent(path.parent_path(), pathFromUtf8(folder), error))
        return utf8Of(path.filename());
    return error ? readBack : utf8Of(path);
}

// The program and the configuration word of `image` against the site's
// reference, and which other variant's program it is when it differs.
void compareProgram(const MemoryImage& image, const SiteReading& site, const std::string& root, CheckFindings& findings,
                    HistoryEntry& entry)
{
    if (!holdsProgram(image)) {
        findings.programNotCompared = CheckFindings::NotCompared::ReadBackHasNoProgram;
        return;
    }
    // A damaged store names no firmware: the check goes on without it.
    auto stored = readFirmwareStore(root);
    const FirmwareStore store =
        std::holds_alternative<FirmwareStore>(stored) ? std::get<FirmwareStore>(stored) : FirmwareStore{};
    const std::optional<CheckReference> reference = checkReference(site, store);
    if (reference) {
        findings.chip = compareChip(image, reference->image);
        findings.reference = reference->name;
        entry.firmwareName = reference->name;
        entry.firmwareSha256 = reference->sha256;
    } else {
        findings.programNotCompared = CheckFindings::NotCompared::NoReference;
    }
    if (!findings.chip || !findings.chip->program.matches())
        if (const std::optional<OtherProgram> other = otherVariantProgram(image, site.record.variant, store)) {
            findings.programVariant = other->variant;
            findings.programFirmware = other->firmware;
        }
}

CheckResult resultOf(const CheckFindings& findings)
{
    const bool eepromMatches = findings.eeprom == EepromReading::Read && findings.settings.empty();
    const bool programMatches =
        findings.programNotCompared == CheckFindings::NotCompared::ReadBackHasNoProgram ||
        (findings.chip && findings.chip->program.matches() && findings.chip->configuration.matches());
    return eepromMatches && programMatches ? CheckResult::Match : CheckResult::Differs;
}

std::string rootOf(const CheckRequest& request, const SiteReading& site)
{
    if (!request.root.empty())
        return request.root;
    return utf8Of(pathFromUtf8(site.folder).lexically_normal().parent_path());
}

} // namespace

std::variant<ReadBackCheck, CheckError> checkReadBack(const CheckRequest& request, const SheetFonts& fonts)
{
    auto read = readSite(request.site);
    if (const RecordError* problem = std::get_if<RecordError>(&read))
        return CheckError{CheckError::Kind::Site, *problem, {}, {}, {}};
    const SiteReading& site = std::get<SiteReading>(read);

    HexFileReading whole = readHexFile(request.readBack);
    if (whole.error)
        return CheckError{CheckError::Kind::ReadBack, {}, whole.error, {}, {}};
    const FileSha256 digest = fileSha256(request.readBack);
    if (digest.error)
        return CheckError{CheckError::Kind::ReadBack, {}, digest.error, {}, {}};
    for (const HistoryEntry& entry : site.record.history)
        if (entry.action == HistoryAction::Preparation && entry.fileSha256 == digest.digest) {
            CheckError error{CheckError::Kind::PreparedCopy, {}, {}, {}, {}};
            error.copy = std::string(fileNameInPath(entry.file));
            return error;
        }

    CheckFindings findings;
    auto eeprom = eepromOf(request.readBack, findings);
    if (const FileError* problem = std::get_if<FileError>(&eeprom))
        return CheckError{CheckError::Kind::ReadBack, {}, *problem, {}, {}};
    const std::optional<Configuration>& settings = std::get<std::optional<Configuration>>(eeprom);
    const MemoryImage& image = whole.contents.image;
    if (findings.eeprom == EepromReading::Absent && !holdsProgram(image))
        return CheckError{CheckError::Kind::NothingToCheck, {}, {}, {}, {}};
    if (settings)
        findings.settings = compareSettings(site.record.settings, *settings);

    HistoryEntry entry;
    entry.action = HistoryAction::Check;
    entry.time = localTimeNow();
    entry.file = entryFileName(request.readBack, site.folder);
    entry.fileSha256 = digest.digest;
    if (const std::optional<std::uint32_t> fingerprint = fingerprintOf(site.record.settings))
        entry.fingerprint = fingerprintText(*fingerprint);
    compareProgram(image, site, rootOf(request, site), findings, entry);
    findings.result = resultOf(findings);
    entry.check = findings;

    std::string reportPath;
    if (request.report) {
        const SheetPdf pdf = checkReportPdf(site.record, entry, fonts);
        if (pdf.error)
            return CheckError{CheckError::Kind::Report, {}, {}, pdf.error, {}};
        auto written = writeNewFile(site.folder, reportStem(site.record.texts.name, entry.time), pdf.bytes);
        if (const FileError* problem = std::get_if<FileError>(&written))
            return CheckError{CheckError::Kind::ReportFile, {}, *problem, {}, {}};
        entry.check->report = std::get<std::string>(written);
        reportPath = utf8Of(pathFromUtf8(site.folder) / pathFromUtf8(entry.check->report));
    }

    auto edited = editSite(site.folder, [&entry](SiteRecord& record) -> std::optional<RecordError> {
        record.history.push_back(entry);
        return std::nullopt;
    });
    if (SiteWriteError* problem = std::get_if<SiteWriteError>(&edited))
        return CheckError{CheckError::Kind::Record, {}, {}, {}, std::move(*problem)};
    return ReadBackCheck{std::get<SiteReading>(std::move(edited)), std::move(entry), std::move(reportPath)};
}

std::vector<std::string> preparedFileNames(const SiteHistory& history)
{
    std::vector<std::string> names;
    for (const HistoryEntry& entry : history)
        if (entry.action == HistoryAction::Preparation)
            names.emplace_back(fileNameInPath(entry.file));
    return names;
}

std::optional<std::string> newestHexFile(const std::string& folder, const std::vector<std::string>& leaveOut)
{
    std::optional<std::string> newest;
    fs::file_time_type newestTime{};
    std::error_code error;
    for (fs::directory_iterator entry(pathFromUtf8(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        std::string extension = utf8Of(entry->path().extension());
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        std::error_code fileError;
        if (extension != ".hex" || !entry->is_regular_file(fileError) ||
            std::find(leaveOut.begin(), leaveOut.end(), utf8Of(entry->path().filename())) != leaveOut.end())
            continue;
        const fs::file_time_type time = entry->last_write_time(fileError);
        const std::string path = utf8Of(entry->path());
        // Of two files changed at once, the later name, so that the choice does not depend on the listing's order.
        if (!fileError && (!newest || time > newestTime || (time == newestTime && path > *newest))) {
            newest = path;
            newestTime = time;
        }
    }
    return newest;
}

} // namespace velmora
