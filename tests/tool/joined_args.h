#pragma once

// A command line shown in a test's trace, each argument in brackets so that
// empty and spaced arguments stay visible.

#include <string>
#include <vector>

namespace velmora::testing {

inline std::string joined(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& arg : args)
        text += "[" + arg + "] ";
    return text;
}

} // namespace velmora::testing
