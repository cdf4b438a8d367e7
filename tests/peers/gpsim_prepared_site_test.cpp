// A site prepared in one action, its firmware copy loaded into gpsim: the
// simulated chip holds the site's settings in its EEPROM, the alarm's own
// start-up code (the copying stub) reads them, and the program words are the
// delivered firmware's.

#include <filesystem>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "jobs/site_preparation.h"
#include "tests/peers/expected_eeprom.h"
#include "tests/peers/gpsim_run.h"
#include "tests/peers/peer_tools.h"
#include "tests/peers/pic_firmware.h"
#include "tests/support/sample_site.h"
#include "tests/support/utf8_path.h"

namespace velmora::peers {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kLastProgramWord = 0x7FF;

TEST(GpsimPreparedSite, TheChipRunsTheSitesSettingsFromTheCopy)
{
    ASSERT_TRUE(toolAvailable(VELMORA_GPASM, "gpasm", "gputils"));
    ASSERT_TRUE(toolAvailable(VELMORA_GPSIM, "gpsim", "gpsim"));
    const TempFolder folder;
    const Assembly assembly =
        assemble(VELMORA_GPASM, folder.path(), copyingFirmwareSource(stubEeprom()), "inhx32", true);
    ASSERT_TRUE(assembly.ok) << assembly.command << " failed:\n" << assembly.log;
    const fs::path delivered = folder / "Velmora_5ch_2ds_pwr_v1.hex";
    fs::rename(folder / "firmware.hex", delivered);

    SiteRecord record = newSiteRecord();
    record.texts = testing::sampleSiteTexts();
    record.settings = testing::sampleSiteSettings();
    record.variant = testing::kSampleSiteVariant;
    const fs::path site = folder / "Объекты" / "Дача";
    ASSERT_TRUE(std::holds_alternative<SiteReading>(createSiteIn(testing::utf8Path(site), record)));
    const auto prepared = prepareSite({testing::utf8Path(site), "", testing::utf8Path(delivered)}, sheetFonts());
    ASSERT_TRUE(std::holds_alternative<Preparation>(prepared))
        << "kind " << static_cast<int>(std::get<PreparationError>(prepared).kind);
    const fs::path copy = testing::pathFromUtf8(std::get<Preparation>(prepared).copyPath);

    // gpsim gets the copy's bytes under a plain name, in a folder of its own.
    const fs::path run = folder / "gpsim";
    fs::create_directory(run);
    fs::copy_file(copy, run / "prepared.hex");
    const GpsimView view = runGpsim(run, "prepared.hex", kLastProgramWord);
    ASSERT_EQ(view.problems, "") << view.output;
    const EepromBytes expected = expectedEeprom(testing::sampleSiteSettings());
    ASSERT_TRUE(view.eeprom.has_value()) << view.output;
    EXPECT_EQ(describe(*view.eeprom), describe(expected));
    const std::optional<EepromBytes> copied = copiedBytes(view);
    ASSERT_TRUE(copied.has_value()) << view.output;
    EXPECT_EQ(describe(*copied), describe(expected));
    for (const auto& [address, word] : programWords(assembly.hex)) {
        const auto seen = view.program.find(address);
        EXPECT_TRUE(seen != view.program.end() && seen->second == word) << "program word " << address;
    }
}

} // namespace
} // namespace velmora::peers
