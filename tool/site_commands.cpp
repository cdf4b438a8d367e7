#include "tool/site_commands.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <variant>

#include "files/atomic_file.h"
#include "files/file_error.h"
#include "files/firmware_guard.h"
#include "files/utf8_path.h"
#include "settings/firmware_variant.h"
#include "sites/register_csv.h"
#include "sites/site_folder.h"
#include "sites/site_register.h"
#include "sites/sites_root.h"
#include "tool/command_output.h"
#include "tool/messages.h"
#include "tool/problem_words.h"
#include "tool/record_words.h"
#include "tool/register_text.h"
#include "tool/site_options.h"
#include "tool/site_text.h"
#include "tool/sites_import.h"

namespace velmora::tool {

namespace {

// Bad input, or a write that failed or did not happen in time.
int exitStatusOf(const SiteWriteError& error)
{
    switch (error.kind) {
    case SiteWriteError::Kind::Invalid:
    case SiteWriteError::Kind::Exists:
        return kExitUsageError;
    case SiteWriteError::Kind::ChangedOnDisk:
    case SiteWriteError::Kind::Locked:
    case SiteWriteError::Kind::File:
        return kExitIoError;
    }
    return kExitIoError;
}

// The variant the request gives the site: --variant; else the --from
// site's; else the one the --from file's name names, said in a note; else
// none.
std::optional<FirmwareVariant> variantGiven(const Request& request, const std::optional<SiteRecord>& fromSite,
                                            std::FILE* err)
{
    if (request.variant)
        return request.variant;
    if (fromSite)
        return fromSite->variant;
    if (!request.settingsFile)
        return std::nullopt;
    // A firmware's own name ("Velmora_5ch_2ds_pwr_v1.hex") says which channels it uses.
    const std::optional<FirmwareVariant> named = variantOfFileName(*request.settingsFile);
    if (named)
        report(err, "note: the site's firmware variant is " + std::string(variantInfo(*named).name) + ", as '" +
                        escapeControlCharacters(fileNameInPath(*request.settingsFile)) +
                        "' names it (--variant gives another)");
    return named;
}

// The folder of the site `path` names for site edit: the path itself, or the
// folder of a record file named there; none when it names no site. A site
// keeps its lock file beside its record, and while another program replaces
// the record Windows may show none for a moment: the lock file says that it
// is a site all the same (whose record editSite then reads under the lock).
std::optional<std::string> siteToEdit(const std::string& path)
{
    if (std::optional<std::string> folder = siteFolderOf(path))
        return folder;
    std::error_code error;
    const std::filesystem::path given = pathFromUtf8(path);
    std::filesystem::path folder = given;
    if (given.filename() == kRecordFileName && !std::filesystem::is_directory(given, error))
        folder = given.parent_path().empty() ? std::filesystem::path(".") : given.parent_path();
    if (std::filesystem::is_regular_file(folder / kLockFileName, error))
        return utf8Of(folder);
    return std::nullopt;
}

// The register's table on standard output, or in the file -o names, written whole.
int writtenTable(const std::string& table, const std::string& output, std::FILE* out, std::FILE* err)
{
    if (output == "-")
        return printed(table, out, err);
    if (auto refusal = firmwareReplacementRefusal(output)) {
        report(err, firmwareRefusal(*refusal, "sites --csv", "the register's table"));
        return kExitUsageError;
    }
    if (auto failure = writeFileAtomically(output, table)) {
        report(err, "sites --csv: " + englishText(*failure));
        return kExitIoError;
    }
    return kExitOk;
}

void reportTakenAs(const std::vector<std::string>& takenAs, std::FILE* err)
{
    for (const std::string& each : takenAs)
        report(err, "warning: " + each);
}

} // namespace

int createSiteFolder(const Request& request, const SettingsReading& settings, std::FILE*, std::FILE* err)
{
    if (auto refusal = phoneRefusal(settings.configuration.phones, "site create")) {
        report(err, *refusal);
        return kExitUsageError;
    }
    // DIR is the site's folder itself: a file of that name is in the way.
    std::error_code error;
    const std::filesystem::path folder = pathFromUtf8(request.input);
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        report(err, "site create refused, nothing written: '" + escapeControlCharacters(request.input) +
                        "' is a file, not a folder; give the folder to make the site in");
        return kExitUsageError;
    }
    SiteRecord record = newSiteRecord();
    record.settings = settings.configuration;
    record.variant = variantGiven(request, settings.fromSite, err).value_or(FirmwareVariant::Discrete8);
    applySiteTexts(request.siteTexts, record.texts);
    const auto created = createSiteIn(request.input, std::move(record));
    if (const SiteWriteError* error = std::get_if<SiteWriteError>(&created)) {
        report(err, englishText(*error, "site create"));
        return exitStatusOf(*error);
    }
    return withWarnings(kExitOk, settings.configuration.phones, err);
}

