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
#include "tool/problem_words.h"

namespace velmora {
namespace {

TEST(HexReader, ReadsTheSavedFileWithItsHeaderLine)
{
    const HexReading reading = readIntelHex(testing::fileBytes(testing::kDefaultLines));
    ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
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
    ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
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
    ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
    EXPECT_EQ(reading.contents.image, (MemoryImage{{0x10000, 0xAB}, {0x10001, 0xCD}, {0x10010, 0xEF}}));
    EXPECT_EQ(reading.contents.lineEnd, "\n");
    EXPECT_TRUE(reading.contents.extendedAddressing);
}

TEST(HexReader, AcceptsARepeatedByteOfTheSameValueAndEmptyLinesAfterTheEnd)
{
    const HexReading reading = readIntelHex(":0100000055AA\r\n:0100000055AA\r\n:00000001FF\r\n\r\n\n");
    ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
    EXPECT_EQ(reading.contents.image, (MemoryImage{{0, 0x55}}));
}

TEST(HexReader, PassesOverAByteOrderMark)
{
    const HexReading reading = readIntelHex("\xEF\xBB\xBF:0100000055AA\n:00000001FF\n");
    ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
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
        ASSERT_FALSE(reading.error) << tool::englishText(*reading.error) << " in " << text;
        EXPECT_EQ(reading.contents.image, (MemoryImage{{0, 0x55}}));
    }
}

// A reading function over `text` that hands out at most `piece` bytes at a time.
HexLineSplitter::Read piecesOf(const std::string& text, std::size_t piece, std::size_t& at)
{
    // The text and the position are captured by reference, so both must outlive the splitter that
    // holds this function. The position never passes the text's size, so the subtraction cannot
    // wrap; once they are equal the function returns 0, which means the end.
    return [&text, piece, &at](char* buffer, std::size_t size) -> long {
        const std::size_t n = std::min({piece, size, text.size() - at});
        text.copy(buffer, n, at);
        at += n;
        return static_cast<long>(n);
    };
}

TEST(HexReader, ReadsInPiecesAsInOne)
{
    // 3025 bytes in all. Pieces of 1 byte part every CR from its LF, pieces of 7 cut lines at
    // uneven places, and 4096 is more than the whole text.
    const std::string text = "header\r\n:0100000055AA\r\n" + std::string(3000, 'x') + "\r\n";
    for (std::size_t piece : {1u, 7u, 4096u}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        std::size_t at = 0;
        HexLineSplitter lines(piecesOf(text, piece, at));
        HexLine line;
        std::vector<std::string> seen; // by line number, pieces joined
        std::string joined;
        while (lines.next(line)) {
            // Column 0 starts a new line, numbered one above those seen so far; any other column
            // continues the last line under the same number. It is an assertion because
            // seen.back() below needs a line to be there.
            ASSERT_EQ(line.number, line.column == 0 ? seen.size() + 1 : seen.size());
            if (line.column == 0)
                seen.emplace_back();
            // The column of a piece is the count of the line's bytes already handed out, so here
            // it counts from 0, unlike the columns in error messages, which count from 1.
            EXPECT_EQ(line.column, seen.back().size());
            // Only the long third line may come in several pieces, and each one but its last has
            // no line end and says that more follows. The two short lines come whole even when
            // they are read byte by byte.
            EXPECT_EQ(line.more, line.end.empty() && line.number == 3);
            seen.back() += line.raw();
            joined += line.raw();
        }
        // The raw pieces include their line ends, so joined together they must give back the text
        // byte for byte.
        EXPECT_EQ(joined, text);
        EXPECT_EQ(seen, (std::vector<std::string>{"header\r\n", ":0100000055AA\r\n", std::string(3000, 'x') + "\r\n"}));
    }
}

// A CR in a long comment is judged by what follows it, however the line
// comes: whole, or in pieces, one of which ends right after the CR; and a
// long line the text's end cuts off is judged as a whole.
TEST(HexReader, RefusesTheSameInPiecesAsInOne)
{
    const std::string comment = "; " + std::string(748, '=');
    const std::string end = "\r\n:00000001FF\n";
    struct Case {
        const char* name;
        std::string text;
        Problem problem;
        std::size_t column;
    };
    const Case cases[] = {
        {"two CRs, then text", comment + "\r\r" + std::string(90, '=') + end, Problem::BinaryData, 751},
        {"a CR before the line's CR LF", comment + "\r" + end, Problem::CrOnlyLineEnds, 0},
        {"a CR, then text", comment + "\r" + std::string(90, '=') + end, Problem::CrOnlyLineEnds, 0},
        // The text's end cuts off a long line read in pieces: it ends there, as a whole line would.
        {"digits alone, the text ending without a line end",
         comment + "\r\n" + std::string(300, '5') + "\t\t" + std::string(380, '5'), Problem::RecordWithoutColon, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HexReading whole = readIntelHex(c.text);
        ASSERT_TRUE(whole.error);
        EXPECT_EQ(whole.error->problem, c.problem);
        EXPECT_EQ(whole.error->details.column, c.column);
        for (std::size_t piece : {1u, 7u, 8u, 4096u}) {
            SCOPED_TRACE("pieces of " + std::to_string(piece));
            std::size_t at = 0;
            const HexLinesReading pieces =
                readHexLines([&] { return HexLineSplitter(piecesOf(c.text, piece, at)); },
                             [](const HexLine&, const HexReader&, HexReader::Step) { return true; });
            ASSERT_TRUE(pieces.error);
            EXPECT_EQ(pieces.error->problem, c.problem);
            EXPECT_EQ(pieces.error->details, whole.error->details);
        }
    }
}

TEST(HexReader, ReadsTheFormsCarefulReadersAccept)
{
    const std::string longComment = "; " + std::string(700, '=') + " built 2026-12-01";
    struct Case {
        const char* name;
        std::string text;
        MemoryImage image;
    };
    const Case cases[] = {
        {"start address records",
         ":0400000300000100F8\n:0100000055AA\n:0400000500000100F6\n:00000001FF\n",
         {{0, 0x55}}},
        {"blanks after the checksum", ":0100000055AA \t\r\n:00000001FF  \r\n", {{0, 0x55}}},
        {"blanks after the end mark", ":0100000055AA\r\n:00000001FF \x1A", {{0, 0x55}}},
        {"a long comment before the records",
         longComment + "\r\n" + longComment + "\n:0100000055AA\n:00000001FF\n",
         {{0, 0x55}}},
        {"a long comment after a byte order mark",
         "\xEF\xBB\xBF" + longComment + "\n:0100000055AA\n:00000001FF\n",
         {{0, 0x55}}},
        // Data past a 64 KiB block goes on into the next one.
        {"data past 64 KiB without an address record",
         ":04FFFE0001020304F5\n:00000001FF\n",
         {{0xFFFE, 1}, {0xFFFF, 2}, {0x10000, 3}, {0x10001, 4}}},
        {"data past 64 KiB after a linear address",
         ":020000040001F9\n:02FFFF00ABCD88\n:00000001FF\n",
         {{0x1FFFF, 0xAB}, {0x20000, 0xCD}}},
        // Where no PIC16 has memory a byte given twice is passed on, not compared.
        {"a byte given twice above 64 KiB",
         ":020000040001F9\n:0100000055AA\n:0100000056A9\n:00000001FF\n",
         {{0x10000, 0x55}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HexReading reading = readIntelHex(c.text);
        ASSERT_FALSE(reading.error) << tool::englishText(*reading.error);
        EXPECT_EQ(reading.contents.image, c.image);
    }
}

// Reads an endless text that starts with `start` and goes on with `fill`
// bytes and no line end; how many bytes it took to refuse it.
std::size_t bytesReadToRefuse(const std::string& start, char fill, HexError& error)
{
    // Counts across all calls of the reading function, so it also tells that function whether it
    // is still inside the start text or already in the fill.
    std::size_t given = 0;
    // readHexLines takes a function that makes the splitter, not the splitter itself. The lambdas
    // hold references to this function's locals and arguments, so they may be used only during
    // this call.
    const HexLinesReading reading = readHexLines(
        [&] {
            return HexLineSplitter([&](char* buffer, std::size_t size) -> long {
                for (std::size_t i = 0; i < size; ++i, ++given)
                    buffer[i] = given < start.size() ? start[given] : fill;
                // Returning 0 reports the end of the text, so a reader that never refuses still
                // stops, and the test then fails on the byte count instead of running on forever.
                return given > (std::size_t{1} << 30) ? 0 : static_cast<long>(size); // ends after 1 GiB at the most
            });
        },
        {});
    EXPECT_TRUE(reading.error);
    // EXPECT_TRUE does not leave the function, so the optional is tested again before it is read.
    // With no error the caller's object stays as it was, and the comparisons there report the
    // failure.
    if (reading.error)
        error = *reading.error;
    return given;
}

TEST(HexReader, RefusesAnEndlessLineWithoutReadingToItsEnd)
{
    struct Case {
        const char* name;
        std::string start;
        char fill;
        Problem problem;
        std::string message;
    };
    const Case cases[] = {
        {"a record line", ":10", '0', Problem::LineTooLong,
         "line 1: the line is longer than any HEX record (at most 521 characters)"},
        {"a sparse file", "", '\0', Problem::BinaryData,
         "line 1: byte 00h at column 1: binary data, not a HEX text file"},
        {"binary data in a long comment", std::string(5000, 'x'), '\x01', Problem::BinaryData,
         "line 1: byte 01h at column 5001: binary data, not a HEX text file"},
        {"a long line after a record", ":0100000055AA\n", 'x', Problem::LineTooLong,
         "line 2: the line is longer than any HEX record (at most 521 characters)"},
        {"CR-only line ends", ":0100000055AA\r:0100000055AA\r", '0', Problem::CrOnlyLineEnds,
         "line 1: the line is longer than any HEX record (at most 521 characters); the line ends are CR only (old "
         "Mac); they should be CR LF or LF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HexError error;
        EXPECT_LT(bytesReadToRefuse(c.start, c.fill, error), std::size_t{1} << 20);
        EXPECT_EQ(error.problem, c.problem);
        EXPECT_EQ(tool::englishText(error), c.message);
    }
}

struct Malformed {
    const char* name;
    std::string text;
    std::string message;
    Problem problem;
    ProblemDetails details;
};

class HexReaderRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(HexReaderRefuses, WithLineReasonAndTheSameAsData)
{
    const HexReading reading = readIntelHex(GetParam().text);
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(tool::englishText(*reading.error), GetParam().message);
    EXPECT_EQ(reading.error->problem, GetParam().problem);
    EXPECT_EQ(reading.error->details, GetParam().details);
    const std::string& message = GetParam().message;
    const std::size_t line = message.rfind("line ", 0) == 0 ? std::stoul(message.substr(5)) : 0;
    EXPECT_EQ(reading.error->line, line);
    EXPECT_TRUE(reading.contents.image.empty());
}

const std::string kEnd = ":00000001FF\r\n";
// Ends in LF where kEnd ends in CR LF, so the cases that join the two also mix line ends.
const std::string kRecord = ":020000000528D1\n";

INSTANTIATE_TEST_SUITE_P(
    Malformed, HexReaderRefuses,
    ::testing::Values(
        Malformed{"BadChecksum",
                  "header\r\n:0100000055AB\r\n" + kEnd,
                  "line 2: checksum is AB, expected AA",
                  Problem::ChecksumMismatch,
                  {.given = 0xAB, .expected = 0xAA}},
        Malformed{"OddDigitCount",
                  ":0100000055A\r\n" + kEnd,
                  "line 1: odd number of hexadecimal digits (11); every byte takes two",
                  Problem::OddDigitCount,
                  {.count = 11}},
        Malformed{"ShortLine",
                  ":00000001\r\n",
                  "line 1: the record is too short: 4 bytes, where byte count, address, type and checksum take 5",
                  Problem::RecordTooShort,
                  {.count = 4}},
        Malformed{"CountDisagrees",
                  ":0200000055A9\r\n" + kEnd,
                  "line 1: the byte count says 2 data bytes, the record holds 1",
                  Problem::BadRecordLength,
                  {.given = 1, .expected = 2}},
        Malformed{"NotAHexDigit",
                  ":01000000G5AA\r\n" + kEnd,
                  "line 1: 'G' at column 10 is not a hexadecimal digit",
                  Problem::NotHexDigit,
                  {.byte = 'G', .column = 10}},
        Malformed{"SpaceInRecord",
                  ":01000000 55AA\r\n" + kEnd,
                  "line 1: ' ' at column 10 is not a hexadecimal digit",
                  Problem::NotHexDigit,
                  {.byte = ' ', .column = 10}},
        Malformed{"IndentedFirstRecord",
                  "header\r\n  :0100000055AA\r\n" + kEnd,
                  "line 2: the record starts at column 3; a record starts with ':' in column 1",
                  Problem::RecordNotInColumnOne,
                  {.column = 3}},
        Malformed{"ZeroWidthSpaceBeforeFirstRecord",
                  "\xE2\x80\x8B" + kRecord + ":02400E00623F0F\n:00000001FF\n",
                  "line 1: a zero-width space (E2h 80h 8Bh) in front of the record's ':' at column 4; a record "
                  "starts with ':' in column 1",
                  Problem::TextBeforeRecord,
                  {.column = 4, .bytes = {0xE2, 0x80, 0x8B}}},
        Malformed{"SecondByteOrderMark",
                  "\xEF\xBB\xBF\xEF\xBB\xBF" + kRecord + kEnd,
                  "line 1: a byte order mark (EFh BBh BFh) in front of the record's ':' at column 4; a record "
                  "starts with ':' in column 1",
                  Problem::TextBeforeRecord,
                  {.column = 4, .bytes = {0xEF, 0xBB, 0xBF}}},
        Malformed{"StrayLetterBeforeFirstRecord",
                  "header\nx" + kRecord + kEnd,
                  "line 2: 'x' in front of the record's ':' at column 2; a record starts with ':' in column 1",
                  Problem::TextBeforeRecord,
                  {.column = 2, .bytes = {'x'}}},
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
                  {.recordType = 6}},
        Malformed{"ShortStartAddressRecord",
                  ":020000050000F9\r\n" + kEnd,
                  "line 1: a start address record (type 05) carries 4 data bytes, this one 2",
                  Problem::BadStartRecord,
                  {.count = 2, .recordType = 5}},
        Malformed{"IndentedLaterRecord",
                  ":0100000055AA\r\n\t:0100010055A9\r\n" + kEnd,
                  "line 2: the record starts at column 2; a record starts with ':' in column 1",
                  Problem::RecordNotInColumnOne,
                  {.column = 2}},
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
                  {.lastLine = 2}},
        Malformed{"EmptyFile", "", "the file is empty", Problem::EmptyFile, {}},
        // Notepad's "Unicode" and "Unicode big endian": ":00000001FF" with a mark in front.
        Malformed{"Utf16LittleEndian",
                  std::string("\xFF\xFE:\0"
                              "0\0"
                              "0\0"
                              "0\0"
                              "0\0"
                              "0\0"
                              "0\0"
                              "0\0"
                              "1\0"
                              "F\0"
                              "F\0\r\0\n\0",
                              28),
                  "line 1: the file is UTF-16 text (it starts with FFh FEh, UTF-16's byte order mark); HEX files are "
                  "ASCII text: save it as ASCII or UTF-8 and try again",
                  Problem::Utf16Text,
                  {.bytes = {0xFF, 0xFE}}},
        Malformed{"Utf16BigEndian",
                  std::string("\xFE\xFF\0:\0"
                              "0\0"
                              "0\0\r\0\n",
                              12),
                  "line 1: the file is UTF-16 text (it starts with FEh FFh, UTF-16's byte order mark); HEX files are "
                  "ASCII text: save it as ASCII or UTF-8 and try again",
                  Problem::Utf16Text,
                  {.bytes = {0xFE, 0xFF}}},
        Malformed{"Utf16WithoutMark",
                  std::string(":\0"
                              "0\0"
                              "0\0"
                              "0\0\n\0",
                              10),
                  "line 1: the file is UTF-16 text (every other byte is 00h); HEX files are ASCII text: save it as "
                  "ASCII or UTF-8 and try again",
                  Problem::Utf16Text,
                  {}},
        // A comment line that only starts with a NUL is binary data, as before.
        Malformed{"NulFirstThenText",
                  std::string("\0abc\n", 5),
                  "line 1: byte 00h at column 1: binary data, not a HEX text file",
                  Problem::BinaryData,
                  {.byte = 0, .column = 1}},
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
                  {.byte = 0x7F, .column = 1}},
        Malformed{"HugeLine",
                  ":" + std::string(4000, '0') + "\r\n" + kEnd,
                  "line 1: the line is longer than any HEX record (at most 521 characters)",
                  Problem::LineTooLong,
                  {.limit = 521}},
        Malformed{"RecordWithLongBlanks",
                  ":0100000055AA" + std::string(520, ' ') + "\r\n" + kEnd,
                  "line 1: the line is longer than any HEX record (at most 521 characters)",
                  Problem::LineTooLong,
                  {.limit = 521}},
        Malformed{
            "ColonLateInALongComment",
            std::string(30, 'x') + std::string(700, '-') + ":0100000055AA\n" + kEnd,
            "line 1: bytes 78h 78h 78h 78h 78h 78h 78h 78h 78h 78h 78h 78h ... in front of the record's ':' at "
            "column 731; a record starts with ':' in column 1",
            Problem::TextBeforeRecord,
            {.column = 731, .bytes = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'}}},
        Malformed{"LongLineOfHexDigits",
                  std::string(600, 'A') + "\n" + kEnd,
                  "line 1: a record without its ':' (the line holds only hexadecimal digits); a record starts with "
                  "':' in column 1",
                  Problem::RecordWithoutColon,
                  {}},
        Malformed{"CrOnlyLineEnds",
                  [] {
                      std::string text;
                      for (int i = 0; i < 50; ++i)
                          text += ":0100000055AA\r";
                      return text + ":00000001FF\r";
                  }(),
                  "line 1: the line is longer than any HEX record (at most 521 characters); the line ends are CR "
                  "only (old Mac); they should be CR LF or LF",
                  Problem::CrOnlyLineEnds,
                  {.limit = 521}},
        Malformed{"ShortCrOnlyFile",
                  ":0100000055AA\r:00000001FF\r",
                  "line 1: the line ends are CR only (old Mac); they should be CR LF or LF",
                  Problem::CrOnlyLineEnds,
                  {}},
        Malformed{"CrOnlyHeaderLines",
                  "header\rcomment\r:0100000055AA\r:00000001FF\r",
                  "line 1: the line ends are CR only (old Mac); they should be CR LF or LF",
                  Problem::CrOnlyLineEnds,
                  {}},
        Malformed{"CrInBinaryData",
                  std::string("header\r\x01\x02\n", 10) + kEnd,
                  "line 1: byte 0Dh at column 7: binary data, not a HEX text file",
                  Problem::BinaryData,
                  {.byte = 0x0D, .column = 7}},
        Malformed{"EndRecordWithData",
                  ":0100000155A9\r\n",
                  "line 1: the end record carries 1 data bytes, it must carry none",
                  Problem::EndRecordWithData,
                  {.count = 1}},
        Malformed{"ShortExtendedAddress",
                  ":0100000401FA\r\n" + kEnd,
                  "line 1: an extended address record carries 2 data bytes, this one 1",
                  Problem::BadAddressRecord,
                  {.count = 1}},
        Malformed{"PastSegmentEnd",
                  ":020000021000EC\r\n:02FFFF000102FD\r\n" + kEnd,
                  "line 2: the data runs past the end of the 64 KiB segment its extended segment address (type 02) "
                  "sets; readers differ on where such data goes",
                  Problem::DataPastSegmentEnd,
                  {}},
        Malformed{"PastAddressSpace",
                  ":02000004FFFFFC\r\n:02FFFF000102FD\r\n" + kEnd,
                  "line 2: the data runs past the end of the 4 GiB address space",
                  Problem::DataPastAddressSpace,
                  {}},
        Malformed{"ConflictingBytes",
                  ":0100000055AA\r\n:0100000056A9\r\n" + kEnd,
                  "line 2: address 0000h is given 56h, an earlier record gave it 55h",
                  Problem::ConflictingByte,
                  {.address = 0, .given = 0x56, .expected = 0x55}},
        Malformed{"ConflictInALongerRecord",
                  ":040000001122334452\r\n:0100020034C9\r\n" + kEnd,
                  "line 2: address 0002h is given 34h, an earlier record gave it 33h",
                  Problem::ConflictingByte,
                  {.address = 2, .given = 0x34, .expected = 0x33}},
        // The conflict is the first fault.
        Malformed{"ConflictBeforeALaterFault",
                  ":0100000055AA\r\n:0100000056A9\r\n:0100010011EE\r\n" + kEnd,
                  "line 2: address 0000h is given 56h, an earlier record gave it 55h",
                  Problem::ConflictingByte,
                  {.address = 0, .given = 0x56, .expected = 0x55}}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
