// The HEX output generator: line order and indices, record layout, and what
// short, long or odd image digits produce.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hex/hex_generator.h"
#include "tests/support/repeat.h"

namespace velmora {
namespace {

using testing::repeat;

constexpr std::string_view kHeader = "Header line";

// Every call the generator makes, in order.
struct RecordingSink : HexLineSink {
    struct Insert {
        int index;
        std::string line;
    };
    int clears = 0;
    std::vector<Insert> inserts;
    std::vector<std::string> calls; // "clear" or "insert"

    void ClearLines() override
    {
        ++clears;
        calls.push_back("clear");
    }
    void InsertLine(int index, std::string_view line) override
    {
        inserts.push_back({index, std::string(line)});
        calls.push_back("insert");
    }

    // The inserted lines in order: for a full run, indices 0 to 17 in turn,
    // the same as the list a full run fills.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> all;
        for (const Insert& insert : inserts)
            all.push_back(insert.line);
        return all;
    }
};

// A straightforward model of one record, written from the record rules:
// characters 16i+1..16i+16 of the digits, each pair followed by "00", and
// the checksum over characters 2..41 read pair by pair, leniently.
int referenceDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string referenceRecord(const std::string& digits, int i)
{
    static const char* const kAddress[16] = {"200", "210", "220", "230", "240", "250", "260", "270",
                                             "280", "290", "2A0", "2B0", "2C0", "2D0", "2E0", "2F0"};
    const std::string chunk = digits.size() > 16u * i ? digits.substr(16u * i, 16) : "";
    std::string text = std::string(":104") + kAddress[i] + "00";
    for (std::size_t k = 0; k < 8; ++k) {
        if (2 * k < chunk.size())
            text += chunk.substr(2 * k, 2);
        text += "00";
    }
    int sum = 0;
    for (std::size_t position = 2; position <= 40; position += 2) { // 1-based
        int value = 0;
        for (std::size_t p = position; p <= position + 1 && p <= text.size(); ++p) {
            int d = referenceDigit(text[p - 1]);
            if (d < 0)
                break;
            value = value * 16 + d;
        }
        sum += value;
    }
    const char* hex = "0123456789ABCDEF";
    const int checksum = (256 - sum % 256) % 256;
    return text + hex[checksum >> 4] + hex[checksum & 15];
}

TEST(HexGeneratorTest, WorkedRecordZero)
{
    RecordingSink sink;
    generateHexLines("1414141414141414", 0, kHeader, sink);
    ASSERT_EQ(sink.inserts.size(), 3u);
    EXPECT_EQ(sink.inserts[1].index, 1);
    EXPECT_EQ(sink.inserts[1].line, ":10420000140014001400140014001400140014000E");
    std::string text;
    appendRecordText(text, "1414141414141414", 0);
    EXPECT_EQ(text, ":1042000014001400140014001400140014001400");
}

TEST(HexGeneratorTest, FullRunClearsThenInsertsEighteenLinesInOrder)
{
    const std::string digits = repeat("0123456789ABCDEF", 256);
    RecordingSink sink;
    generateHexLines(digits, 15, kHeader, sink);

    ASSERT_EQ(sink.calls.size(), 19u);
    EXPECT_EQ(sink.calls.front(), "clear");
    EXPECT_EQ(sink.clears, 1);
    ASSERT_EQ(sink.inserts.size(), 18u);
    EXPECT_EQ(sink.inserts[0].index, 0);
    EXPECT_EQ(sink.inserts[0].line, kHeader);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(sink.inserts[i + 1].index, i + 1);
        EXPECT_EQ(sink.inserts[i + 1].line, referenceRecord(digits, i));
        EXPECT_EQ(sink.inserts[i + 1].line.size(), 43u);
    }
    EXPECT_EQ(sink.inserts[17].index, 17);
    EXPECT_EQ(sink.inserts[17].line, ":00000001FF");
}

TEST(HexGeneratorTest, AddressesRunFrom4200To42F0)
{
    RecordingSink sink;
    generateHexLines(std::string(256, '0'), 15, kHeader, sink);
    ASSERT_EQ(sink.inserts.size(), 18u);
    const char* hex = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sink.inserts[i + 1].line.substr(0, 9), std::string(":1042") + hex[i] + "000");
    }
}

