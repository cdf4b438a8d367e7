// Writing a memory image as Intel HEX: record layout, line ends, extended
// addresses, and that the reader gets the same image back.
#include <gtest/gtest.h>

#include <random>

#include "hex/hex_reader.h"
#include "hex/hex_writer.h"
#include "tool/problem_words.h"

namespace velmora {
namespace {

TEST(HexWriter, SplitsRunsAtGapsAndSixteenByteBoundaries)
{
    HexContents contents;
    contents.lineEnd = "\n";
    for (std::uint32_t address = 0x0E; address < 0x22; ++address) // 0Eh-21h: three blocks
        contents.image[address] = static_cast<std::uint8_t>(address);
    contents.image[0x400E] = 0x3F; // a lone config byte pair
    contents.image[0x400F] = 0x21;
    EXPECT_EQ(writeIntelHex(contents),
              ":02000E000E0FD3\n"
              ":10001000101112131415161718191A1B1C1D1E1F68\n"
              ":0200200020219D\n"
              ":02400E003F2150\n"
              ":00000001FF\n");
}

TEST(HexWriter, AnnouncesSegmentsWithLinearAddressRecords)
{
    HexContents contents;
    contents.image = {{0x0000, 0x01}, {0x1FFFE, 0xAB}};
    EXPECT_EQ(writeIntelHex(contents),
              ":0100000001FE\r\n"
              ":020000040001F9\r\n"
              ":01FFFE00AB57\r\n"
              ":00000001FF\r\n");

    contents.image = {{0x0000, 0x01}};
    contents.extendedAddressing = true; // kept from an INHX32 original
    EXPECT_EQ(writeIntelHex(contents), ":020000040000FA\r\n:0100000001FE\r\n:00000001FF\r\n");

    contents.image.clear();
    EXPECT_EQ(writeIntelHex(contents), ":020000040000FA\r\n:00000001FF\r\n");
}

TEST(HexWriter, ReaderGetsRandomSparseImagesBack)
{
    std::mt19937 random(20261215);
    for (int round = 0; round < 200; ++round) {
        HexContents contents;
        contents.extendedAddressing = round % 2 == 0;
        contents.lineEnd = round % 3 == 0 ? "\n" : "\r\n";
        const int runs = static_cast<int>(random() % 20);
        for (int run = 0; run < runs; ++run) {
            // Mostly low addresses, sometimes anywhere up to the top of the 32-bit space.
            std::uint32_t address =
                round % 5 == 0 ? static_cast<std::uint32_t>(random()) : static_cast<std::uint32_t>(random() % 0x20000);
            const unsigned length = 1 + random() % 70;
            for (unsigned i = 0; i < length && address + i >= address; ++i)
                contents.image[address + i] = static_cast<std::uint8_t>(random());
        }
        const HexReading back = readIntelHex(writeIntelHex(contents));
        ASSERT_FALSE(back.error) << tool::englishText(*back.error);
        EXPECT_EQ(back.contents.image, contents.image) << "round " << round;
    }
}

} // namespace
} // namespace velmora
