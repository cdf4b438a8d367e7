#pragma once

// Whether a name such as /dev/stdout leads into this process's descriptor
// folder (/proc/self/fd), as udev and the container runtimes make it. On a
// machine where /dev/stdout became a plain file (a program wrote to it when
// it was missing), that name is a file like any other there. POSIX only.

#include <filesystem>
#include <system_error>

namespace velmora::testing {

// `path` is in this process's descriptor folder. A descriptor itself leads
// on to the open file; its folder is what tells a descriptor.
inline bool inOwnDescriptorFolder(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::canonical(path.parent_path(), error);
    if (error)
        return false;
    const std::filesystem::path own = std::filesystem::canonical("/proc/self/fd", error);
    return !error && folder == own;
}

// `name` (/dev/stdout, /dev/fd/1) is a descriptor of this process, itself or
// through one symbolic link.
inline bool leadsToOwnDescriptor(const std::filesystem::path& name)
{
    namespace fs = std::filesystem;
    if (inOwnDescriptorFolder(name))
        return true;
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(name, error)))
        return false;
    const fs::path target = fs::read_symlink(name, error);
    return !error && inOwnDescriptorFolder(target.is_absolute() ? target : name.parent_path() / target);
}

} // namespace velmora::testing
