#include "sites/sites_root.h"

#include <filesystem>
#include <system_error>
#include <variant>

#include "files/atomic_file.h"
#include "files/user_folders.h"
#include "files/utf8_path.h"
#include "files/whole_file.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::string rootFilePath()
{
    const std::string settings = settingsFolder();
    if (settings.empty())
        return {};
    return utf8Of(pathFromUtf8(settings) / "Velmora" / kSitesRootFile);
}

} // namespace

std::string defaultSitesRoot()
{
    const std::string documents = documentsFolder();
    return utf8Of(pathFromUtf8(documents.empty() ? std::string(".") : documents) / "Velmora" / pathFromUtf8("Объекты"));
}

std::string sitesRoot()
{
    const std::string path = rootFilePath();
    if (path.empty())
        return defaultSitesRoot();
    std::error_code error;
    if (!fs::exists(pathFromUtf8(path), error))
        return defaultSitesRoot();
    auto read = readWholeFile(path, 64 * 1024);
    if (!std::holds_alternative<std::string>(read))
        return defaultSitesRoot();
    std::string root = std::get<std::string>(read);
    while (!root.empty() && (root.back() == '\n' || root.back() == '\r'))
        root.pop_back();
    return root.empty() || root.find('\n') != std::string::npos ? defaultSitesRoot() : root;
}

std::optional<FileError> rememberSitesRoot(const std::string& root)
{
    const std::string path = rootFilePath();
    if (path.empty())
        return FileError{.action = FileAction::Create, .path = kSitesRootFile, .problem = Problem::Unspecified};
    std::error_code error;
    fs::create_directories(pathFromUtf8(path).parent_path(), error);
    if (error)
        return systemFileError(FileAction::Create, utf8Of(pathFromUtf8(path).parent_path()), error.value());
    return writeFileAtomically(path, root + "\n");
}

std::string templatesFolder(const std::string& root)
{
    return utf8Of(pathFromUtf8(root) / pathFromUtf8("Шаблоны"));
}

} // namespace velmora
