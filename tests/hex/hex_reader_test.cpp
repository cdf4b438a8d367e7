// Reading Intel HEX text: what is accepted, and every kind of malformed input
// refused with its line and reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "hex/hex_reader.h"
#include "hex/hex_text.h"
#include "tests/support/default_output.h"
#include "tests/support/firmware_fixtures.h"

namespace velmora {
namespace {

TEST(HexReader, ReadsTheSavedFileWithItsHeaderLine)
{
    const HexReading reading = readIntelHex(testing::fileBytes(testing::kDefaultLines));
    ASSERT_FALSE(reading.error) << reading.error->message();
    const MemoryImage& image = reading.contents.image;
    ASSERT_EQ(image.size(), 256u);
    EXPECT_EQ(image.begin()->first, 0x4200u);
    EXPECT_EQ(image.rbegin()->first, 0x42FFu);
    EXPECT_EQ(image.at(0x4200), 0x14);
    EXPECT_EQ(image.at(0x4201), 0x00);
    EXPECT_EQ(image.at(0x4210), 0x3C); // arming delay, EEPROM offset 8
    EXPECT_EQ(image.at(0x42FE), 0x00);
    EXPECT_EQ(reading.contents.lineEnd, "\r\n");
    EXPECT_FALSE(reading.contents.extendedAddressing);
}

TEST(HexReader, ReadsAFirmwareInInhx32)
{
    const HexReading reading = readIntelHex(testing::kFirmware);
    ASSERT_FALSE(reading.error) << reading.error->message();
    EXPECT_EQ(reading.contents.image, testing::kFirmwareImage);
    EXPECT_EQ(reading.contents.lineEnd, "\n");
    EXPECT_TRUE(reading.contents.extendedAddressing);
}

TEST(HexReader, TakesLfLinesLowerCaseAndExtendedAddresses)
{
    const std::string text =
        ":020000040001f9\n" // linear base 10000h
        ":02000000abcd86\n" // 10000h, 10001h
        ":020000021000ec\n" // segment base 10000h
        ":01001000ef00\n"   // 10010h
        ":00000001ff";      // last line without a line end
    const HexReading reading = readIntelHex(text);
    ASSERT_FALSE(reading.error) << reading.error->message();
    EXPECT_EQ(reading.contents.image, (MemoryImage{{0x10000, 0xAB}, {0x10001, 0xCD}, {0x10010, 0xEF}}));
    EXPECT_EQ(reading.contents.lineEnd, "\n");
    EXPECT_TRUE(reading.contents.extendedAddressing);
}

TEST(HexReader, AcceptsARepeatedByteOfTheSameValueAndEmptyLinesAfterTheEnd)
{
    const HexReading reading = readIntelHex(":0100000055AA\r\n:0100000055AA\r\n:00000001FF\r\n\r\n\n");
    ASSERT_FALSE(reading.error) << reading.error->message();
    EXPECT_EQ(reading.contents.image, (MemoryImage{{0, 0x55}}));
}

TEST(HexReader, PassesOverAByteOrderMark)
{
    const HexReading reading = readIntelHex("\xEF\xBB\xBF:0100000055AA\n:00000001FF\n");
    ASSERT_FALSE(reading.error) << reading.error->message();
    EXPECT_EQ(reading.contents.image, (MemoryImage{{0, 0x55}}));
}

TEST(HexReader, PassesOverBlankLinesBetweenRecordsAndOneCtrlZAfterTheEnd)
{
    const std::string texts[] = {
        ":0100000055AA\r\n\r\n  \r\n:00000001FF\r\n",
        ":0100000055AA\r\n:00000001FF\r\n\x1A",
        ":0100000055AA\r\n:00000001FF\x1A",
        ":0100000055AA\n:00000001FF\n\x1A\n\n",
        "\xC7\xE0\xEC\xE5\xED\xE8\xF2\xE5 header line\r\n; a comment, v1.2\r\n:0100000055AA\r\n:00000001FF\r\n",
    };
    for (const std::string& text : texts) {
        const HexReading reading = readIntelHex(text);
        ASSERT_FALSE(reading.error) << reading.error->message() << " in " << text;
        EXPECT_EQ(reading.contents.image, (MemoryImage{{0, 0x55}}));
    }
}

TEST(HexReader, ReadsInPiecesAsInOne)
{
    const std::string text = "header\r\n:0100000055AA\r\n" + std::string(3000, 'x') + "\r\n";
    for (std::size_t piece : {1u, 7u, 4096u}) {
        std::size_t at = 0;
        HexLineSplitter lines([&](char* buffer, std::size_t size) -> long {
            const std::size_t n = std::min({piece, size, text.size() - at});
            text.copy(buffer, n, at);
            at += n;
            return static_cast<long>(n);
        });
        HexLine line;
        std::vector<std::pair<std::string, std::size_t>> seen;
        while (lines.next(line))
            seen.emplace_back(std::string(line.length <= kMaxRecordLength ? line.raw() : line.end), line.length);
        ASSERT_EQ(seen.size(), 3u) << piece;
        EXPECT_EQ(seen[0], std::make_pair(std::string("header\r\n"), std::size_t{6}));
        EXPECT_EQ(seen[1], std::make_pair(std::string(":0100000055AA\r\n"), std::size_t{13}));
        EXPECT_EQ(seen[2], std::make_pair(std::string("\r\n"), std::size_t{3000})); // too long: only counted
    }
}

struct Malformed {
    const char* name;
    std::string text;
    std::string message;
    Problem problem;
    std::vector<std::int64_t> values;
};

class HexReaderRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(HexReaderRefuses, WithLineReasonAndTheSameAsData)
{
    const HexReading reading = readIntelHex(GetParam().text);
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->message(), GetParam().message);
    EXPECT_EQ(reading.error->problem, GetParam().problem);
    EXPECT_EQ(reading.error->values, GetParam().values);
    const std::string& message = GetParam().message;
    const std::size_t line = message.rfind("line ", 0) == 0 ? std::stoul(message.substr(5)) : 0;
    EXPECT_EQ(reading.error->line, line);
    EXPECT_TRUE(reading.contents.image.empty());
}

const std::string kEnd = ":00000001FF\r\n";
const std::string kRecord = ":020000000528D1\n";

INSTANTIATE_TEST_SUITE_P(
    Malformed, HexReaderRefuses,
    ::testing::Values(
        Malformed{"BadChecksum",
                  "header\r\n:0100000055AB\r\n" + kEnd,
                  "line 2: checksum is AB, expected AA",
                  Problem::ChecksumMismatch,
                  {0xAB, 0xAA}},
        Malformed{"OddDigitCount",
                  ":0100000055A\r\n" + kEnd,
                  "line 1: odd number of hexadecimal digits (11); every byte takes two",
                  Problem::OddDigitCount,
                  {11}},
        Malformed{"ShortLine",
                  ":00000001\r\n",
                  "line 1: the record is too short: 4 bytes, where byte count, address, type and checksum take 5",
                  Problem::RecordTooShort,
                  {4}},
        Malformed{"CountDisagrees",
                  ":0200000055A9\r\n" + kEnd,
                  "line 1: the byte count says 2 data bytes, the record holds 1",
                  Problem::BadRecordLength,
                  {2, 1}},
        Malformed{"NotAHexDigit",
                  ":01000000G5AA\r\n" + kEnd,
                  "line 1: 'G' at column 10 is not a hexadecimal digit",
                  Problem::NotHexDigit,
                  {'G', 10}},
        Malformed{"SpaceInRecord",
                  ":01000000 55AA\r\n" + kEnd,
                  "line 1: ' ' at column 10 is not a hexadecimal digit",
                  Problem::NotHexDigit,
                  {' ', 10}},
        Malformed{"IndentedFirstRecord",
                  "header\r\n  :0100000055AA\r\n" + kEnd,
                  "line 2: the record starts at column 3; a record starts with ':' in column 1",
                  Problem::RecordNotInColumnOne,
                  {3}},
        Malformed{"ZeroWidthSpaceBeforeFirstRecord",
                  "\xE2\x80\x8B" + kRecord + ":02400E00623F0F\n:00000001FF\n",
                  "line 1: a zero-width space (E2h 80h 8Bh) in front of the record's ':' at column 4; a record "
                  "starts with ':' in column 1",
                  Problem::TextBeforeRecord,
                  {4, 0xE2, 0x80, 0x8B}},
        Malformed{"SecondByteOrderMark",
                  "\xEF\xBB\xBF\xEF\xBB\xBF" + kRecord + kEnd,
                  "line 1: a byte order mark (EFh BBh BFh) in front of the record's ':' at column 4; a record "
                  "starts with ':' in column 1",
                  Problem::TextBeforeRecord,
                  {4, 0xEF, 0xBB, 0xBF}},
        Malformed{"StrayLetterBeforeFirstRecord",
                  "header\nx" + kRecord + kEnd,
                  "line 2: 'x' in front of the record's ':' at column 2; a record starts with ':' in column 1",
                  Problem::TextBeforeRecord,
                  {2, 'x'}},
        Malformed{"FirstRecordWithoutColon",
                  "020000000528D1\n:02400E00623F0F\n:00000001FF\n",
                  "line 1: a record without its ':' (the line holds only hexadecimal digits); a record starts with "
                  "':' in column 1",
                  Problem::RecordWithoutColon,
                  {}},
        Malformed{"UnknownType",
                  ":0100000655A4\r\n" + kEnd,
                  "line 1: unknown record type 06",
                  Problem::UnknownRecordType,
                  {6}},
        Malformed{"StartAddressType",
                  ":0400000300000000F9\r\n" + kEnd,
                  "line 1: record type 03 (start address) is not used in PIC firmware files",
                  Problem::StartAddressRecord,
                  {3}},
        Malformed{"IndentedLaterRecord",
                  ":0100000055AA\r\n\t:0100010055A9\r\n" + kEnd,
                  "line 2: the record starts at column 2; a record starts with ':' in column 1",
                  Problem::RecordNotInColumnOne,
                  {2}},
        Malformed{"GarbageAfterFirstRecord",
                  ":0100000055AA\r\nhello\r\n" + kEnd,
                  "line 2: not a HEX record (a record starts with ':')",
                  Problem::NotARecord,
                  {}},
        Malformed{
            "TextAfterEnd", kEnd + ":0100000055AA\r\n", "line 2: text after the end record", Problem::TextAfterEnd, {}},
        Malformed{"SecondCtrlZ", kEnd + "\x1A\r\n\x1A", "line 3: text after the end record", Problem::TextAfterEnd, {}},
        Malformed{"CtrlZBeforeTheEnd",
                  ":0100000055AA\x1A\r\n" + kEnd,
                  "line 1: Ctrl-Z (1Ah), the end-of-file mark, ends a record before the end record",
                  Problem::EndMarkBeforeEnd,
                  {}},
        Malformed{"MissingEndRecord",
                  "header\n:0100000055AA\n",
                  "no end record (:00000001FF) after line 2; the file may be cut short",
                  Problem::MissingEndRecord,
                  {2}},
        Malformed{"EmptyFile", "", "the file is empty", Problem::EmptyFile, {}},
        Malformed{"NoRecords",
                  "just some text\r\n",
                  "no HEX records in the file (a record line starts with ':')",
                  Problem::NoRecords,
                  {}},
        Malformed{"BinaryFile",
                  std::string("\x7F"
                              "ELF\x02\x01\x01\0\0\0",
                              10),
                  "line 1: byte 7Fh at column 1: binary data, not a HEX text file",
                  Problem::BinaryData,
                  {0x7F, 1}},
        Malformed{"HugeLine",
                  ":" + std::string(4000, '0') + "\r\n" + kEnd,
                  "line 1: the line has 4001 characters; a HEX record has at most 521",
                  Problem::LineTooLong,
                  {4001, 521}},
        Malformed{"CrOnlyLineEnds",
                  [] {
                      std::string text;
                      for (int i = 0; i < 50; ++i)
                          text += ":0100000055AA\r";
                      return text + ":00000001FF\r";
                  }(),
                  "line 1: the line has 711 characters; a HEX record has at most 521; the line ends are CR only "
                  "(old Mac); they should be CR LF or LF",
                  Problem::CrOnlyLineEnds,
                  {711, 521}},
        Malformed{"ShortCrOnlyFile",
                  ":0100000055AA\r:00000001FF\r",
                  "line 1: the line ends are CR only (old Mac); they should be CR LF or LF",
                  Problem::CrOnlyLineEnds,
                  {25, 521}},
        Malformed{"EndRecordWithData",
                  ":0100000155A9\r\n",
                  "line 1: the end record carries 1 data bytes, it must carry none",
                  Problem::EndRecordWithData,
                  {1}},
        Malformed{"ShortExtendedAddress",
                  ":0100000401FA\r\n" + kEnd,
                  "line 1: an extended address record carries 2 data bytes, this one 1",
                  Problem::BadAddressRecord,
                  {1}},
        Malformed{"PastSegmentEnd",
                  ":02FFFF000102FD\r\n" + kEnd,
                  "line 1: the data runs past the end of its 64 KiB segment",
                  Problem::DataPastSegmentEnd,
                  {}},
        Malformed{"ConflictingBytes",
                  ":0100000055AA\r\n:0100000056A9\r\n" + kEnd,
                  "line 2: address 0000h is given 56h, an earlier record gave it 55h",
                  Problem::ConflictingByte,
                  {0, 0x56, 0x55}},
        Malformed{"ConflictInALongerRecord",
                  ":040000001122334452\r\n:0100020034C9\r\n" + kEnd,
                  "line 2: address 0002h is given 34h, an earlier record gave it 33h",
                  Problem::ConflictingByte,
                  {2, 0x34, 0x33}},
        // The conflict comes first, though only a second reading finds it.
        Malformed{"ConflictBeforeALaterFault",
                  ":0100000055AA\r\n:0100000056A9\r\n:0100010011EE\r\n" + kEnd,
                  "line 2: address 0000h is given 56h, an earlier record gave it 55h",
                  Problem::ConflictingByte,
                  {0, 0x56, 0x55}}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
