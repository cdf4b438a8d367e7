// Our sixteen EEPROM records and the end record must be exactly what the GNU
// PIC assembler writes when it is given the same 128 EEPROM bytes with "de".
//
// Record layout: gpasm writes each run of used memory as data records of at
// most 16 bytes that never cross a 16-byte address boundary. The EEPROM area
// starts at byte address 4200h (aligned) and is filled without gaps, so gpasm
// writes sixteen records of 10h bytes at 4200h, 4210h, ..., 42F0h, whatever
// the length of the "de" lines; no option is needed for that. Both formats
// that firmware files come in are tried: inhx8m (plain records) and inhx32
// (an extended linear address record 0000h first); for addresses below
// 10000h the data records and the end record are the same in both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex/eeprom_output.h"
#include "tests/peers/expected_eeprom.h"
#include "tests/peers/peer_tools.h"
#include "tests/peers/pic_firmware.h"

namespace velmora::peers {
namespace {

constexpr unsigned kEepromStart = 0x4200;
constexpr unsigned kEepromEnd = kEepromStart + 2 * kEepromSize; // 4300h

class GpasmRecords : public ::testing::TestWithParam<NamedConfiguration> {};

TEST_P(GpasmRecords, OurLinesEqualGpasmRecordsForTheSameEepromBytes)
{
    ASSERT_TRUE(toolAvailable(VELMORA_GPASM, "gpasm", "gputils"));
    const Configuration& configuration = GetParam().configuration;
    const EepromBytes expected = expectedEeprom(configuration);
    const auto ours = update(configuration).lines.lines();
    ASSERT_EQ(ours.size(), 18u);

    for (const std::string format : {"inhx8m", "inhx32"}) {
        SCOPED_TRACE("gpasm -a " + format);
        TempFolder dir;
        const auto assembly = assemble(VELMORA_GPASM, dir.path(), plainFirmwareSource(expected), format, false);
        ASSERT_TRUE(assembly.ok) << assembly.command << " failed:\n" << assembly.log;
        const auto gpasmLines = splitLines(assembly.hex);
        ASSERT_FALSE(gpasmLines.empty());

        std::vector<std::string> eepromLines;
        for (const auto& line : gpasmLines) {
            const auto record = parseHexRecord(line);
            ASSERT_TRUE(record.has_value()) << "gpasm wrote a line that is no valid record: " << line;
            if (record->type == 4) {
                // Only the zero upper address: everything lies below 10000h.
                ASSERT_EQ(record->data, (std::vector<std::uint8_t>{0, 0})) << line;
            }
            const unsigned end = record->address + static_cast<unsigned>(record->data.size());
            if (record->type == 0 && end > kEepromStart && record->address < kEepromEnd) {
                eepromLines.push_back(line);
            }
        }

        // gpasm's records carry the bytes worked out from the settings, one
        // byte per word with high byte 00h; so the source given to gpasm is
        // right, and equal lines below mean our records carry them too.
        ASSERT_EQ(eepromLines.size(), 16u) << assembly.hex;
        EepromBytes fromGpasm{};
        for (std::size_t i = 0; i < eepromLines.size(); ++i) {
            const auto record = parseHexRecord(eepromLines[i]);
            ASSERT_EQ(record->address, kEepromStart + 0x10 * i) << eepromLines[i];
            ASSERT_EQ(record->data.size(), 16u) << eepromLines[i];
            for (std::size_t k = 0; k < 8; ++k) {
                fromGpasm[8 * i + k] = record->data[2 * k];
                EXPECT_EQ(record->data[2 * k + 1], 0) << eepromLines[i];
            }
        }
        ASSERT_EQ(describe(fromGpasm), describe(expected));

        for (std::size_t i = 0; i < 16; ++i) {
            EXPECT_EQ(ours[1 + i], eepromLines[i])
                << "record for byte address " << std::hex << (kEepromStart + 0x10 * i);
        }
        EXPECT_EQ(ours[17], gpasmLines.back()) << "end record";
    }
}

INSTANTIATE_TEST_SUITE_P(Configurations, GpasmRecords, ::testing::ValuesIn(peerConfigurations()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace velmora::peers
