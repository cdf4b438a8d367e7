#pragma once

// POSIX: a folder whose files have paths longer than the system takes in
// one call (PATH_MAX), while the folder's own path is shorter; removed
// through descriptors, since std::filesystem refuses such paths.

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::testing {

class LongFolder {
public:
    // Folders of 200 bytes' names under `base`, until a name of 50 to 250
    // bytes in the deepest makes a path of PATH_MAX bytes.
    explicit LongFolder(const std::string& base) : path_(base)
    {
        const std::string part(200, 'd');
        int at = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        while (at >= 0 && path_.size() + 201 < PATH_MAX - 50) {
            chain_.push_back(at);
            if (::mkdirat(at, part.c_str(), 0700) != 0)
                throw std::runtime_error("cannot make a folder in a long path");
            at = ::openat(at, part.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            path_ += "/" + part;
        }
        if (at < 0)
            throw std::runtime_error("cannot open a folder in a long path");
        chain_.push_back(at);
    }
    ~LongFolder()
    {
        // The deepest folder's files, then each folder from its parent.
        if (DIR* folder = ::fdopendir(::dup(chain_.back()))) {
            std::vector<std::string> names;
            while (const dirent* entry = ::readdir(folder))
                if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                    names.push_back(entry->d_name);
            ::closedir(folder);
            for (const std::string& name : names)
                ::unlinkat(chain_.back(), name.c_str(), 0);
        }
        const std::string part(200, 'd');
        for (std::size_t i = chain_.size() - 1; i > 0; --i) {
            ::close(chain_[i]);
            ::unlinkat(chain_[i - 1], part.c_str(), AT_REMOVEDIR);
        }
        ::close(chain_.front());
    }
    LongFolder(const LongFolder&) = delete;
    LongFolder& operator=(const LongFolder&) = delete;

    // The deepest folder's path, shorter than PATH_MAX.
    const std::string& path() const { return path_; }
    // A name in it whose whole path has PATH_MAX bytes, one more than a path
    // the system takes: "nnn...n" ending in `suffix`.
    std::string longName(const std::string& suffix) const
    {
        return std::string(PATH_MAX - path_.size() - 1 - suffix.size(), 'n') + suffix;
    }
    // The deepest folder, open.
    int fd() const { return chain_.back(); }

private:
    std::string path_;
    std::vector<int> chain_;
};

} // namespace velmora::testing
