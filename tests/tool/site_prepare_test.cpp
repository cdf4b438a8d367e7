// site prepare run as a separate program on a site in a folder of the
// test's own: the paths it prints, the record it leaves, the firmware the
// sites folder remembers, and its refusals, each with nothing written.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_sha256.h"
#include "sites/firmware_store.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tests/tool/site_run.h"

namespace {

namespace fs = std::filesystem;
using velmora::testing::expectMessage;
using velmora::testing::filesUnder;
using velmora::testing::readFile;
using velmora::testing::recordIn;
using velmora::testing::runTool;
using velmora::testing::TempFolder;
using velmora::testing::utf8Path;
using velmora::testing::writeFile;

// A 5+2 site "Дача" in sites/Дача, every number the customer's (so that no
// warning is printed), and the delivered firmware of two variants beside it.
class SitePrepare : public ::testing::Test {
protected:
    SitePrepare()
    {
        std::vector<std::string> create{"site", "create", "sites/Дача", "--name", "Дача", "--variant", "5+2"};
        for (int phone = 1; phone <= 10; ++phone) {
            create.push_back("--phone");
            create.push_back(std::to_string(phone) + "=7910123450" + std::to_string(phone - 1));
        }
        EXPECT_EQ(runTool(create, folder.path()).status, 0);
        writeFile(folder / "Velmora_5ch_2ds_pwr_v1.hex", velmora::testing::kFirmware);
        writeFile(folder / "Velmora_8ch_pwr_v1.hex",
                  velmora::testing::kFirmwareOpening + ":02001000FF3FB0\n:00000001FF\n");
    }

    // As the tool prints a path: with the system's separators.
    std::string absolute(const std::string& name) const
    {
        return utf8Path(fs::absolute(folder / name).make_preferred());
    }

    TempFolder folder;
};

TEST_F(SitePrepare, PrintsTheFilesMadeAndRemembersTheFirmwareOnce)
{
    const auto first =
        runTool({"site", "prepare", "sites/Дача", "--firmware", "Velmora_5ch_2ds_pwr_v1.hex"}, folder.path());
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const velmora::SiteRecord record = recordIn(folder / "sites/Дача");
    ASSERT_EQ(record.history.size(), 2u);
    const std::string copy = absolute("sites/Дача/" + record.history[0].file);
    const std::string sheet = absolute("sites/Дача/" + record.history[1].file);
    EXPECT_TRUE(record.history[0].file.starts_with("Velmora_5ch_2ds_pwr_v1_Дача_20")) << record.history[0].file;
    EXPECT_EQ(first.out, "copy: " + copy + "\nsheet: " + sheet +
                             "\nfirmware: " + absolute("Velmora_5ch_2ds_pwr_v1.hex") + " (remembered for 5+2)\n");
    EXPECT_TRUE(fs::is_regular_file(velmora::testing::pathFromUtf8(copy)));
    EXPECT_TRUE(fs::is_regular_file(velmora::testing::pathFromUtf8(sheet)));

    // Then the variant picks the firmware; nothing new is remembered.
    const auto second = runTool({"site", "prepare", "sites/Дача"}, folder.path());
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out.find("firmware: "), std::string::npos) << second.out;
    EXPECT_EQ(recordIn(folder / "sites/Дача").history.size(), 4u);
    EXPECT_TRUE(fs::is_regular_file(velmora::testing::pathFromUtf8(copy)));
}

struct PrepareRefusal {
    const char* name;
    std::function<void(const SitePrepare&, const TempFolder&)> setup; // after a first preparation with the 5+2 one
    std::vector<std::string> args;                                    // after "site prepare sites/Дача"
    std::function<std::string(const TempFolder&)> message;
    int status;
};

class SitePrepareRefused : public SitePrepare, public ::testing::WithParamInterface<PrepareRefusal> {
protected:
    void prepareOnce()
    {
        ASSERT_EQ(runTool({"site", "prepare", "sites/Дача", "--firmware", "Velmora_5ch_2ds_pwr_v1.hex"}, folder.path())
                      .status,
                  0);
    }
};

const std::string kRefused = "site prepare refused, nothing written: ";

TEST_P(SitePrepareRefused, SaysWhyAndWritesNothing)
{
    const PrepareRefusal& c = GetParam();
    prepareOnce();
    if (c.setup)
        c.setup(*this, folder);
    const auto before = filesUnder(folder.path());
    std::vector<std::string> args{"site", "prepare", "sites/Дача"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = runTool(args, folder.path());
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, "");
    expectMessage(result.err, c.message(folder));
    EXPECT_EQ(filesUnder(folder.path()), before);
}

