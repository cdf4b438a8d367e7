// The ToUnicode CMap the sheet's fonts get: every two-byte code of the
// Basic Multilingual Plane stands for its own character, in ranges a
// reader accepts.

#include <string>

#include <gtest/gtest.h>

#include "sheet/unicode_cmap.h"

namespace velmora {
namespace {

TEST(UnicodeCMap, MapsEachCodeToItsOwnCharacter)
{
    const std::string cmap = identityToUnicodeCMap();
    EXPECT_NE(cmap.find("/CMapType 2 def\n"), std::string::npos) << cmap;
    EXPECT_NE(cmap.find("1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"), std::string::npos) << cmap;
    EXPECT_EQ(cmap.find("cidrange"), std::string::npos) << "a ToUnicode CMap maps to characters, not CIDs";
    // One range a first byte, each onto itself; none for the surrogates.
    for (const char* range : {"<0000> <00FF> <0000>\n", "<0400> <04FF> <0400>\n", "<2000> <20FF> <2000>\n",
                              "<D700> <D7FF> <D700>\n", "<E000> <E0FF> <E000>\n", "<FF00> <FFFF> <FF00>\n"})
        EXPECT_NE(cmap.find(range), std::string::npos) << range;
    EXPECT_EQ(cmap.find("<D800>"), std::string::npos);
    EXPECT_EQ(cmap.find("<DF00>"), std::string::npos);
    // At most 100 ranges a block: 248 in three.
    EXPECT_NE(cmap.find("100 beginbfrange\n"), std::string::npos);
    EXPECT_NE(cmap.find("48 beginbfrange\n"), std::string::npos);
    std::size_t blocks = 0;
    std::size_t ranges = 0;
    for (std::size_t at = 0; (at = cmap.find("beginbfrange", at)) != std::string::npos; ++at)
        ++blocks;
    for (std::size_t at = 0; (at = cmap.find("> <", at)) != std::string::npos; ++at)
        ++ranges;
    EXPECT_EQ(blocks, 3u);
    EXPECT_EQ(ranges, 1u + 2u * 248u); // the code space, and each range's two gaps
}

} // namespace
} // namespace velmora
