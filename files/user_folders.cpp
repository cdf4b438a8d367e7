#include "files/user_folders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

#ifdef _WIN32
#include "files/windows_api.h"
#include "files/windows_system.h"
#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace velmora {

namespace {

#ifdef _WIN32
std::string knownFolder(const KNOWNFOLDERID& id)
{
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = utf8FromWide(path);
    ::CoTaskMemFree(path);
    return folder;
}
#else
std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string();
}

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// XDG_DOCUMENTS_DIR="$HOME/Документы" in user-dirs.dirs, as the desktop
// (and Qt) read it: a quoted path, absolute or starting with $HOME/.
std::string documentsFromUserDirs(const std::string& home)
{
    std::string config = variable("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/')
        config = home + "/.config";
    std::ifstream dirs(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
        if (line.rfind(kKey, 0) != 0)
            continue;
        const std::size_t end = line.find('"', kKey.size());
        if (end == std::string::npos)
            return {};
        std::string value = line.substr(kKey.size(), end - kKey.size());
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        return value.front() == '/' ? withoutTrailingSlash(value) : std::string();
    }
    return {};
}
#endif

} // namespace

std::string documentsFolder()
{
#ifdef _WIN32
    return knownFolder(FOLDERID_Documents);
#else
    const std::string home = variable("HOME");
    if (home.empty())
        return {};
    const std::string documents = documentsFromUserDirs(home);
    // Like Qt: the desktop's setting; without one, ~/Documents.
    return documents.empty() ? withoutTrailingSlash(home) + "/Documents" : documents;
#endif
}

std::string settingsFolder()
{
#ifdef _WIN32
    return knownFolder(FOLDERID_RoamingAppData);
#else
    const std::string config = variable("XDG_CONFIG_HOME");
    if (!config.empty() && config.front() == '/')
        return withoutTrailingSlash(config);
    const std::string home = variable("HOME");
    return home.empty() ? std::string() : withoutTrailingSlash(home) + "/.config";
#endif
}

} // namespace velmora