std::string absoluteIn(const TempFolder& folder, const std::string& name)
{
    return utf8Path(fs::absolute(folder / name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SitePrepareRefused,
    ::testing::Values(
        PrepareRefusal{"another_variants_name",
                       nullptr,
                       {"--firmware", "Velmora_8ch_pwr_v1.hex"},
                       [](const TempFolder&) {
                           return kRefused +
                                  "the firmware 'Velmora_8ch_pwr_v1.hex' is for 8 channels (8), the site is 5+2; give "
                                  "--firmware with the site's firmware, or, if the site is for 8, change it first "
                                  "with: velmora-eeprom site edit 'sites/Дача' --variant 8";
                       },
                       2},
        PrepareRefusal{"changed",
                       [](const SitePrepare&, const TempFolder& folder) {
                           writeFile(folder / "Velmora_5ch_2ds_pwr_v1.hex", velmora::testing::kProgramOnlyFirmwareLf);
                       },
                       {},
                       [](const TempFolder& folder) {
                           return kRefused + "the firmware remembered for 5+2, '" +
                                  absoluteIn(folder, "Velmora_5ch_2ds_pwr_v1.hex") +
                                  "', changed since it was remembered (SHA-256 " +
                                  velmora::sha256Of(velmora::testing::kProgramOnlyFirmwareLf) + ", remembered " +
                                  velmora::sha256Of(velmora::testing::kFirmware) +
                                  "); if it is a new version from the maker, give it with --firmware to remember it, "
                                  "else put the delivered file back";
                       },
                       2},
        PrepareRefusal{
            "missing",
            [](const SitePrepare&, const TempFolder& folder) { fs::remove(folder / "Velmora_5ch_2ds_pwr_v1.hex"); },
            {},
            [](const TempFolder& folder) {
                return kRefused + "the firmware remembered for 5+2, '" +
                       absoluteIn(folder, "Velmora_5ch_2ds_pwr_v1.hex") +
                       "', cannot be read (No such file or directory); put it back, or give --firmware "
                       "with the site's firmware (the maker names it Velmora_5ch_2ds_pwr_v1.hex), which "
                       "is then remembered in its place";
            },
            2},
        PrepareRefusal{"none_remembered",
                       [](const SitePrepare&, const TempFolder& folder) {
                           fs::remove(folder / "sites" / velmora::kFirmwareStoreFileName);
                       },
                       {},
                       [](const TempFolder&) {
                           return kRefused +
                                  "the sites folder remembers no firmware for 5+2 yet; give --firmware with the "
                                  "site's firmware (the maker names it Velmora_5ch_2ds_pwr_v1.hex)";
                       },
                       2},
        // The 8-channel program, remembered for an 8-channel site, given under a name that names no variant.
        PrepareRefusal{
            "another_variants_bytes",
            [](const SitePrepare&, const TempFolder& folder) {
                EXPECT_EQ(runTool({"site", "create", "sites/Склад", "--name", "Склад"}, folder.path()).status, 0);
                EXPECT_EQ(
                    runTool({"site", "prepare", "sites/Склад", "--firmware", "Velmora_8ch_pwr_v1.hex"}, folder.path())
                        .status,
                    0);
                fs::copy_file(folder / "Velmora_8ch_pwr_v1.hex", folder / "прошивка.hex");
            },
            {"--firmware", "прошивка.hex"},
            [](const TempFolder& folder) {
                return kRefused + "the firmware 'прошивка.hex' is the one remembered for 8 channels (8), '" +
                       absoluteIn(folder, "Velmora_8ch_pwr_v1.hex") +
                       "' (the same bytes), the site is 5+2; give --firmware with the site's firmware, or, "
                       "if the site is for 8, change it first with: velmora-eeprom site edit 'sites/Дача' "
                       "--variant 8";
            },
            2},
        PrepareRefusal{"given_twice",
                       nullptr,
                       {"--firmware", "a.hex", "--firmware", "b.hex"},
                       [](const TempFolder&) {
                           return std::string("--firmware can be given once: the copy is made from one firmware");
                       },
                       2}),
    [](const ::testing::TestParamInfo<PrepareRefusal>& info) { return std::string(info.param.name); });

} // namespace
