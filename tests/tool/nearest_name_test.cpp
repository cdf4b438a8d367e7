// The name a mistyped command or option most likely meant.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tool/nearest_name.h"

namespace {

using velmora::tool::editDistance;
using velmora::tool::nearestName;

TEST(NearestName, CountsLettersAddedLeftOutChangedAndSwapped)
{
    struct Case {
        const char* a;
        const char* b;
        std::size_t edits;
    };
    const Case cases[] = {
        {"", "", 0},
        {"patch", "patch", 0},
        {"", "diff", 4},
        {"diff", "", 4},
        {"pach", "patch", 1},
        {"shwo", "show", 1},
        {"exprot", "export", 1},
        {"--Delay", "--delay", 1},
        {"imgae", "image", 1},
        {"kitten", "sitting", 3},
        {"ca", "abc", 3}, // a swap is not edited again
        {"--jason", "--json", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(editDistance(c.a, c.b), c.edits);
        EXPECT_EQ(editDistance(c.b, c.a), c.edits);
    }
}

TEST(NearestName, NamesOnlyANearOneAndTheFirstOfATie)
{
    const std::vector<std::string> commands{"export", "image", "show", "patch", "sheet", "diff"};
    const std::vector<std::string> options{"--help",  "--from", "--delay", "--alarm-recipients", "--power-recipients",
                                           "--output"};
    struct Case {
        const char* typed;
        const std::vector<std::string>* names;
        std::optional<std::string> nearest;
    };
    const Case cases[] = {
        {"pach", &commands, "patch"},
        {"shw", &commands, "show"}, // three letters: one edit
        {"sheat", &commands, "sheet"},
        {"shet", &commands, "sheet"},    // one edit from sheet, two from show
        {"sh", &commands, std::nullopt}, // two letters are too few to guess from
        {"frob", &commands, std::nullopt},
        {"exporter", &commands, "export"}, // six letters and more: two edits
        {"imagexyz", &commands, std::nullopt},
        {"--dely", &options, "--delay"}, // the dashes are not letters
        {"--alarm-recipient", &options, "--alarm-recipients"},
        {"--power-recipents", &options, "--power-recipients"},
        {"--ouptut", &options, "--output"},
        {"--out", &options, std::nullopt},
        {"-x", &options, std::nullopt},
        {"--", &options, std::nullopt},
        {"", &options, std::nullopt},
        {"--from", &options, "--from"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(nearestName(c.typed, *c.names), c.nearest);
    }
    // Of two names as near, the first.
    EXPECT_EQ(nearestName("cat", {"bat", "car"}), "bat");
    EXPECT_EQ(nearestName("cat", {"car", "bat"}), "car");
}

} // namespace
