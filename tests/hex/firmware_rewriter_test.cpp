// A firmware text with its EEPROM area replaced, every other line kept byte
// for byte, in each form a firmware file comes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "hex/eeprom_area.h"
#include "hex/firmware_rewriter.h"
#include "hex/hex_reader.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/firmware_reference.h"
#include "tool/problem_words.h"

namespace velmora {
namespace {

using testing::firstDifference;
using testing::patchedFirmware;

// The EEPROM area of patchSettings(), worked out by hand from the EEPROM map:
// the default settings with channel 3's trigger delay FFh, contact mask A5h,
// ten alarm recipients and phone 10 "12345678901"; each EEPROM byte followed
// by its 00h high byte, 16 bytes a record from 4200h.
const char* const kPatchedArea[16] = {
    ":1042000014001400FF001400140014001400140023", ":104210003C0019007800A500FE000A0001003700EC",
    ":1042200039003100360030003000300030003000FE", ":1042300030003000370039003100360030003000E7",
    ":1042400030003000300030003000370039003100DD", ":1042500036003000300030003000300030003000D8",
    ":1042600037003900310036003000300030003000B7", ":1042700030003000300037003900310036003000A7",
    ":10428000300030003000300030003000370039009E", ":104290003100360030003000300030003000300097",
    ":1042A0003000370039003100360030003000300077", ":1042B0003000300030003000370039003100360067",
    ":1042C0003000300030003000300030003000370067", ":1042D000390031003600300030003000300030004E",
    ":1042E0003000300031003200330034003500360039", ":1042F00037003800390030003100000000000000B5",
};

// Those records, each ended by `lineEnd`, in lower case where the firmware writes so.
std::string areaLines(const std::string& lineEnd, bool lowerCase)
{
    std::string text;
    for (const char* record : kPatchedArea)
        text += record + lineEnd;
    if (lowerCase)
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

struct FormCase {
    const char* name;
    std::string firmware;
    std::string before; // the patched text: `before`, the area's records, `after`
    std::string after;
    std::string lineEnd = "\r\n";
    bool lowerCase = false;
};

class FirmwareText : public ::testing::TestWithParam<FormCase> {};

TEST_P(FirmwareText, KeepsEveryLineOutsideTheEepromArea)
{
    const FormCase& c = GetParam();
    const EepromBytes bytes = eepromBytesOf(testing::patchSettings()).value();
    const PatchedFirmwareText patched = patchFirmwareText(c.firmware, bytes);
    ASSERT_FALSE(patched.error) << tool::englishText(*patched.error);
    EXPECT_EQ(patched.text, c.before + areaLines(c.lineEnd, c.lowerCase) + c.after);
    // And the memory is the firmware's with the area replaced.
    const HexReading firmware = readIntelHex(c.firmware);
    const HexReading back = readIntelHex(patched.text);
    ASSERT_FALSE(back.error) << tool::englishText(*back.error);
    EXPECT_FALSE(firstDifference(back.contents.image, patchedFirmware(firmware.contents, bytes).image));
}

const std::string kProgram32 = ":20000000000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1ff0\r\n";
const std::string kConfig = ":02400e00213f50\r\n";

INSTANTIATE_TEST_SUITE_P(
    Forms, FirmwareText,
    ::testing::Values(
        // Header and comment lines, 32-byte records, lower case, a blank line, Ctrl-Z: all kept.
        FormCase{"HeaderCommentsLowerCaseAndCtrlZ",
                 "Build 7 of the alarm firmware\r\n; do not edit\r\n" + kProgram32 + "\r\n" + kConfig +
                     ":00000001ff\r\n\x1A",
                 "Build 7 of the alarm firmware\r\n; do not edit\r\n" + kProgram32 + "\r\n" + kConfig,
                 ":00000001ff\r\n\x1A", "\r\n", true},
        // The area goes where its first record was; the later one is dropped.
        FormCase{"ScatteredAreaRecords",
                 ":0400000000308A0042\n:084200000100020003000400AC\n:02400E00213F50\n:02428000070035\n:00000001FF\n",
                 ":0400000000308A0042\n", ":02400E00213F50\n:00000001FF\n", "\n"},
        // Records reaching into the area from below and above keep their outside bytes.
        FormCase{"RecordsAcrossTheAreaBoundaries",
                 ":0400000000308A0042\n:1041F800111111111111111122222222222222221F\n"
                 ":1042F80033333333333333334444444444444444FE\n:00000001FF\n",
                 ":0400000000308A0042\n:0841F800111111111111111137\n", ":08430000444444444444444495\n:00000001FF\n",
                 "\n"},
        // Segment addressing keeps its type 02 records; where the base in
        // force cannot reach the area, one sets base 0 and the base is given back.
        FormCase{"SegmentBaseThatCannotReachTheArea",
                 ":0400000000308A0042\r\n:020000021000EC\r\n:0100000055AA\r\n:00000001FF\r\n",
                 ":0400000000308A0042\r\n:020000021000EC\r\n:0100000055AA\r\n:020000040000FA\r\n",
                 ":020000021000EC\r\n:00000001FF\r\n"},
        // Lines careful readers accept are kept as they are: a comment longer
        // than any record, start address records, blanks after a checksum,
        // data going on past 64 KiB.
        FormCase{"LongCommentStartRecordsBlanksAndDataPast64K",
                 "; " + std::string(900, '~') + "\r\n:0400000300000100F8\r\n" + kProgram32.substr(0, 75) + " \t\r\n" +
                     kConfig + ":04FFFE0001020304F5\r\n:0400000500000100F6\r\n:00000001ff\r\n",
                 "; " + std::string(900, '~') + "\r\n:0400000300000100F8\r\n" + kProgram32.substr(0, 75) + " \t\r\n" +
                     kConfig + ":04FFFE0001020304F5\r\n:0400000500000100F6\r\n",
                 ":00000001ff\r\n", "\r\n", true},
        // A byte order mark stays in front of the text when the area comes before its first line.
        FormCase{"ByteOrderMarkBeforeTheArea", "\xEF\xBB\xBF:00000001FF\n", "\xEF\xBB\xBF", ":00000001FF\n", "\n"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(FirmwareImages, FirstDifferenceNamesTheAddress)
{
    const MemoryImage intended{{0x10, 1}, {0x11, 2}};
    EXPECT_FALSE(firstDifference(intended, intended));
    EXPECT_EQ(firstDifference({{0x10, 1}, {0x11, 3}}, intended), "address 0011h holds 03h, expected 02h");
    EXPECT_EQ(firstDifference({{0x10, 1}}, intended), "address 0011h is missing");
    EXPECT_EQ(firstDifference({{0x0F, 0}, {0x10, 1}, {0x11, 2}}, intended), "address 000Fh is set but should not be");
}

} // namespace
} // namespace velmora
