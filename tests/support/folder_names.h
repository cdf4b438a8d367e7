#pragma once

// The names in a folder, sorted, as UTF-8: what a test expects a command
// to have left behind.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/utf8_path.h"

namespace velmora::testing {

inline std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(utf8Path(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace velmora::testing
