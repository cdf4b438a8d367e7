// The HEX line list: where inserts land, which are dropped, the file bytes,
// and what it holds after the generator's runs.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "hex/hex_generator.h"
#include "hex/hex_line_list.h"
#include "tests/support/repeat.h"

namespace velmora {
namespace {

using testing::repeat;

using Lines = std::vector<std::string>;

// Every generator run here is given this text, and the list must hold it unchanged at index 0,
// ahead of the records.
constexpr std::string_view kHeader = "Header line";

// Every line the generator gives, whatever its index.
struct LineCollector : HexLineSink {
    Lines lines;
    void ClearLines() override { lines.clear(); }
    // Drops the index and appends, so the end record that HexLineList leaves out for a short text
    // is still kept here.
    void InsertLine(int, std::string_view line) override { lines.emplace_back(line); }
};

HexLineList listOf(const Lines& lines)
{
    HexLineList list;
    // Index -1 appends at any size, so the lines keep the order of the argument and none is
    // dropped.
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
    // An insert lands for -1 and for 0 up to the size, and changes nothing for other indexes. With
    // three lines, 3 still appends and 4 is dropped; with none, 0 appends and 1 is dropped.
    // INT_MAX and INT_MIN catch index arithmetic that would overflow or lose the sign.
    const Case cases[] = {
        {{"a", "b", "c"}, 0, {"x", "a", "b", "c"}},
        {{"a", "b", "c"}, 1, {"a", "x", "b", "c"}},
        {{"a", "b", "c"}, 2, {"a", "b", "x", "c"}},
        {{"a", "b", "c"}, 3, {"a", "b", "c", "x"}},  // == size appends
        {{"a", "b", "c"}, -1, {"a", "b", "c", "x"}}, // -1 appends
        {{"a", "b", "c"}, 4, {"a", "b", "c"}},       // past the end: dropped
        {{"a", "b", "c"}, 17, {"a", "b", "c"}},
        {{"a", "b", "c"}, -2, {"a", "b", "c"}},
        {{"a", "b", "c"}, INT_MAX, {"a", "b", "c"}},
        {{"a", "b", "c"}, INT_MIN, {"a", "b", "c"}},
        {{}, 0, {"x"}},
        {{}, -1, {"x"}},
        {{}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.start.size()) + ", index " + std::to_string(c.index));
        HexLineList list = listOf(c.start);
        list.InsertLine(c.index, "x");
        EXPECT_EQ(list.lines(), c.expected);
        EXPECT_EQ(list.size(), c.expected.size());
    }
}

TEST(HexLineListTest, ClearedListTakesNewLinesExactly)
{
    // Lines of very different lengths, so that text left over from a longer line would show in a
    // shorter one put in its place.
    HexLineList list = listOf({std::string(200, 'L'), "medium length line of text", "s"});
    list.ClearLines();
    EXPECT_TRUE(list.lines().empty());
    EXPECT_EQ(list.fileBytes(), "");

    // Lines that follow a clear carry nothing of the lines removed.
    list.InsertLine(0, "");
    list.InsertLine(1, "ab");
    // Goes in front of the two lines already there, giving the long line, "" and "ab". The size is
    // then 3, so index 5 below is dropped and -1 puts "end" last.
    list.InsertLine(0, std::string(300, 'N'));
    list.InsertLine(5, "dropped");
    list.InsertLine(-1, "end");
    EXPECT_EQ(list.lines(), (Lines{std::string(300, 'N'), "", "ab", "end"}));

    list.ClearLines();
    // Clearing an already empty list must do no harm: index 0 then equals the size and still
    // appends.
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
    // No lines give no bytes, while one empty line gives a bare CR LF. Bytes above 7Fh pass
    // through unchanged.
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

// A text of 240 or fewer characters has at most 15 records, so the end
// record the generator gives at index 17 lies past the list's end: dropped.
TEST(HexLineListTest, ShortTextLeavesTheEndRecordOut)
{
    struct Case {
        std::size_t length;
        std::size_t lines; // in the list: header and ceil(length / 16) records
    };
    // For 17 characters: two records and the header, 3 lines. 240 is the last length that drops
    // the end record: 15 records and the header make 16 lines, one short of index 17.
    const Case cases[] = {{0, 1}, {1, 2}, {16, 2}, {17, 3}, {234, 16}, {240, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const std::string digits = repeat("30", c.length);
        HexLineList list;
        generateHexLines(digits, 15, kHeader, list);
        LineCollector given;
        generateHexLines(digits, 15, kHeader, given);
        // Shows that the generator did give the end record, so its absence from the list below is
        // the list's doing.
        ASSERT_EQ(given.lines.back(), ":00000001FF");
        ASSERT_EQ(list.size(), c.lines);
        EXPECT_EQ(list.lines()[0], kHeader);
        EXPECT_EQ(list.lines(), Lines(given.lines.begin(), given.lines.end() - 1));
    }
}

TEST(HexLineListTest, GeneratorRunsReplaceEverythingAndRepeatExactly)
{
    // 2816 bytes as digits against 100 for the second text, so the short run must leave nothing of
    // the long one behind.
    const std::string first = repeat("3739313630303030303030", 256);
    const std::string second = repeat("30", 100);
    HexLineList list;
    generateHexLines(first, 15, kHeader, list);
    const std::vector<std::string> once = list.lines();
    generateHexLines(first, 15, kHeader, list);
    EXPECT_EQ(list.lines(), once);

    generateHexLines(second, 15, kHeader, list);
    HexLineList fresh;
    generateHexLines(second, 15, kHeader, fresh);
    EXPECT_EQ(list.lines(), fresh.lines());

    generateHexLines(first, 15, kHeader, list);
    EXPECT_EQ(list.lines(), once);
}

} // namespace
} // namespace velmora
