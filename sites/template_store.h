#pragma once

// The templates of a sites folder, one file each in its templates folder
// (sites/sites_root.h), so that installers who share the sites folder
// share them too.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sites/record_problem.h"
#include "sites/site_folder.h"
#include "sites/site_json.h"

namespace velmora {

struct TemplateEntry {
    std::string path;
    std::optional<SiteTemplate> siteTemplate;
    std::optional<RecordError> error; // a damaged template is listed, and hides no other
};

// Every template, by name.
std::vector<TemplateEntry> listTemplates(const std::string& root);

// Saves `siteTemplate` as «<templates folder>/<name>.json» (the name made
// safe as a site's folder name is); an existing template of that name is
// replaced only when `replace` says so (else Kind::Exists).
std::variant<std::string, SiteWriteError> saveTemplate(const std::string& root, const SiteTemplate& siteTemplate,
                                                       bool replace);

} // namespace velmora
