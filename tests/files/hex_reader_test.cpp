// Reading Intel HEX text: what is accepted, and every kind of malformed input
// refused with its line and reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/hex_reader.h"
#include "tests/support/default_output.h"
#include "tests/support/firmware_fixtures.h"

namespace velmora {
namespace {

// Passes HEX text held in memory to readIntelHex and checks what comes back: the bytes by address,
// the line end and whether extended addressing was used, or else the error's message. Accepted
// texts come first, each in its own test that stops at an unexpected error before looking at the
// contents. Refused texts are rows of one table, run through a single parameterized test that
// compares the whole message, so rewording a message in the reader means changing its row here.
TEST(HexReader, ReadsTheSavedFileWithItsHeaderLine)
{
    const HexReading reading = readIntelHex(testing::fileBytes(testing::kDefaultLines));
    ASSERT_FALSE(reading.error) << reading.error->message();
    const MemoryImage& image = reading.contents.image;
    // Addresses are unique keys, so 256 entries from 4200h to 42FFh leave no room for a gap: 42FFh
    // - 4200h + 1 = 256.
    ASSERT_EQ(image.size(), 256u);
    EXPECT_EQ(image.begin()->first, 0x4200u);
    EXPECT_EQ(image.rbegin()->first, 0x42FFu);
    EXPECT_EQ(image.at(0x4200), 0x14);
    EXPECT_EQ(image.at(0x4201), 0x00);
    // Each EEPROM byte takes two addresses, so offset 8 is at 4200h + 2 * 8 = 4210h.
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
    // The second base replaces the first and is not added to it: 1000h * 16 + 0010h gives 10010h,
    // where a sum of both would give 20010h.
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
    // The counterpart of the ConflictingBytes row below, where the second value for address 0
    // differs and is refused.
    const HexReading reading = readIntelHex(":0100000055AA\r\n:0100000055AA\r\n:00000001FF\r\n\r\n\n");
    ASSERT_FALSE(reading.error) << reading.error->message();
    EXPECT_EQ(reading.contents.image, (MemoryImage{{0, 0x55}}));
}

TEST(HexReader, PassesOverAByteOrderMark)
{
    // The ':' after the mark has to count as column 1. It also ends the \xBF escape, which would
    // take in a hexadecimal digit.
    const HexReading reading = readIntelHex("\xEF\xBB\xBF:0100000055AA\n:00000001FF\n");
    ASSERT_FALSE(reading.error) << reading.error->message();
    EXPECT_EQ(reading.contents.image, (MemoryImage{{0, 0x55}}));
}

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// The text is a std::string because a row may contain zero bytes.
struct Malformed {
    const char* name;
    std::string text;
    std::string message;
};

class HexReaderRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(HexReaderRefuses, WithLineAndReason)
{
    const HexReading reading = readIntelHex(GetParam().text);
    ASSERT_TRUE(reading.error);
    EXPECT_EQ(reading.error->message(), GetParam().message);
    // Holds even where good records came before the fault: in TextAfterEnd, 55h at address 0
    // precedes nothing valid, yet no partial image may be returned.
    EXPECT_TRUE(reading.contents.image.empty());
}

// Appended to most rows so that a missing end record is not a second fault beside the one tested.
const std::string kEnd = ":00000001FF\r\n";

// Rows about something other than the checksum need a correct one, or that would be a fault too:
// in CountDisagrees 02h + 55h = 57h, and 100h - 57h = A9h. The limit of 521 characters is ':' plus
// two digits for each of 255 data bytes and 5 others. In PastSegmentEnd the second byte would fall
// at FFFFh + 1 = 10000h. BinaryFile passes its length, 10, since its zero bytes would otherwise
// end the string early, and splits the literal so that the 'E' is not taken into the \x7F escape.
INSTANTIATE_TEST_SUITE_P(
    Malformed, HexReaderRefuses,
    ::testing::Values(
        Malformed{"BadChecksum", "header\r\n:0100000055AB\r\n" + kEnd, "line 2: checksum is AB, expected AA"},
        Malformed{"OddDigitCount", ":0100000055A\r\n" + kEnd,
                  "line 1: odd number of hexadecimal digits (11); every byte takes two"},
        Malformed{"ShortLine", ":00000001\r\n",
                  "line 1: the record is too short: 4 bytes, where byte count, address, type and checksum take 5"},
        Malformed{"CountDisagrees", ":0200000055A9\r\n" + kEnd,
                  "line 1: the byte count says 2 data bytes, the record holds 1"},
        Malformed{"NotAHexDigit", ":01000000G5AA\r\n" + kEnd, "line 1: 'G' at column 10 is not a hexadecimal digit"},
        Malformed{"SpaceInRecord", ":01000000 55AA\r\n" + kEnd, "line 1: ' ' at column 10 is not a hexadecimal digit"},
        Malformed{"IndentedFirstRecord", "header\r\n  :0100000055AA\r\n" + kEnd,
                  "line 2: the record starts at column 3; a record starts with ':' in column 1"},
        Malformed{"UnknownType", ":0100000655A4\r\n" + kEnd, "line 1: unknown record type 06"},
        Malformed{"StartAddressType", ":0400000300000000F9\r\n" + kEnd,
                  "line 1: record type 03 (start address) is not used in PIC firmware files"},
        Malformed{"GarbageAfterFirstRecord", ":0100000055AA\r\nhello\r\n" + kEnd,
                  "line 2: not a HEX record (a record starts with ':')"},
        Malformed{"EmptyLineBetweenRecords", ":0100000055AA\r\n\r\n" + kEnd, "line 2: empty line between records"},
        Malformed{"TextAfterEnd", kEnd + ":0100000055AA\r\n", "line 2: text after the end record"},
        Malformed{"MissingEndRecord", "header\n:0100000055AA\n",
                  "no end record (:00000001FF) after line 2; the file may be cut short"},
        Malformed{"EmptyFile", "", "the file is empty"},
        Malformed{"NoRecords", "just some text\r\n", "no HEX records in the file (a record line starts with ':')"},
        Malformed{"BinaryFile",
                  std::string("\x7F"
                              "ELF\x02\x01\x01\0\0\0",
                              10),
                  "line 1: byte 7Fh at column 1: binary data, not a HEX text file"},
        Malformed{"HugeLine", ":" + std::string(4000, '0') + "\r\n" + kEnd,
                  "line 1: the line has 4001 characters; a HEX record has at most 521"},
        Malformed{"EndRecordWithData", ":0100000155A9\r\n",
                  "line 1: the end record carries 1 data bytes, it must carry none"},
        Malformed{"ShortExtendedAddress", ":0100000401FA\r\n" + kEnd,
                  "line 1: an extended address record carries 2 data bytes, this one 1"},
        Malformed{"PastSegmentEnd", ":02FFFF000102FD\r\n" + kEnd,
                  "line 1: the data runs past the end of its 64 KiB segment"},
        Malformed{"ConflictingBytes", ":0100000055AA\r\n:0100000056A9\r\n" + kEnd,
                  "line 2: address 0000h is given 56h, an earlier record gave it 55h"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
