// The HEX output generator: line order and indices, record layout, and what
// short, long or odd image digits produce. Every expected record is written
// out in full, its checksum worked out by hand from the record rules:
// characters 16i+1..16i+16 of the digits, each pair followed by "00", and
// the checksum over the twenty pairs after the colon, each read leniently
// (a pair that starts with no hex digit counts 0, one whose second character
// is none counts its first digit alone).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hex/hex_generator.h"
#include "tests/support/repeat.h"

namespace velmora {
namespace {

using testing::repeat;

// The generator treats the header as opaque text: it goes in at index 0 as given and has no colon
// or checksum. It is a string_view, so the helpers below must build a std::string from it
// explicitly before storing or comparing it.
constexpr std::string_view kHeader = "Header line";
// The Intel HEX end-of-file record: byte count 00, address 0000, type 01. Its bytes sum to 01h, so
// the checksum is 100h - 01h = FFh. The text does not depend on the digits; only the index it is
// inserted at changes, with the last record asked for.
const std::string kEnd = ":00000001FF";

using Inserted = std::pair<int, std::string>; // list index, line

// Every call the generator makes, in order.
struct RecordingSink : HexLineSink {
    // Kept apart from `calls` so that a test can tell one clear from several. A first call of
    // "clear" together with a count of 1 proves that nothing was cleared after the first insert.
    int clears = 0;
    // Index and text are stored together because a right line at a wrong index must fail too.
    // Entries are in call order and are not sorted by index.
    std::vector<Inserted> inserts;
    // Grows by one entry for each sink call, so its size is `clears` plus the size of `inserts`.
    // It is the one member that shows how clears and inserts were interleaved.
    std::vector<std::string> calls; // "clear" or "insert"

    void ClearLines() override
    {
        // Clearing is only noted; earlier inserts stay recorded. A line inserted before a late
        // clear therefore still shows up in `inserts`, and a sink used for two runs would hold the
        // lines of both, so the tests take a fresh one for each run.
        ++clears;
        calls.push_back("clear");
    }
    void InsertLine(int index, std::string_view line) override
    {
        // The line arrives as a view, which may point into a buffer that changes after the call.
        // Copying it into a std::string keeps the recorded text valid for the comparisons made
        // once the generator has returned.
        inserts.push_back({index, std::string(line)});
        calls.push_back("insert");
    }

