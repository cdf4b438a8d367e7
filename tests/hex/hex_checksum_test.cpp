// Record checksums: Intel HEX two's complement, read leniently.
#include <gtest/gtest.h>

#include <string>

#include "hex/hex_checksum.h"
#include "hex/hex_text.h"

namespace velmora {
namespace {

std::string checksumOf(std::string record)
{
    const std::size_t before = record.size();
    AppendChecksum(record);
    return record.substr(before);
}

TEST(HexChecksumTest, WorkedRecords)
{
    struct Case {
        const char* record;
        const char* checksum;
    };
    const Case cases[] = {
        {":1042000014001400140014001400140014001400", "0E"},  {":1042F00000000000000000000000000000000000", "BE"},
        {":10420000AE000000000000000000000000000000", "00"}, // sum 100h: never three digits
        {":104210003C00190078000000FE00010001003700", "9A"},  {":1042F00030003000300030003000000000000000", "CE"},
        {":10420000ae000000000000000000000000000000", "00"}, // lower case counts at its value
        {":10420000ab000000000000000000000000000000", "03"}, // and the checksum is upper case
        {":00000000000000000000000000000000000000000", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        std::string record = c.record;
        AppendChecksum(record);
        EXPECT_EQ(record, std::string(c.record) + c.checksum);
    }
}

TEST(HexChecksumTest, PairsAreReadLeniently)
{
    // The pair is the twentieth, last summed pair after nineteen zero pairs:
    // the checksum is 100h minus its value, worked out here by hand.
    struct Case {
        const char* pair;
        unsigned value;
        const char* checksum;
    };
    const Case cases[] = {
        {"00", 0x00, "00"},
        {"FF", 0xFF, "01"},
        {"ff", 0xFF, "01"},
        {"aE", 0xAE, "52"},
        {"9a", 0x9A, "66"},
        {"G1", 0, "00"}, // first character not a digit: 0
        {"1G", 1, "FF"}, // second not a digit: the first alone
        {"1", 1, "FF"},
        {"F", 15, "F1"},
        {"", 0, "00"},
        {" 1", 0, "00"},
        {"1 ", 1, "FF"},
        {"g", 0, "00"},
        // clang-format off
        {"\xC7" "1", 0, "00"}, // a Windows-1251 letter is no digit
        // clang-format on
        {":1", 0, "00"},
        {"123", 0x12, "EE"}, // nothing after the twentieth pair is read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.pair + "'");
        EXPECT_EQ(checksumOf(":" + std::string(38, '0') + c.pair), c.checksum);
        EXPECT_EQ(intelHexChecksum(c.value), std::stoul(c.checksum, nullptr, 16));
    }
}

TEST(HexChecksumTest, OnlyTheTwentyPairsAfterTheColonCount)
{
    struct Case {
        const char* name;
        std::string record;
        const char* checksum;
    };
    const std::string full = ":1042000014001400140014001400140014001400"; // sum F2h
    const Case cases[] = {
        {"empty", "", "00"},
        {"colon only", ":", "00"},
        {"first character is never read", "F1042000014001400140014001400140014001400", "0E"},
        {"characters after the 41st are ignored", full + "FFFF", "0E"},
        {"short text: missing pairs count 0", ":1042", "AE"},
        {"lone last character counts as one digit", ":10420", "AE"},
        {"lone last digit F", ":1042F", "9F"},
        {"malformed pairs", ":G11G", "FF"},
        {"byte count field is not looked at", ":0042000014001400140014001400140014001400", "1E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checksumOf(c.record), c.checksum);
    }
}

} // namespace
} // namespace velmora
