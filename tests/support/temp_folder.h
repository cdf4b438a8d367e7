#pragma once

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of the test.

#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "tests/support/utf8_path.h"

namespace velmora::testing {

class TempFolder {
public:
    TempFolder()
    {
        // A random name, made by create_directory, which makes no folder
        // where the name is taken: another run's folder is never reused.
        static std::mt19937 names{std::random_device{}()};
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("velmora-test-" + std::to_string(names()));
            if (std::filesystem::create_directory(candidate))
                path_ = candidate;
        }
        if (path_.empty())
            throw std::runtime_error("cannot create a temporary folder in " + utf8Path(base));
        // Only the owner may enter, as with mkdtemp.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    }
    ~TempFolder()
    {
        std::error_code ec;
        // Folders a test made read-only have to be opened up again first, and
        // read-only files too: Windows does not remove them.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code ignored;
            if (it->is_directory(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            else if (it->symlink_status(ignored).type() == std::filesystem::file_type::regular)
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // `name` is UTF-8, as everywhere in the tests.
    std::filesystem::path operator/(const std::string& name) const { return path_ / pathFromUtf8(name); }

private:
    std::filesystem::path path_;
};

} // namespace velmora::testing
