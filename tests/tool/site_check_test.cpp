// site check: the check's words, and the built tool run on a site as an
// installer runs it, with a programmer's read-back beside the site.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "files/file_sha256.h"
#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/eeprom_area.h"
#include "settings/eeprom_bytes.h"
#include "sites/firmware_store.h"
#include "tests/support/erased_read_back.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/sample_site.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_chip.h"
#include "tests/tool/expect_contains.h"
#include "tests/tool/site_run.h"
#include "tool/check_words.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::utf8Path;

struct WordsCase {
    const char* name;
    CheckFindings findings;
    std::string summary;
    std::string lines;
};

CheckFindings differing(void (*change)(CheckFindings&))
{
    CheckFindings findings;
    findings.result = CheckResult::Differs;
    ChipComparison chip;
    chip.program = {.area = ChipArea::Program, .inReadBack = true};
    chip.configuration = {.area = ChipArea::Configuration, .inReadBack = true};
    findings.chip = chip;
    change(findings);
    return findings;
}

class CheckWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CheckWordsTest, SayTheFindings)
{
    const WordsCase& test = GetParam();
    EXPECT_EQ(tool::checkSummary(test.findings, FirmwareVariant::Discrete5Thermometers2), test.summary);
    EXPECT_EQ(tool::checkLines(test.findings, testing::sampleSiteTexts()), test.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckWordsTest,
    ::testing::Values(
        WordsCase{"Matches", differing([](CheckFindings& f) { f.result = CheckResult::Match; }), "matches", ""},
        WordsCase{"EepromOnly",
                  [] {
                      CheckFindings f;
                      f.result = CheckResult::Match;
                      f.programNotCompared = CheckFindings::NotCompared::ReadBackHasNoProgram;
                      return f;
                  }(),
                  "matches (EEPROM only: the read-back holds no program)",
                  "program: not checked: the read-back holds the EEPROM only\n"},
        WordsCase{"SettingsAndWords", differing([](CheckFindings& f) {
                      f.settings = {{Setting::Contact, 5, 1, 0}, {Setting::ArmingDelay, 0, 60, 0}};
                      f.chip->program.differing = 14;
                      f.chip->program.firstAddress = 0x0123;
                      f.chip->program.firstRead = kBlankWord;
                      f.chip->program.firstExpected = 0x2805;
                      f.chip->configuration.differing = 1;
                      f.chip->configuration.firstAddress = 0x2007;
                      f.chip->configuration.firstRead = 0x3F25;
                      f.chip->configuration.firstExpected = 0x3F21;
                  }),
                  "differs: 2 settings, 14 program words, the configuration word",
                  "EEPROM settings that differ (the site's → the chip's):\n"
                  "channel 5 (Протечка, ванная) contact: no → nc\n"
                  "arming delay: 60 s → 0 s\n"
                  "program: 14 words differ, the first at 0123h: read 3FFFh (blank), expected 2805h\n"
                  "configuration word 2007h: read 3F25h, expected 3F21h\n"},
        WordsCase{"AValueWhereTheFirmwareHasNone", differing([](CheckFindings& f) {
                      f.chip->program.differing = 1;
                      f.chip->program.firstAddress = 0x0400;
                      f.chip->program.firstRead = 0x0000;
                  }),
                  "differs: 1 program word",
                  "program: 1 word differs, the first at 0400h: read 0000h, expected 3FFFh (blank)\n"},
        WordsCase{"AnotherVariantsProgram", differing([](CheckFindings& f) {
                      f.chip->program.differing = 64;
                      f.chip->program.firstAddress = 0;
                      f.chip->program.firstRead = 0x3303;
                      f.chip->program.firstExpected = 0x3202;
                      f.programVariant = FirmwareVariant::Discrete8;
                      f.programFirmware = "Velmora_8ch_pwr_v1.hex";
                  }),
                  "differs: the program is Velmora_8ch_pwr_v1 (8), the site is 5+2",
                  "program: 64 words differ, the first at 0000h: read 3303h, expected 3202h\n"
                  "the chip holds the program of Velmora_8ch_pwr_v1 (8)\n"},
        WordsCase{"WordsNotRead", differing([](CheckFindings& f) {
                      f.chip->program.unread = 3;
                      f.chip->program.firstUnread = 0x07F0;
                      f.chip->configuration.inReadBack = false;
                  }),
                  "differs: 3 program words not read, the configuration word not read",
                  "program: 3 words not read, the first at 07F0h\nconfiguration word: not read\n"},
        WordsCase{"ABlankEeprom",
                  [] {
                      CheckFindings f;
                      f.eeprom = EepromReading::Blank;
                      f.programNotCompared = CheckFindings::NotCompared::ReadBackHasNoProgram;
                      return f;
                  }(),
                  "differs: a blank EEPROM",
                  "EEPROM: blank (every settings byte FFh); no settings were written to the chip\n"
                  "program: not checked: the read-back holds the EEPROM only\n"},
        WordsCase{"NoReference",
                  [] {
                      CheckFindings f;
                      f.eeprom = EepromReading::Incomplete;
                      f.eepromAddress = 0x4203;
                      f.programNotCompared = CheckFindings::NotCompared::NoReference;
                      return f;
                  }(),
                  "differs: an incomplete EEPROM, the program not compared",
                  "EEPROM: incomplete, no byte at 4203h; the settings were not compared\n"
                  "program: not checked: no firmware to compare it with (the site was never prepared, and the "
                  "sites folder remembers no firmware for its variant)\n"}),
    [](const ::testing::TestParamInfo<WordsCase>& info) { return std::string(info.param.name); });

// A sites folder with the sample site (5+2), its variant's firmware
// remembered, and a programmer's read-backs beside it.
class SiteCheckTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        sites_ = folder.path() / "Объекты";
        SiteRecord record = newSiteRecord();
        record.texts = testing::sampleSiteTexts();
        record.settings = testing::sampleSiteSettings();
        record.variant = testing::kSampleSiteVariant;
        const auto created = createSite(utf8Path(sites_), record);
        ASSERT_TRUE(std::holds_alternative<SiteReading>(created));
        site_ = testing::pathFromUtf8(std::get<SiteReading>(created).folder);
        const fs::path firmware = folder.path() / "Velmora_5ch_2ds_pwr_v1.hex";
        testing::writeFile(firmware, testing::hexText(testing::firmwareImage(testing::kSampleSiteVariant)));
        ASSERT_FALSE(
            rememberFirmware(utf8Path(sites_), {testing::kSampleSiteVariant, utf8Path(firmware),
                                                fileSha256(utf8Path(firmware)).digest, "2027-01-02T10:00:00+03:00"}));
        const fs::path chip = folder.path() / "chip.hex";
        ASSERT_FALSE(patchFirmwareFile(utf8Path(firmware), utf8Path(chip), testing::sampleSiteSettings()).error);
        wholeChip_ = readHexFile(utf8Path(chip)).contents.image;
    }

    testing::TempFolder folder;
    fs::path sites_;
    fs::path site_;
    MemoryImage wholeChip_;
};

