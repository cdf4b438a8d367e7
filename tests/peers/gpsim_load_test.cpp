// What the installer does with our lines: open the firmware's HEX file,
// paste lines 1 to 17 over its last lines (its sixteen EEPROM records and the
// end record) and flash. Here the firmware is a stub assembled by gpasm with
// different EEPROM contents, and "flashing" is loading the file into gpsim.
// gpsim then has to show the expected bytes in its EEPROM ("dump e"), keep
// the stub's program words, and the stub's own start-up code, which reads
// the whole EEPROM into RAM, has to find the expected bytes as well.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hex/eeprom_output.h"
#include "tests/peers/expected_eeprom.h"
#include "tests/peers/gpsim_run.h"
#include "tests/peers/peer_tools.h"
#include "tests/peers/pic_firmware.h"

namespace velmora::peers {
namespace {

struct Firmware {
    std::string format; // gpasm -a value
    bool dosNewlines = false;
    std::string hex; // the stub's HEX file as gpasm wrote it
    std::map<unsigned, unsigned> program;
};

// Assembles the copying stub; checks that its file ends the way the user
// expects: sixteen EEPROM records at 4200h..42F0h, then the end record.
void buildStub(const std::filesystem::path& dir, const std::string& format, bool dosNewlines, Firmware& firmware)
{
    ASSERT_TRUE(toolAvailable(VELMORA_GPASM, "gpasm", "gputils"));
    ASSERT_TRUE(toolAvailable(VELMORA_GPSIM, "gpsim", "gpsim"));
    const auto assembly = assemble(VELMORA_GPASM, dir, copyingFirmwareSource(stubEeprom()), format, dosNewlines);
    ASSERT_TRUE(assembly.ok) << assembly.command << " failed:\n" << assembly.log;
    firmware.format = format;
    firmware.dosNewlines = dosNewlines;
    firmware.hex = assembly.hex;
    firmware.program = programWords(assembly.hex);
    ASSERT_GE(firmware.program.size(), 10u) << assembly.hex;

    const auto lines = splitLines(assembly.hex);
    ASSERT_GT(lines.size(), 17u) << assembly.hex;
    const std::size_t tail = lines.size() - 17;
    for (std::size_t i = 0; i < 16; ++i) {
        const auto record = parseHexRecord(lines[tail + i]);
        ASSERT_TRUE(record.has_value()) << lines[tail + i];
        ASSERT_EQ(record->type, 0u) << lines[tail + i];
        ASSERT_EQ(record->address, 0x4200 + 0x10 * i) << lines[tail + i];
        ASSERT_EQ(record->data.size(), 16u) << lines[tail + i];
    }
    ASSERT_EQ(lines.back(), ":00000001FF");
}

// The stub's file with its last 17 lines replaced by `pasted`, written with
// the stub's own line ends.
std::string pasteOver(const Firmware& firmware, const std::vector<std::string>& pasted)
{
    const auto lines = splitLines(firmware.hex);
    const std::string newline = firmware.dosNewlines ? "\r\n" : "\n";
    std::string text;
    for (std::size_t i = 0; i + 17 < lines.size(); ++i)
        text += lines[i] + newline;
    for (const auto& line : pasted)
        text += line + newline;
    return text;
}

unsigned lastWord(const Firmware& firmware)
{
    return firmware.program.rbegin()->first;
}

struct GpsimCase {
    std::string configuration; // name in peerConfigurations()
    std::string format;
    bool dosNewlines;
};

std::string caseName(const GpsimCase& c)
{
    return c.configuration + "_" + c.format + (c.dosNewlines ? "_crlf" : "_lf");
}

void PrintTo(const GpsimCase& c, std::ostream* out)
{
    *out << caseName(c);
}

class GpsimLoad : public ::testing::TestWithParam<GpsimCase> {};

TEST_P(GpsimLoad, FirmwareWithPastedLinesHoldsTheSettings)
{
    const auto& [name, format, dos] = GetParam();
    const Configuration& configuration = peerConfiguration(name).configuration;
    const EepromBytes expected = expectedEeprom(configuration);
    ASSERT_NE(describe(expected), describe(stubEeprom())) << "the stub must start with other bytes";

    TempFolder dir;
    Firmware firmware;
    buildStub(dir.path(), format, dos, firmware);
    if (HasFatalFailure())
        return;

    const auto ours = update(configuration).lines.lines();
    ASSERT_EQ(ours.size(), 18u);
    const std::vector<std::string> pasted(ours.begin() + 1, ours.end());
    writeFile(dir.path() / "configured.hex", pasteOver(firmware, pasted));

    const auto view = runGpsim(dir.path(), "configured.hex", lastWord(firmware));
    ASSERT_EQ(view.problems, "") << view.output;
    ASSERT_TRUE(view.eeprom.has_value()) << "no complete EEPROM dump in gpsim's output:\n" << view.output;
    EXPECT_EQ(describe(*view.eeprom), describe(expected)) << "EEPROM as gpsim loaded it";

    for (const auto& [address, word] : firmware.program) {
        const auto seen = view.program.find(address);
        ASSERT_NE(seen, view.program.end()) << "gpsim did not list program word " << address << ":\n" << view.output;
        EXPECT_EQ(seen->second, word) << "program word " << address;
    }

    const auto copied = copiedBytes(view);
    ASSERT_TRUE(copied.has_value()) << "the stub's copy loop did not finish or RAM was not dumped:\n" << view.output;
    EXPECT_EQ(describe(*copied), describe(expected)) << "EEPROM as the running stub read it";
}

INSTANTIATE_TEST_SUITE_P(Configurations, GpsimLoad,
                         ::testing::Values(GpsimCase{"defaults", "inhx8m", false},
                                           GpsimCase{"defaults", "inhx32", true}, GpsimCase{"maxima", "inhx8m", false},
                                           GpsimCase{"zeros", "inhx32", false},
                                           GpsimCase{"distinct_phones", "inhx8m", true},
                                           GpsimCase{"random_1", "inhx32", false}),
                         [](const auto& info) { return caseName(info.param); });

// The comparison above can fail: the stub as assembled, without our lines,
// loads its own EEPROM contents, which differ from the expected bytes.
TEST(GpsimLoadControl, UntouchedFirmwareDoesNotHoldTheSettings)
{
    TempFolder dir;
    Firmware firmware;
    buildStub(dir.path(), "inhx8m", false, firmware);
    if (HasFatalFailure())
        return;

    const auto view = runGpsim(dir.path(), "firmware.hex", lastWord(firmware));
    ASSERT_EQ(view.problems, "") << view.output;
    ASSERT_TRUE(view.eeprom.has_value()) << view.output;
    EXPECT_EQ(describe(*view.eeprom), describe(stubEeprom()));
    EXPECT_NE(describe(*view.eeprom), describe(expectedEeprom(Configuration{})));
    const auto copied = copiedBytes(view);
    ASSERT_TRUE(copied.has_value()) << view.output;
    EXPECT_EQ(describe(*copied), describe(stubEeprom()));
}

// A pasted record whose checksum no longer fits its data is refused by
// gpsim, and the run reports it as a problem rather than passing.
TEST(GpsimLoadControl, DamagedRecordIsReported)
{
    TempFolder dir;
    Firmware firmware;
    buildStub(dir.path(), "inhx8m", false, firmware);
    if (HasFatalFailure())
        return;

    const auto ours = update(Configuration{}).lines.lines();
    ASSERT_EQ(ours.size(), 18u);
    std::vector<std::string> pasted(ours.begin() + 1, ours.end());
    ASSERT_EQ(pasted[4].substr(9, 2), "30"); // first data byte of the record for 4240h
    pasted[4][10] = '1';                     // "31" without a new checksum
    writeFile(dir.path() / "damaged.hex", pasteOver(firmware, pasted));

    const auto view = runGpsim(dir.path(), "damaged.hex", lastWord(firmware));
    EXPECT_NE(view.problems, "") << view.output;
}

} // namespace
} // namespace velmora::peers