    // The inserted lines in order: for a full run, indices 0 to 17 in turn,
    // the same as the list a full run fills.
    std::vector<std::string> lines() const
    {
        // The indices are dropped here, so position equals index only when no index was skipped.
        // After a run over empty digits the end record is at position 1 of this list, although it
        // was inserted at index 17. Tests on short texts compare `inserts` instead.
        std::vector<std::string> all;
        for (const Inserted& insert : inserts)
            all.push_back(insert.second);
        return all;
    }
};

// The header, `records` at indices 1, 2, ... and the end record at `endIndex`.
std::vector<Inserted> run(const std::vector<std::string>& records, int endIndex = 17)
{
    // The header is expected first, and its index is 0 whatever the records are.
    std::vector<Inserted> inserts{{0, std::string(kHeader)}};
    for (std::size_t i = 0; i < records.size(); ++i)
        inserts.push_back({static_cast<int>(i) + 1, records[i]});
    // The end index is a parameter of its own because it does not follow from the number of
    // records. It is the last record asked for plus 2: record 0 gives 2, record 15 gives 17. With
    // 15 as the last record and one record of text, the expected indices are 0, 1 and 17.
    inserts.push_back({endIndex, kEnd});
    return inserts;
}

// The first `count` records of a table.
std::vector<std::string> first(const std::vector<std::string>& records, std::size_t count)
{
    // `count` must not exceed the table's size, since nothing here checks it and the range would
    // run past the end. The braces select the vector's range constructor, because iterators do not
    // convert to strings. The result is a copy, so callers may append to it without touching the
    // shared table.
    return {records.begin(), records.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Sixteen records of "00" bytes, addresses 4200h to 42F0h: only the address
// moves the checksum, 10h less for each record.
const std::vector<std::string> kZeroRecords = {
    ":1042000000000000000000000000000000000000AE", ":10421000000000000000000000000000000000009E",
    ":10422000000000000000000000000000000000008E", ":10423000000000000000000000000000000000007E",
    ":10424000000000000000000000000000000000006E", ":10425000000000000000000000000000000000005E",
    ":10426000000000000000000000000000000000004E", ":10427000000000000000000000000000000000003E",
    ":10428000000000000000000000000000000000002E", ":10429000000000000000000000000000000000001E",
    ":1042A000000000000000000000000000000000000E", ":1042B00000000000000000000000000000000000FE",
    ":1042C00000000000000000000000000000000000EE", ":1042D00000000000000000000000000000000000DE",
    ":1042E00000000000000000000000000000000000CE", ":1042F00000000000000000000000000000000000BE",
};

// Sixteen records of 30h bytes ("30" digits).
const std::vector<std::string> kThirtyRecords = {
    ":10420000300030003000300030003000300030002E", ":10421000300030003000300030003000300030001E",
    ":10422000300030003000300030003000300030000E", ":1042300030003000300030003000300030003000FE",
    ":1042400030003000300030003000300030003000EE", ":1042500030003000300030003000300030003000DE",
    ":1042600030003000300030003000300030003000CE", ":1042700030003000300030003000300030003000BE",
    ":1042800030003000300030003000300030003000AE", ":10429000300030003000300030003000300030009E",
    ":1042A000300030003000300030003000300030008E", ":1042B000300030003000300030003000300030007E",
    ":1042C000300030003000300030003000300030006E", ":1042D000300030003000300030003000300030005E",
    ":1042E000300030003000300030003000300030004E", ":1042F000300030003000300030003000300030003E",
};

// "0123456789ABCDEF" in every record: bytes 01 23 45 67 89 AB CD EF, which
// sum to 3C0h.
const std::vector<std::string> kFullRunRecords = {
    ":1042000001002300450067008900AB00CD00EF00EE", ":1042100001002300450067008900AB00CD00EF00DE",
    ":1042200001002300450067008900AB00CD00EF00CE", ":1042300001002300450067008900AB00CD00EF00BE",
    ":1042400001002300450067008900AB00CD00EF00AE", ":1042500001002300450067008900AB00CD00EF009E",
    ":1042600001002300450067008900AB00CD00EF008E", ":1042700001002300450067008900AB00CD00EF007E",
    ":1042800001002300450067008900AB00CD00EF006E", ":1042900001002300450067008900AB00CD00EF005E",
    ":1042A00001002300450067008900AB00CD00EF004E", ":1042B00001002300450067008900AB00CD00EF003E",
    ":1042C00001002300450067008900AB00CD00EF002E", ":1042D00001002300450067008900AB00CD00EF001E",
    ":1042E00001002300450067008900AB00CD00EF000E", ":1042F00001002300450067008900AB00CD00EF00FE",
};

TEST(HexGeneratorTest, RecordTextLeavesTheChecksumOff)
{
    // The function appends to the string it is given, so starting from an empty one makes the
    // comparison cover exactly what it wrote. Record number 0 gives address 4200h. The text ends
    // after 41 characters: the colon and twenty pairs, which is what the checksum is then taken
    // over.
    std::string text;
    appendRecordText(text, "1414141414141414", 0);
    EXPECT_EQ(text, ":1042000014001400140014001400140014001400");
}

// Runs worked by hand, each with every line it inserts and where.
TEST(HexGeneratorTest, WorkedRuns)
{
    struct Case {
        const char* name;
        // The image digits as one run of text, cut into chunks of 16 characters, one chunk a
        // record. The length need not be a multiple of 16, nor even.
        std::string digits;
        // Number of the last record to produce, counted from 0 and included: 0 asks for one
        // record, 15 for sixteen. It also fixes the end record's index, even where the digits run
        // out earlier.
        int lastRecord;
        std::vector<Inserted> inserts;
    };
    // The first checksum traced: 10h + 42h + eight times 14h is F2h, and 100h - F2h is 0Eh. In the
    // odd chunk, "AB" and "C" each get their "00", giving AB00C00, which is read back in pairs as
    // AB, 00, C0. So 10h + 42h + ABh + C0h is 1BDh, and its low byte BDh gives 43h.
    const Case cases[] = {
        {"record zero", "1414141414141414", 0, run({":10420000140014001400140014001400140014000E"}, 2)},
        // Lower-case digits stay lower case; AEh + 42h + 10h is 100h: checksum 00.
        {"lower case digits", "ae" + std::string(14, '0'), 0, run({":10420000ae00000000000000000000000000000000"}, 2)},
        // 250 characters, as when one phone field has eight digits: record 15
        // holds the last four characters and the "000000" of the padding.
        {"eight-digit phone", std::string(240, '0') + "3030" + "000000", 15, run([] {
             // The first 240 characters are zeros and fill records 0 to 14 completely, so the
             // table's first fifteen entries serve unchanged. Only record 15 has to be spelled
             // out.
             std::vector<std::string> records = first(kZeroRecords, 15);
             // Ten characters are left, which make five pairs, each followed by "00". The last
             // three of the eight groups have no characters and add just their "00", so the record
             // is six characters shorter than a full one. The sum 10h + 42h + F0h + 30h + 30h is
             // 1A2h, and 100h - A2h is 5Eh.
             records.push_back(std::string(":1042F000") + "3000" + "3000" + "0000" + "0000" + "0000" + "00" + "00" +
                               "00" + "5E");
             return records;
         }())},
        // The lone 'C' and the "00" after it shift the checksum's pairs: C0h is summed.
        {"odd chunk", "ABC", 15, run({":10420000AB00C00" + std::string(6 * 2, '0') + "43"})},
        {"addresses run from 4200h to 42F0h", std::string(256, '0'), 15, run(kZeroRecords)},
    };
    for (const Case& c : cases) {
        // Adds the case name to any failure below, since the loop would otherwise report the same
        // source line for every case.
        SCOPED_TRACE(c.name);
        // Built inside the loop so that each case starts with empty counters. The sink never
        // forgets inserts by itself.
        RecordingSink sink;
        generateHexLines(c.digits, c.lastRecord, kHeader, sink);
        EXPECT_EQ(sink.clears, 1);
        // Guards front() on the next line, which is undefined on an empty vector. An ASSERT leaves
        // the whole test function when it fails, so the cases after the failing one are not run.
        ASSERT_FALSE(sink.calls.empty());
        EXPECT_EQ(sink.calls.front(), "clear");
        // Compares the number of inserts, their order, their indices and their full text at once.
        // An extra or missing line fails here as well as a wrong one.
        EXPECT_EQ(sink.inserts, c.inserts);
    }
}

TEST(HexGeneratorTest, FullRunClearsThenInsertsEighteenLinesInOrder)
{
    // The pattern is 16 characters long, exactly one record's share, so all sixteen records carry
    // the same data. From one to the next only the address grows by 10h and the checksum falls by
    // 10h, wrapping at 4230h to BEh and so on down to FEh at 42F0h.
    const std::string digits = repeat("0123456789ABCDEF", 256);
    RecordingSink sink;
    generateHexLines(digits, 15, kHeader, sink);

    // One clear and eighteen inserts: the header, sixteen records and the end record. Together
    // with the insert count below, this leaves room for no other call.
    ASSERT_EQ(sink.calls.size(), 19u);
    EXPECT_EQ(sink.calls.front(), "clear");
    EXPECT_EQ(sink.clears, 1);
    // Has to be an ASSERT, because the loop and the last check index up to inserts[17] and would
    // read past the end of a shorter vector.
    ASSERT_EQ(sink.inserts.size(), 18u);
    EXPECT_EQ(sink.inserts[0], Inserted(0, std::string(kHeader)));
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        // Record i stands at list index i + 1, since the header takes index 0.
        EXPECT_EQ(sink.inserts[i + 1], Inserted(i + 1, kFullRunRecords[i]));
    }
    EXPECT_EQ(sink.inserts[17], Inserted(17, kEnd));
}

// Records for every kind of text the window can hand over and a few it
// cannot: whatever the characters, each record follows the rules.
TEST(HexGeneratorTest, EveryRecordFollowsTheRecordRules)
{
    struct Case {
        const char* name;
        // Raw characters, not checked to be hex digits: signs, Windows-1251 bytes and letters such
        // as G are passed through to the record as they are. Only the checksum interprets them.
        std::string digits;
        // Records only, in order from 4200h; the header and end record are added by run(). The
        // Windows-1251 literals are split after \xE0 because a hex escape takes in every hex digit
        // that follows: written together with "12" it would become one escape, \xE012, instead of
        // a byte and two digits.
        std::vector<std::string> records;
    };
    // Two traces. "+3" starts with no digit and counts 0, so the first record of the plus sign
    // case sums 73h, 93h, 13h, 63h and three times 03h with 52h to 1D7h, giving 29h. That pattern
    // has 21 characters, so the sign moves between the first and second place of a pair. The short
    // text has 199 characters: twelve full records and seven characters, "3451234", whose lone '4'
    // is summed as 40h with the zero after it: 1FAh in all, so 06h.
    const Case cases[] = {
        {"hex digits",
         repeat("3739313630303030303030", 256),
         {
             ":104200003700390031003600300030003000300017",
             ":104210003000300030003700390031003600300007",
             ":1042200030003000300030003000300037003900FE",
             ":1042300031003600300030003000300030003000F7",
             ":1042400030003700390031003600300030003000D7",
             ":1042500030003000300030003700390031003600C7",
             ":1042600030003000300030003000300030003700C7",
             ":1042700039003100360030003000300030003000AE",
             ":104280003000300037003900310036003000300097",
             ":10429000300030003000300030003700390031008D",
             ":1042A0003600300030003000300030003000300088",
             ":1042B0003700390031003600300030003000300067",
             ":1042C0003000300030003700390031003600300057",
             ":1042D000300030003000300030003000370039004E",
             ":1042E0003100360030003000300030003000300047",
             ":1042F0003000370039003100360030003000300027",
         }},
        {"lower case digits",
         repeat("aebfcd0123456789", 256),
         {
             ":10420000ae00bf00cd00010023004500670089001B",
             ":10421000ae00bf00cd00010023004500670089000B",
             ":10422000ae00bf00cd0001002300450067008900FB",
             ":10423000ae00bf00cd0001002300450067008900EB",
             ":10424000ae00bf00cd0001002300450067008900DB",
             ":10425000ae00bf00cd0001002300450067008900CB",
             ":10426000ae00bf00cd0001002300450067008900BB",
             ":10427000ae00bf00cd0001002300450067008900AB",
             ":10428000ae00bf00cd00010023004500670089009B",
             ":10429000ae00bf00cd00010023004500670089008B",
             ":1042A000ae00bf00cd00010023004500670089007B",
             ":1042B000ae00bf00cd00010023004500670089006B",
             ":1042C000ae00bf00cd00010023004500670089005B",
             ":1042D000ae00bf00cd00010023004500670089004B",
             ":1042E000ae00bf00cd00010023004500670089003B",
             ":1042F000ae00bf00cd00010023004500670089002B",
         }},
        {"mixed case",
         repeat("aEbF", 256),
         {
             ":10420000aE00bF00aE00bF00aE00bF00aE00bF00FA",
             ":10421000aE00bF00aE00bF00aE00bF00aE00bF00EA",
             ":10422000aE00bF00aE00bF00aE00bF00aE00bF00DA",
             ":10423000aE00bF00aE00bF00aE00bF00aE00bF00CA",
             ":10424000aE00bF00aE00bF00aE00bF00aE00bF00BA",
             ":10425000aE00bF00aE00bF00aE00bF00aE00bF00AA",
             ":10426000aE00bF00aE00bF00aE00bF00aE00bF009A",
             ":10427000aE00bF00aE00bF00aE00bF00aE00bF008A",
             ":10428000aE00bF00aE00bF00aE00bF00aE00bF007A",
             ":10429000aE00bF00aE00bF00aE00bF00aE00bF006A",
             ":1042A000aE00bF00aE00bF00aE00bF00aE00bF005A",
             ":1042B000aE00bF00aE00bF00aE00bF00aE00bF004A",
             ":1042C000aE00bF00aE00bF00aE00bF00aE00bF003A",
             ":1042D000aE00bF00aE00bF00aE00bF00aE00bF002A",
             ":1042E000aE00bF00aE00bF00aE00bF00aE00bF001A",
             ":1042F000aE00bF00aE00bF00aE00bF00aE00bF000A",
         }},
        {"plus sign shifts the pairs",
         repeat("+37393136303030303030", 256),
         {
             ":10420000+300730093001300630003000300030029",
             ":10421000030003000+003700390031003600300091",
             ":1042200030003000300030003000+3007300930098",
             ":1042300013006300030003000300030003000+00F9",
             ":1042400037003900310036003000300030003000D7",
             ":1042500030003000+300730093001300630003007F",
             ":1042600003000300030003000+00370039003100A1",
             ":104270003600300030003000300030003000+300E8",
             ":1042800073009300130063000300030003000300A6",
             ":1042900003000+00370039003100360030003000E4",
             ":1042A0003000300030003000+30073009300130035",
             ":1042B0006300030003000300030003000+00370055",
             ":1042C000390031003600300030003000300030005E",
             ":1042D0003000+3007300930013006300030003002C",
             ":1042E0000300030003000+003700390031003600EE",
             ":1042F000300030003000300030003000+30073002B",
         }},
        {"letter and space-free text",
         repeat("37a3", 256),
         {
             ":104200003700a3003700a3003700a3003700a30046",
             ":104210003700a3003700a3003700a3003700a30036",
             ":104220003700a3003700a3003700a3003700a30026",
             ":104230003700a3003700a3003700a3003700a30016",
             ":104240003700a3003700a3003700a3003700a30006",
             ":104250003700a3003700a3003700a3003700a300F6",
             ":104260003700a3003700a3003700a3003700a300E6",
             ":104270003700a3003700a3003700a3003700a300D6",
             ":104280003700a3003700a3003700a3003700a300C6",
             ":104290003700a3003700a3003700a3003700a300B6",
             ":1042A0003700a3003700a3003700a3003700a300A6",
             ":1042B0003700a3003700a3003700a3003700a30096",
             ":1042C0003700a3003700a3003700a3003700a30086",
             ":1042D0003700a3003700a3003700a3003700a30076",
             ":1042E0003700a3003700a3003700a3003700a30066",
             ":1042F0003700a3003700a3003700a3003700a30056",
         }},
        {"Windows-1251 letters",
         repeat("\xC7\xE0"
                "12",
                256),
         {
             ":10420000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120066",
             ":10421000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120056",
             ":10422000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120046",
             ":10423000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120036",
             ":10424000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120026",
             ":10425000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120016",
             ":10426000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120006",
             ":10427000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200F6",
             ":10428000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200E6",
             ":10429000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200D6",
             ":1042A000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200C6",
             ":1042B000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200B6",
             ":1042C000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200A6",
             ":1042D000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120096",
             ":1042E000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120086",
             ":1042F000\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "001200\xC7\xE0"
             "00120076",
         }},
        {"non-hex letters",
         repeat("GZ1G", 256),
         {
             ":10420000GZ001G00GZ001G00GZ001G00GZ001G00AA",
             ":10421000GZ001G00GZ001G00GZ001G00GZ001G009A",
             ":10422000GZ001G00GZ001G00GZ001G00GZ001G008A",
             ":10423000GZ001G00GZ001G00GZ001G00GZ001G007A",
             ":10424000GZ001G00GZ001G00GZ001G00GZ001G006A",
             ":10425000GZ001G00GZ001G00GZ001G00GZ001G005A",
             ":10426000GZ001G00GZ001G00GZ001G00GZ001G004A",
             ":10427000GZ001G00GZ001G00GZ001G00GZ001G003A",
             ":10428000GZ001G00GZ001G00GZ001G00GZ001G002A",
             ":10429000GZ001G00GZ001G00GZ001G00GZ001G001A",
             ":1042A000GZ001G00GZ001G00GZ001G00GZ001G000A",
             ":1042B000GZ001G00GZ001G00GZ001G00GZ001G00FA",
             ":1042C000GZ001G00GZ001G00GZ001G00GZ001G00EA",
             ":1042D000GZ001G00GZ001G00GZ001G00GZ001G00DA",
             ":1042E000GZ001G00GZ001G00GZ001G00GZ001G00CA",
             ":1042F000GZ001G00GZ001G00GZ001G00GZ001G00BA",
         }},
        {"all F",
         std::string(256, 'F'),
         {
             ":10420000FF00FF00FF00FF00FF00FF00FF00FF00B6",
             ":10421000FF00FF00FF00FF00FF00FF00FF00FF00A6",
             ":10422000FF00FF00FF00FF00FF00FF00FF00FF0096",
             ":10423000FF00FF00FF00FF00FF00FF00FF00FF0086",
             ":10424000FF00FF00FF00FF00FF00FF00FF00FF0076",
             ":10425000FF00FF00FF00FF00FF00FF00FF00FF0066",
             ":10426000FF00FF00FF00FF00FF00FF00FF00FF0056",
             ":10427000FF00FF00FF00FF00FF00FF00FF00FF0046",
             ":10428000FF00FF00FF00FF00FF00FF00FF00FF0036",
             ":10429000FF00FF00FF00FF00FF00FF00FF00FF0026",
             ":1042A000FF00FF00FF00FF00FF00FF00FF00FF0016",
             ":1042B000FF00FF00FF00FF00FF00FF00FF00FF0006",
             ":1042C000FF00FF00FF00FF00FF00FF00FF00FF00F6",
             ":1042D000FF00FF00FF00FF00FF00FF00FF00FF00E6",
             ":1042E000FF00FF00FF00FF00FF00FF00FF00FF00D6",
             ":1042F000FF00FF00FF00FF00FF00FF00FF00FF00C6",
         }},
        {"short, odd",
         repeat("12345", 199),
         {
             ":104200001200340051002300450012003400510018",
             ":104210002300450012003400510023004500120025",
             ":1042200034005100230045001200340051002300E7",
             ":1042300045001200340051002300450012003400F4",
             ":1042400051002300450012003400510023004500B6",
             ":1042500012003400510023004500120034005100C8",
             ":1042600023004500120034005100230045001200D5",
             ":104270003400510023004500120034005100230097",
             ":1042800045001200340051002300450012003400A4",
             ":104290005100230045001200340051002300450066",
             ":1042A0001200340051002300450012003400510078",
             ":1042B0002300450012003400510023004500120085",
             ":1042C0003400510023004000000000006",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        // The last record asked for is 15 in every case, also for the 199-character text that
        // yields only thirteen records. That is why run() can keep its default end index of 17
        // throughout.
        generateHexLines(c.digits, 15, kHeader, sink);
        EXPECT_EQ(sink.inserts, run(c.records));
    }
}

// Covers each length from 241 to 255, so record 15 holds from one to fifteen characters. With n
// characters it has n + 16 data characters, the 16 being the eight "00" groups, against 32 in a
// full record.
TEST(HexGeneratorTest, ShortLastRecordKeepsItsLayout)
{
    // The byte count stays 10 and every group keeps its "00": the characters
    // that are there, then "00".
    struct Case {
        // Length of the whole text, not of the last record; the last record gets length - 240
        // characters.
        std::size_t length;
        const char* last;
    };
    // Lengths 241 and 242 share checksum 8Eh: a lone '3' is followed by the '0' of its group and
    // so reads as 30h, the same as the full pair "30". At 243 the second pair is the lone '3',
    // again 30h, giving 5Eh, but at 244 it is "37", and the sum 142h + 30h + 37h = 1A9h gives 57h.
    const Case cases[] = {
        {241, ":1042F000300000000000000008E"},
        {242, ":1042F0003000000000000000008E"},
        {243, ":1042F00030003000000000000005E"},
        {244, ":1042F0003000370000000000000057"},
        {245, ":1042F00030003700300000000000027"},
        {246, ":1042F00030003700390000000000001E"},
        {247, ":1042F00030003700390030000000000EE"},
        {248, ":1042F000300037003900310000000000ED"},
        {249, ":1042F0003000370039003100300000000BD"},
        {250, ":1042F00030003700390031003600000000B7"},
        {251, ":1042F00030003700390031003600300000087"},
        {252, ":1042F000300037003900310036003000000087"},
        {253, ":1042F0003000370039003100360030003000057"},
        {254, ":1042F00030003700390031003600300030000057"},
        {255, ":1042F000300037003900310036003000300030027"},

    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        // The pattern has 22 characters, and 240 is ten patterns plus 20. Record 15 therefore
        // starts with the pattern's last "30" and goes on with "37", "39", "31", "36" from the
        // next round. Changing the pattern changes all fifteen expected records.
        const std::string digits = repeat("3739313630303030303030", c.length);
        RecordingSink sink;
        generateHexLines(digits, 15, kHeader, sink);
        // The indices can be dropped here: more than 240 characters give all sixteen records, so
        // positions in this list match list indices.
        const std::vector<std::string> lines = sink.lines();
        // Stops before lines[16] and lines[17] are read from a shorter list.
        ASSERT_EQ(lines.size(), 18u);
        // Position 16 is record 15, one further on because of the header.
        EXPECT_EQ(lines[16], c.last);
        EXPECT_EQ(lines[17], kEnd);
    }
}

// The list the window fills drops the end record of such a text (index 17
// past its end): see the HexLineList tests.
TEST(HexGeneratorTest, TextOf240OrFewerCharactersGivesOneRecordPerSixteen)
{
    struct Case {
        // Total number of characters; odd values leave a lone '3' in the last record.
        std::size_t length;
        std::vector<std::string> records; // ceil(length / 16)
    };
    // Builds `count` full records followed by one partly filled record. The caller writes out
    // `last` with the address that follows those records: fourteen full ones reach 42D0h, so the
    // last is at 42E0h.
    auto thirties = [](std::size_t count, const std::string& last) {
        std::vector<std::string> records = first(kThirtyRecords, count);
        records.push_back(last);
        return records;
    };
    // Empty text gives no record at all, not an empty one. 16 characters give exactly one record,
    // and 17 start a second at 4210h with a single '3', where 10h + 42h + 10h + 30h is 92h and the
    // checksum 6Eh. 234 characters are fourteen records and ten characters: 132h + five times 30h
    // is 222h, so DEh.
    const Case cases[] = {
        {0, {}},
        {1, {":10420000300000000000000007E"}},
        {16, first(kThirtyRecords, 1)},
        {17, thirties(1, ":10421000300000000000000006E")},
        {234, thirties(14, ":1042E00030003000300030003000000000DE")},
        {240, first(kThirtyRecords, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        RecordingSink sink;
        // At most fifteen records come out, so the highest record index is 15 and index 16 is
        // never inserted. Comparing `inserts` rather than lines() makes that gap part of the
        // expectation.
        generateHexLines(repeat("30", c.length), 15, kHeader, sink);
        // The generator still tries the end record, at index 17.
        EXPECT_EQ(sink.inserts, run(c.records));
    }
}

TEST(HexGeneratorTest, CharactersAfterThe256thReachNoRecord)
{
    // Exactly 256 characters, sixteen records of 16, so the first text has nothing left over and
    // serves as the reference.
    const std::string digits = repeat("0123456789", 256);
    RecordingSink exact;
    generateHexLines(digits, 15, kHeader, exact);
    RecordingSink longer;
    // Eighteen more characters would be enough to fill a seventeenth record and begin another.
    // They are all F, unlike anything in the digits before them, so any that leaked into a record
    // or a checksum would show as a difference.
    generateHexLines(digits + "FFFFFFFFFFFFFFFFFF", 15, kHeader, longer);
    EXPECT_EQ(longer.lines(), exact.lines());
}

} // namespace
} // namespace velmora
