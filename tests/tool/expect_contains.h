#pragma once

// A message checked for the fragments it must hold.

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velmora::testing {

inline void expectContainsAll(const std::string& text, const std::vector<std::string>& fragments)
{
    for (const std::string& fragment : fragments)
        EXPECT_NE(text.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in: " << text;
}

} // namespace velmora::testing
