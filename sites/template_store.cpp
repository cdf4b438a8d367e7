#include "sites/template_store.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/atomic_file.h"
#include "files/utf8_path.h"
#include "files/whole_file.h"
#include "sites/site_register.h"
#include "sites/sites_root.h"

namespace velmora {

namespace fs = std::filesystem;

std::vector<TemplateEntry> listTemplates(const std::string& root)
{
    std::vector<TemplateEntry> entries;
    std::error_code failure;
    fs::directory_iterator folder(pathFromUtf8(templatesFolder(root)), failure);
    if (failure)
        return entries; // no templates yet
    for (const fs::directory_entry& entry : folder) {
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || entry.path().extension() != ".json")
            continue;
        TemplateEntry listed;
        listed.path = utf8Of(entry.path());
        auto read = readWholeFile(listed.path, 1 << 20);
        if (auto* failed = std::get_if<FileError>(&read)) {
            RecordError error;
            error.problem = RecordProblem::NotRead;
            error.path = listed.path;
            error.file = *failed;
            listed.error = error;
        } else if (auto parsed = parseTemplate(std::get<std::string>(read), listed.path);
                   auto* siteTemplate = std::get_if<SiteTemplate>(&parsed)) {
            listed.siteTemplate = std::move(*siteTemplate);
        } else {
            listed.error = std::get<RecordError>(parsed);
        }
        entries.push_back(std::move(listed));
    }
    auto nameOf = [](const TemplateEntry& entry) {
        return foldedForSearch(entry.siteTemplate ? entry.siteTemplate->name : entry.path);
    };
    std::sort(entries.begin(), entries.end(),
              [&](const TemplateEntry& a, const TemplateEntry& b) { return nameOf(a) < nameOf(b); });
    return entries;
}

std::variant<std::string, SiteWriteError> saveTemplate(const std::string& root, const SiteTemplate& siteTemplate,
                                                       bool replace)
{
    const std::string folder = templatesFolder(root);
    const std::string path = utf8Of(pathFromUtf8(folder) / pathFromUtf8(siteFolderName(siteTemplate.name) + ".json"));
    SiteWriteError refused;
    refused.folder = folder;
    const std::string text = templateText(siteTemplate);
    if (auto read = parseTemplate(text, path); auto* error = std::get_if<RecordError>(&read)) {
        refused.kind = SiteWriteError::Kind::Invalid;
        refused.record = *error;
        return refused;
    }
    std::error_code failure;
    fs::create_directories(pathFromUtf8(folder), failure);
    if (failure) {
        refused.kind = SiteWriteError::Kind::File;
        refused.file = systemFileError(FileAction::Create, folder, failure.value());
        return refused;
    }
    if (!replace && fs::exists(pathFromUtf8(path), failure)) {
        refused.kind = SiteWriteError::Kind::Exists;
        return refused;
    }
    if (auto error = writeFileAtomically(path, text)) {
        refused.kind = SiteWriteError::Kind::File;
        refused.file = *error;
        return refused;
    }
    return path;
}

} // namespace velmora
