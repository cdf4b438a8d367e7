// The HEX line list: where inserts land, which are dropped, and the file bytes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/hex_line_list.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

// Builds the list through InsertLine(-1) itself, so the tests that start from it also rely on
// appending, and a fault there shows up in all of them.
HexLineList listOf(const Lines& lines)
{
    HexLineList list;
    for (const std::string& line : lines)
        list.InsertLine(-1, line);
    return list;
}

TEST(HexLineListTest, InsertRules)
{
    struct Case {
        Lines start;
        int index;
        Lines expected;
    };
    // Of the negative indexes only -1 appends; -2 and INT_MIN are dropped like those past the end.
    // For the empty list, 0 is already its size and so appends, while 1 is dropped.
    const Case cases[] = {
        {{"a", "b", "c"}, 0, {"x", "a", "b", "c"}},
        {{"a", "b", "c"}, 1, {"a", "x", "b", "c"}},
        {{"a", "b", "c"}, 2, {"a", "b", "x", "c"}},
        {{"a", "b", "c"}, 3, {"a", "b", "c", "x"}},      // == size appends
        {{"a", "b", "c"}, -1, {"a", "b", "c", "x"}},     // -1 appends
        {{"a", "b", "c"}, 4, {"a", "b", "c"}},           // past the end: dropped
        {{"a", "b", "c"}, 17, {"a", "b", "c"}},
        {{"a", "b", "c"}, -2, {"a", "b", "c"}},
        {{"a", "b", "c"}, INT_MAX, {"a", "b", "c"}},
        {{"a", "b", "c"}, INT_MIN, {"a", "b", "c"}},
        {{}, 0, {"x"}},
        {{}, -1, {"x"}},
        {{}, 1, {}},
    };
    for (const Case& c : cases) {
        // A failed EXPECT does not stop the loop, so the trace tells which case it belongs to.
        SCOPED_TRACE("size " + std::to_string(c.start.size()) + ", index " + std::to_string(c.index));
        HexLineList list = listOf(c.start);
        list.InsertLine(c.index, "x");
        EXPECT_EQ(list.lines(), c.expected);
        EXPECT_EQ(list.size(), c.expected.size());
    }
}

TEST(HexLineListTest, ClearedListTakesNewLinesExactly)
{
    // The removed lines differ widely in length, so leftovers of a long line would show in a
    // shorter one that takes its place.
    HexLineList list = listOf({std::string(200, 'L'), "medium length line of text", "s"});
    list.ClearLines();
    EXPECT_TRUE(list.lines().empty());
    EXPECT_EQ(list.fileBytes(), "");

    // Lines that follow a clear carry nothing of the lines removed.
    list.InsertLine(0, "");
    list.InsertLine(1, "ab");
    // Inserting at 0 pushes the two earlier lines down and makes the size 3; index 5 is then past
    // the end, and -1 appends behind "ab".
    list.InsertLine(0, std::string(300, 'N'));
    list.InsertLine(5, "dropped");
    list.InsertLine(-1, "end");
    EXPECT_EQ(list.lines(), (Lines{std::string(300, 'N'), "", "ab", "end"}));

    // The second clear meets a list that is already empty and must leave it usable.
    list.ClearLines();
    list.ClearLines();
    list.InsertLine(0, "one");
    EXPECT_EQ(list.lines(), Lines{"one"});
}

TEST(HexLineListTest, FileBytesEndEveryLineWithCrLf)
{
    struct Case {
        Lines lines;
        std::string bytes;
    };
    // CR LF ends each line, the last one included, rather than separating lines. C7 E0 is not
    // valid UTF-8, so this case holds only if the bytes of a line go out without any conversion.
    const Case cases[] = {
        {{}, ""},
        {{""}, "\r\n"},
        {{"a"}, "a\r\n"},
        {{"\xC7\xE0", ":00000001FF"}, "\xC7\xE0\r\n:00000001FF\r\n"},
        {{"a", "", "b"}, "a\r\n\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.size());
        EXPECT_EQ(listOf(c.lines).fileBytes(), c.bytes);
    }
}

} // namespace
} // namespace velmora
