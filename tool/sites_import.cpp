#include "tool/sites_import.h"

#include <variant>

#include "files/file_error.h"
#include "files/whole_file.h"
#include "sites/register_csv.h"
#include "sites/sites_root.h"
#include "sites/template_store.h"
#include "tool/command_output.h"
#include "tool/csv_words.h"
#include "tool/messages.h"
#include "tool/problem_words.h"
#include "tool/record_words.h"

namespace velmora::tool {

namespace {

// A register of thousands of sites is a few megabytes: anything far larger is no table.
constexpr std::size_t kMostTableBytes = 64 << 20;

std::string quoted(const std::string& text)
{
    return "'" + escapeControlCharacters(text) + "'";
}

// The record the sites start from: the template's, or the defaults'; none,
// with the reason told, when the template is not there or cannot be read.
std::optional<SiteRecord> baseOf(const Request& request, std::FILE* err)
{
    if (!request.templateName)
        return newSiteRecord();
    const std::vector<TemplateEntry> templates = listTemplates(request.input);
    std::string names;
    for (const TemplateEntry& entry : templates) {
        if (entry.siteTemplate && entry.siteTemplate->name == *request.templateName)
            return siteFromTemplate(*entry.siteTemplate);
        if (entry.siteTemplate)
            names += (names.empty() ? "" : ", ") + quoted(entry.siteTemplate->name);
    }
    const std::string folder = quoted(templatesFolder(request.input));
    report(err, "sites --import refused, nothing written: no template " + quoted(*request.templateName) + " in " +
                    folder + (names.empty() ? " (it holds none that can be read)" : "; the templates are " + names));
    for (const TemplateEntry& entry : templates)
        if (entry.error)
            report(err, "note: " + englishText(*entry.error));
    return std::nullopt;
}

} // namespace

int importSiteTable(const Request& request, std::FILE* out, std::FILE* err)
{
    const std::string& file = *request.importFile;
    auto text = readWholeFile(file, kMostTableBytes);
    if (auto* error = std::get_if<FileError>(&text)) {
        report(err, "sites --import refused, nothing written: " + englishText(*error));
        return kExitUsageError;
    }
    const std::optional<SiteRecord> base = baseOf(request, err);
    if (!base)
        return kExitUsageError;
    const SitesImport imported = importSites(request.input, readSitesCsv(std::get<std::string>(text), *base));
    if (!imported.problems.empty()) {
        for (const CsvProblem& problem : imported.problems)
            report(err, csvProblemText(problem, file));
        report(err, "sites --import refused, nothing written: correct the table and import it again");
        return kExitUsageError;
    }
    if (imported.write) {
        report(err, englishText(*imported.write, "sites --import") +
                        " (the sites made before it were taken back: nothing was imported)");
        return imported.write->kind == SiteWriteError::Kind::Invalid ? kExitUsageError : kExitIoError;
    }
    std::string folders;
    for (const SiteReading& site : imported.created)
        folders += site.folder + "\n";
    return printed(folders, out, err);
}

} // namespace velmora::tool