// Records for every kind of text the window can hand over and a few it
// cannot: whatever the characters, each record follows the rules.
TEST(HexGeneratorTest, EveryRecordFollowsTheRecordRules)
{
    struct Case {
        const char* name;
        std::string digits;
    };
    const Case cases[] = {
        {"hex digits", repeat("3739313630303030303030", 256)},
        {"lower case digits", repeat("aebfcd0123456789", 256)},
        {"mixed case", repeat("aEbF", 256)},
        {"plus sign shifts the pairs", repeat("+37393136303030303030", 256)},
        {"letter and space-free text", repeat("37a3", 256)},
        {"Windows-1251 letters", repeat("\xC7\xE0"
                                        "12",
                                        256)},
        {"non-hex letters", repeat("GZ1G", 256)},
        {"all F", std::string(256, 'F')},
        {"short, odd", repeat("12345", 199)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        generateHexLines(c.digits, 15, kHeader, sink);
        const int records = static_cast<int>((c.digits.size() + 15) / 16);
        ASSERT_EQ(sink.inserts.size(), static_cast<std::size_t>(std::min(records, 16) + 2));
        for (int i = 0; i < std::min(records, 16); ++i) {
            SCOPED_TRACE("record " + std::to_string(i));
            EXPECT_EQ(sink.inserts[i + 1].line, referenceRecord(c.digits, i));
        }
    }
}

TEST(HexGeneratorTest, LowerCaseDigitsStayLowerCase)
{
    RecordingSink sink;
    generateHexLines("ae" + std::string(14, '0'), 0, kHeader, sink);
    ASSERT_GE(sink.inserts.size(), 2u);
    EXPECT_EQ(sink.inserts[1].line, ":10420000ae00" + std::string(7 * 4, '0') + "00");
}

TEST(HexGeneratorTest, ShortLastRecordKeepsItsLayout)
{
    for (std::size_t length = 241; length <= 255; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const std::string digits = repeat("3739313630303030303030", length);
        RecordingSink sink;
        generateHexLines(digits, 15, kHeader, sink);
        const std::vector<std::string> lines = sink.lines();
        ASSERT_EQ(lines.size(), 18u);
        const std::string& last = lines[16];
        EXPECT_EQ(last.substr(0, 9), ":1042F000") << "byte count still 10";
        const std::size_t present = length - 240;
        EXPECT_EQ(last.size(), 9 + present + 8 * 2 + 2);
        // Walk the eight data groups: characters that exist, then "00".
        std::size_t at = 9;
        for (std::size_t k = 0; k < 8; ++k) {
            const std::size_t have = present > 2 * k ? std::min<std::size_t>(2, present - 2 * k) : 0;
            if (have > 0) {
                EXPECT_EQ(last.substr(at, have), digits.substr(240 + 2 * k, have));
            }
            at += have;
            EXPECT_EQ(last.substr(at, 2), "00") << "group " << k;
            at += 2;
        }
        EXPECT_EQ(last, referenceRecord(digits, 15));
        EXPECT_EQ(lines[17], ":00000001FF");
    }
}

TEST(HexGeneratorTest, EightDigitPhoneGivesFiveFilledGroupsInTheLastRecord)
{
    // 250 characters, as when one phone field has eight digits: record 15
    // holds the last four characters and the "000000" of the padding.
    const std::string digits = std::string(240, '0') + "3030" + "000000";
    RecordingSink sink;
    generateHexLines(digits, 15, kHeader, sink);
    const std::vector<std::string> lines = sink.lines();
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[16],
              std::string(":1042F000") + "3000" + "3000" + "0000" + "0000" + "0000" + "00" + "00" + "00" + "5E");
}

TEST(HexGeneratorTest, OddChunkLeavesALoneCharacterThenZeros)
{
    RecordingSink sink;
    generateHexLines("ABC", 15, kHeader, sink);
    ASSERT_EQ(sink.inserts.size(), 3u);
    // The lone 'C' and the "00" after it shift the checksum's pairs: C0h is summed.
    EXPECT_EQ(sink.inserts[1].line, ":10420000AB00C00" + std::string(6 * 2, '0') + "43");
    EXPECT_EQ(sink.inserts[2].index, 17);
}

// The list the window fills drops the end record of such a text (index 17
// past its end): see the app's HexLineList tests.
TEST(HexGeneratorTest, TextOf240OrFewerCharactersGivesOneRecordPerSixteen)
{
    struct Case {
        std::size_t length;
        std::size_t records; // ceil(length / 16)
    };
    const Case cases[] = {{0, 0}, {1, 1}, {16, 1}, {17, 2}, {234, 15}, {240, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const std::string digits = repeat("30", c.length);
        RecordingSink sink;
        generateHexLines(digits, 15, kHeader, sink);
        ASSERT_EQ(sink.inserts.size(), c.records + 2);
        EXPECT_EQ(sink.inserts[0].line, kHeader);
        for (std::size_t i = 1; i <= c.records; ++i) {
            EXPECT_EQ(sink.inserts[i].index, static_cast<int>(i));
            EXPECT_EQ(sink.inserts[i].line, referenceRecord(digits, static_cast<int>(i) - 1));
        }
        // The generator still tries the end record, at index 17.
        EXPECT_EQ(sink.inserts.back().index, 17);
        EXPECT_EQ(sink.inserts.back().line, ":00000001FF");
    }
}

TEST(HexGeneratorTest, CharactersAfterThe256thReachNoRecord)
{
    const std::string digits = repeat("0123456789", 256);
    RecordingSink exact;
    generateHexLines(digits, 15, kHeader, exact);
    RecordingSink longer;
    generateHexLines(digits + "FFFFFFFFFFFFFFFFFF", 15, kHeader, longer);
    EXPECT_EQ(longer.lines(), exact.lines());
}

} // namespace
} // namespace velmora