struct ToolCase {
    const char* name;
    std::string (*readBack)(const MemoryImage& wholeChip);
    std::vector<std::string> options;
    int status;
    std::vector<std::string> out; // lines of standard output, in their order, from the first
    std::string err;              // a part of standard error's one line; empty: nothing
    bool reported;                // a report in the site's folder, named on the last line
};

class SiteCheckToolTest : public SiteCheckTool, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(SiteCheckToolTest, ExitsWithTheResultAndSaysEveryFinding)
{
    const ToolCase& test = GetParam();
    testing::writeFile(folder.path() / "read.hex", test.readBack(wholeChip_));
    std::vector<std::string> args{"site", "check", utf8Path(site_), "read.hex"};
    args.insert(args.end(), test.options.begin(), test.options.end());
    const testing::ProgramOutcome outcome = testing::runTool(args, folder.path());
    EXPECT_EQ(outcome.status, test.status) << outcome.out << outcome.err;
    std::string expected;
    for (const std::string& line : test.out)
        expected += line + "\n";
    EXPECT_EQ(outcome.out.substr(0, expected.size()), expected) << outcome.out;
    if (test.err.empty())
        EXPECT_EQ(outcome.err, "");
    else
        testing::expectContainsAll(outcome.err, {test.err});

    std::vector<fs::path> reports;
    for (const fs::directory_entry& file : fs::directory_iterator(site_))
        if (file.path().extension() == ".pdf")
            reports.push_back(file.path());
    ASSERT_EQ(reports.size(), test.reported ? 1u : 0u);
    const SiteRecord record = testing::recordIn(site_);
    ASSERT_EQ(record.history.size(), test.status == 2 ? 0u : 1u);
    if (test.reported) {
        const std::string last = "report: " + utf8Path(reports.front()) + "\n";
        EXPECT_TRUE(outcome.out.ends_with(last)) << outcome.out;
        EXPECT_EQ(record.history.front().check->report, utf8Path(reports.front().filename()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SiteCheckToolTest,
    ::testing::Values(ToolCase{"TheWholeChipMatches",
                               [](const MemoryImage& chip) { return testing::hexText(chip); },
                               {},
                               0,
                               {"matches"},
                               "",
                               true},
                      ToolCase{"WithoutAReport",
                               [](const MemoryImage& chip) { return testing::hexText(chip); },
                               {"--no-report"},
                               0,
                               {"matches"},
                               "",
                               false},
                      ToolCase{"TheEepromAloneMatches",
                               [](const MemoryImage&) {
                                   return testing::eepromReadBack(*eepromBytesOf(testing::sampleSiteSettings()), true);
                               },
                               {"--no-report"},
                               0,
                               {"matches (EEPROM only: the read-back holds no program)",
                                "program: not checked: the read-back holds the EEPROM only"},
                               "",
                               false},
                      ToolCase{
                          "AChangedConfigurationWord",
                          [](const MemoryImage& chip) {
                              MemoryImage changed = chip;
                              testing::setWord(changed, 0x2007, 0x3F14);
                              return testing::hexText(changed);
                          },
                          {},
                          1,
                          {"differs: the configuration word", "configuration word 2007h: read 3F14h, expected 3F10h"},
                          "",
                          true},
                      ToolCase{"ABlankEeprom",
                               [](const MemoryImage&) { return testing::kErasedReadBack; },
                               {"--no-report"},
                               1,
                               {"differs: a blank EEPROM"},
                               "",
                               false},
                      ToolCase{"NoHexFile",
                               [](const MemoryImage&) { return std::string("not a HEX file\n"); },
                               {},
                               2,
                               {},
                               "site check: the read-back cannot be checked: ",
                               false},
                      ToolCase{"NothingToCheck",
                               [](const MemoryImage&) { return std::string(":02400E00103F61\n:00000001FF\n"); },
                               {},
                               2,
                               {},
                               "holds neither the EEPROM",
                               false}),
    [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

TEST_F(SiteCheckTool, AFolderWithoutASiteIsBadInput)
{
    testing::writeFile(folder.path() / "read.hex", testing::hexText(wholeChip_));
    const testing::ProgramOutcome outcome = testing::runTool({"site", "check", "nowhere", "read.hex"}, folder.path());
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err, "");
}

} // namespace
} // namespace velmora