int editSiteRecord(const Request& request, std::FILE*, std::FILE* err)
{
    const std::optional<std::string> folder = siteToEdit(request.input);
    if (!folder) {
        report(err, "site edit refused, nothing written: '" + escapeControlCharacters(request.input) +
                        "' holds no site (no " + kRecordFileName +
                        "); make one with: velmora-eeprom site create DIR --name TEXT");
        return kExitUsageError;
    }
    std::optional<SourceReading> from;
    if (request.settingsFile) {
        from = readSettingsSource(*request.settingsFile);
        if (from->problem) {
            report(err, *from->problem);
            return kExitUsageError;
        }
        if (from->note)
            report(err, *from->note);
    }
    const std::optional<FirmwareVariant> variant = variantGiven(request, from ? from->site : std::nullopt, err);

    // Run under the site's lock on the record as it is then; only what was
    // given changes.
    std::optional<std::string> refusal;
    std::vector<std::string> takenAs;
    Configuration written;
    bool recordRead = false;
    const SiteChange change = [&](SiteRecord& record) -> std::optional<RecordError> {
        recordRead = true;
        refusal.reset();
        takenAs.clear();
        Configuration settings = from ? from->configuration : record.settings;
        refusal = applySettingsOptions(request, settings, takenAs);
        if (!refusal)
            refusal = phoneRefusal(settings.phones, "site edit");
        if (refusal) {
            RecordError refused;
            refused.problem = RecordProblem::BadPhone;
            refused.place = "/settings";
            return refused;
        }
        record.settings = settings;
        if (variant)
            record.variant = *variant;
        applySiteTexts(request.siteTexts, record.texts);
        written = settings;
        return std::nullopt;
    };
    const auto edited = editSite(*folder, change);
    if (const SiteWriteError* error = std::get_if<SiteWriteError>(&edited)) {
        if (refusal) {
            report(err, *refusal);
            return kExitUsageError;
        }
        // The record as it stands is refused, before anything changed.
        if (!recordRead && error->kind == SiteWriteError::Kind::Invalid && error->record) {
            report(err, englishText(*error->record));
            return kExitUsageError;
        }
        report(err, englishText(*error, "site edit"));
        return exitStatusOf(*error);
    }
    reportTakenAs(takenAs, err);
    return withWarnings(kExitOk, written.phones, err);
}

int showSiteRecord(const Request& request, std::FILE* out, std::FILE* err)
{
    const std::optional<std::string> folder = siteFolderOf(request.input);
    if (!folder) {
        report(err, "site show: '" + escapeControlCharacters(request.input) + "' holds no site (no " + kRecordFileName +
                        "); show prints a HEX file's settings");
        return kExitUsageError;
    }
    const auto read = readSite(*folder);
    if (const RecordError* error = std::get_if<RecordError>(&read)) {
        report(err, englishText(*error));
        return kExitUsageError;
    }
    const SiteRecord& record = std::get<SiteReading>(read).record;
    return printed(request.json ? siteJson(record) : siteTable(record), out, err);
}

int listSiteFolders(const Request& request, std::FILE* out, std::FILE* err)
{
    if (request.importFile)
        return importSiteTable(request, out, err);
    const bool named = !request.input.empty();
    const std::string root = named ? request.input : sitesRoot();
    std::optional<FileError> error;
    const std::vector<RegisterEntry> entries = listSites(root, &error);
    if (error) {
        // The window's sites folder is made with its first site.
        if (!named && error->systemError == ENOENT) {
            report(err, "note: no sites yet: the sites folder '" + escapeControlCharacters(root) +
                            "' does not exist (site create makes a site; the window chooses the folder)");
            return kExitOk;
        }
        report(err, "cannot list the sites: " + englishText(*error));
        return kExitUsageError;
    }
    // The window's search: a site that cannot be read is found by its folder's name.
    const SiteSearch search(request.find);
    std::vector<const RegisterEntry*> listed;
    std::size_t found = 0;
    for (const RegisterEntry& entry : entries)
        if (search.matches(entry.searchable)) {
            listed.push_back(&entry);
            found += entry.record ? 1 : 0;
        }
    if (request.json)
        return printed(registerJson(root, listed), out, err);
    if (request.csv) {
        std::vector<RegisterEntry> rows;
        for (const RegisterEntry* entry : listed)
            rows.push_back(*entry);
        return writtenTable(registerCsv(rows), request.output, out, err);
    }
    const int status = printed(registerTable(listed), out, err);
    if (status == kExitOk && entries.empty())
        report(err, "note: no sites in '" + escapeControlCharacters(root) + "'");
    else if (status == kExitOk && found == 0 && !search.empty())
        report(err, "note: no site in '" + escapeControlCharacters(root) + "' matches " + shown(request.find));
    return status;
}

} // namespace velmora::tool
