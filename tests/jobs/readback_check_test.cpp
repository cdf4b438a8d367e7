// A programmer's read-back checked against a site in its folder: the
// firmware made here, patched with the site's settings as a preparation
// makes its copy, and read back whole or in part as a programmer saves it.

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "files/file_sha256.h"
#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/eeprom_area.h"
#include "jobs/readback_check.h"
#include "settings/eeprom_bytes.h"
#include "settings/fingerprint.h"
#include "sites/firmware_store.h"
#include "tests/support/erased_read_back.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/sample_site.h"
#include "tests/support/temp_folder.h"
#include "tests/support/whole_chip.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::utf8Path;

using testing::firmwareImage;
using testing::hexText;
using testing::setWord;

// A chip's read as a programmer saves it: its own line ends, so never the
// very bytes of the copy written here.
std::string programmerText(const MemoryImage& image)
{
    return writeIntelHex(HexContents{image, "\n", false});
}

// A sites folder with the sample site (5+2) and the delivered firmware of
// two variants, remembered; the site prepared: its copy in its folder.
class ReadBackCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = root / "Объекты";
        SiteRecord record = newSiteRecord();
        record.texts = testing::sampleSiteTexts();
        record.settings = testing::sampleSiteSettings();
        record.variant = testing::kSampleSiteVariant;
        const auto created = createSite(utf8Path(root_), record);
        ASSERT_TRUE(std::holds_alternative<SiteReading>(created));
        site_ = std::get<SiteReading>(created).folder;
        for (const FirmwareVariant variant : {testing::kSampleSiteVariant, FirmwareVariant::Discrete8}) {
            const fs::path file = root.path() / (std::string(variantInfo(variant).fileStem) + ".hex");
            testing::writeFile(file, hexText(firmwareImage(variant)));
            ASSERT_FALSE(rememberFirmware(utf8Path(root_), {variant, utf8Path(file), fileSha256(utf8Path(file)).digest,
                                                            "2027-01-02T10:00:00+03:00"}));
        }
        copy_ = testing::pathFromUtf8(site_) /
                testing::pathFromUtf8("Velmora_5ch_2ds_pwr_v1_Дача_Ивановых_2027-01-02_10-00.hex");
        ASSERT_FALSE(
            patchFirmwareFile(delivered(testing::kSampleSiteVariant), utf8Path(copy_), testing::sampleSiteSettings())
                .error);
        const auto prepared = editSite(site_, [this](SiteRecord& record) -> std::optional<RecordError> {
            HistoryEntry entry;
            entry.action = HistoryAction::Preparation;
            entry.time = "2027-01-02T10:00:00+03:00";
            entry.file = utf8Path(copy_.filename());
            entry.fileSha256 = fileSha256(utf8Path(copy_)).digest;
            entry.fingerprint = fingerprintText(*fingerprintOf(record.settings));
            entry.firmwareName = std::string(variantInfo(testing::kSampleSiteVariant).fileStem) + ".hex";
            entry.firmwareSha256 = fileSha256(delivered(testing::kSampleSiteVariant)).digest;
            record.history.push_back(entry);
            return std::nullopt;
        });
        ASSERT_TRUE(std::holds_alternative<SiteReading>(prepared));
    }

    SiteReading expectRecord() const
    {
        auto read = readSite(site_);
        if (!std::holds_alternative<SiteReading>(read)) {
            ADD_FAILURE() << "the site cannot be read";
            return {};
        }
        return std::get<SiteReading>(std::move(read));
    }

    std::string delivered(FirmwareVariant variant) const
    {
        return utf8Path(root.path() / (std::string(variantInfo(variant).fileStem) + ".hex"));
    }

    // The whole chip as the site's copy has it.
    MemoryImage wholeChip() const { return readHexFile(utf8Path(copy_)).contents.image; }

    std::string readBack(const std::string& text, const std::string& name = "chip.hex") const
    {
        const fs::path path = root.path() / name;
        testing::writeFile(path, text);
        return utf8Path(path);
    }

    std::variant<ReadBackCheck, CheckError> check(const std::string& readBackPath, bool report = true) const
    {
        return checkReadBack({.site = site_, .root = "", .readBack = readBackPath, .report = report}, sheetFonts());
    }

    CheckFindings findingsOf(const std::string& readBackPath) const
    {
        const auto checked = check(readBackPath, false);
        if (const CheckError* error = std::get_if<CheckError>(&checked)) {
            ADD_FAILURE() << "refused, kind " << static_cast<int>(error->kind);
            return {};
        }
        return std::get<ReadBackCheck>(checked).entry.check.value_or(CheckFindings{});
    }

    TempFolder root;
    fs::path root_;
    std::string site_;
    fs::path copy_;
};

TEST_F(ReadBackCheckTest, TheChipAsPreparedMatches)
{
    const CheckFindings findings = findingsOf(readBack(programmerText(wholeChip())));
    EXPECT_EQ(findings.result, CheckResult::Match);
    EXPECT_EQ(findings.eeprom, EepromReading::Read);
    EXPECT_TRUE(findings.settings.empty());
    ASSERT_TRUE(findings.chip);
    EXPECT_TRUE(findings.chip->program.matches());
    EXPECT_TRUE(findings.chip->configuration.matches());
    EXPECT_FALSE(findings.programNotCompared);
    EXPECT_FALSE(findings.programVariant);
}

// The copy itself chosen as the read-back would pass for a chip proven right.
TEST_F(ReadBackCheckTest, TheCopyPreparedForTheSiteIsNoReadBack)
{
    const auto checked = check(utf8Path(copy_));
    ASSERT_TRUE(std::holds_alternative<CheckError>(checked));
    EXPECT_EQ(std::get<CheckError>(checked).kind, CheckError::Kind::PreparedCopy);
    EXPECT_EQ(std::get<CheckError>(checked).copy, utf8Path(copy_.filename()));
    EXPECT_EQ(expectRecord().record.history.size(), 1u);
}

TEST_F(ReadBackCheckTest, ACopyChangedSinceItsPreparationIsNotTheReference)
{
    const std::string path = readBack(programmerText(wholeChip()));
    testing::writeFile(copy_, hexText(firmwareImage(FirmwareVariant::Discrete8)));
    const CheckFindings findings = findingsOf(path);
    EXPECT_EQ(findings.reference, "Velmora_5ch_2ds_pwr_v1.hex"); // the delivered firmware of its variant
    EXPECT_EQ(findings.result, CheckResult::Match);
}

TEST_F(ReadBackCheckTest, AnotherVariantsProgramIsNamed)
{
    const std::string flashed = utf8Path(root.path() / "flashed.hex");
    ASSERT_FALSE(
        patchFirmwareFile(delivered(FirmwareVariant::Discrete8), flashed, testing::sampleSiteSettings()).error);
    const CheckFindings findings = findingsOf(flashed);
    EXPECT_EQ(findings.result, CheckResult::Differs);
    EXPECT_TRUE(findings.settings.empty()); // the settings are right: only the program tells
    ASSERT_TRUE(findings.chip);
    EXPECT_EQ(findings.chip->program.differing, static_cast<int>(testing::kTestProgramWords));
    EXPECT_EQ(findings.programVariant, FirmwareVariant::Discrete8);
    EXPECT_EQ(findings.programFirmware, "Velmora_8ch_pwr_v1.hex");
}

// The site's variant changed after it was prepared: its copy is the old
// variant's, so a chip flashed with that copy is not right for the site now.
TEST_F(ReadBackCheckTest, ACopyPreparedForTheSitesFormerVariantIsNotTheReference)
{
    const std::string path = readBack(programmerText(wholeChip()));
    const auto edited = editSite(site_, [](SiteRecord& record) -> std::optional<RecordError> {
        record.variant = FirmwareVariant::Discrete8;
        return std::nullopt;
    });
    ASSERT_TRUE(std::holds_alternative<SiteReading>(edited));
    const CheckFindings findings = findingsOf(path);
    EXPECT_EQ(findings.result, CheckResult::Differs);
    EXPECT_EQ(findings.reference, "Velmora_8ch_pwr_v1.hex");
    EXPECT_EQ(findings.programVariant, testing::kSampleSiteVariant);
    EXPECT_EQ(findings.programFirmware, "Velmora_5ch_2ds_pwr_v1.hex");
}

struct ChipChange {
    const char* name;
    void (*change)(MemoryImage& image);
    int programDiffering;
    int configurationDiffering;
    std::optional<unsigned> firstAddress; // of the area that differs
    std::optional<unsigned> firstRead;
};

class ChipChangeTest : public ReadBackCheckTest, public ::testing::WithParamInterface<ChipChange> {};

TEST_P(ChipChangeTest, DiffersWhereTheChipDoes)
{
    const ChipChange& test = GetParam();
    MemoryImage image = wholeChip();
    test.change(image);
    const CheckFindings findings = findingsOf(readBack(programmerText(image)));
    EXPECT_EQ(findings.result, CheckResult::Differs);
    EXPECT_TRUE(findings.settings.empty());
    ASSERT_TRUE(findings.chip);
    EXPECT_EQ(findings.chip->program.differing, test.programDiffering);
    EXPECT_EQ(findings.chip->configuration.differing, test.configurationDiffering);
    const AreaComparison& area = test.programDiffering ? findings.chip->program : findings.chip->configuration;
    EXPECT_EQ(area.firstAddress, test.firstAddress);
    EXPECT_EQ(area.firstRead, test.firstRead);
    EXPECT_FALSE(findings.programVariant);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChipChangeTest,
    ::testing::Values(ChipChange{"ABlankArea",
                                 [](MemoryImage& image) {
                                     for (unsigned address = 0x10; address < 0x18; ++address)
                                         setWord(image, address, kBlankWord);
                                 },
                                 8, 0, 0x10, kBlankWord},
                      ChipChange{"AChangedConfigurationWord",
                                 [](MemoryImage& image) { setWord(image, 0x2007, 0x3F14); }, 0, 1, 0x2007, 0x3F14},
                      ChipChange{"AWordPastTheFirmware", [](MemoryImage& image) { setWord(image, 0x0400, 0x0000); }, 1,
                                 0, 0x0400, 0x0000}),
    [](const ::testing::TestParamInfo<ChipChange>& info) { return std::string(info.param.name); });

TEST_F(ReadBackCheckTest, AnEepromOnlyReadMatchesWithoutTheProgram)
{
    const EepromBytes bytes = eepromBytesOf(testing::sampleSiteSettings()).value();
    const CheckFindings findings = findingsOf(readBack(testing::eepromReadBack(bytes, false)));
    EXPECT_EQ(findings.result, CheckResult::Match);
    EXPECT_EQ(findings.programNotCompared, CheckFindings::NotCompared::ReadBackHasNoProgram);
    EXPECT_FALSE(findings.chip);
}

TEST_F(ReadBackCheckTest, ABlankEepromIsToldApart)
{
    const CheckFindings findings = findingsOf(readBack(testing::kErasedReadBack));
    EXPECT_EQ(findings.result, CheckResult::Differs);
    EXPECT_EQ(findings.eeprom, EepromReading::Blank);
    EXPECT_TRUE(findings.settings.empty());
}

// Another program's data in the EEPROM (a high byte not 00h, a count of
// recipients above 10) is a chip that is not right, kept in the history like
// a blank one; not a file that cannot be checked.
TEST_F(ReadBackCheckTest, AnEepromHoldingNoSettingsIsAFinding)
{
    MemoryImage image = wholeChip();
    image[kEepromAreaAddress + 1] = 0x34;
    const std::string path = readBack(programmerText(image));
    const CheckFindings findings = findingsOf(path);
    EXPECT_EQ(findings.result, CheckResult::Differs);
    EXPECT_EQ(findings.eeprom, EepromReading::NotSettings);
    EXPECT_EQ(findings.eepromAddress, kEepromAreaAddress + 1);
    EXPECT_TRUE(findings.settings.empty());
}

TEST_F(ReadBackCheckTest, AProgramReadWithoutItsEepromIsNoMatch)
{
    MemoryImage image = wholeChip();
    image.erase(image.lower_bound(kEepromAreaAddress), image.lower_bound(kEepromAreaEnd));
    const CheckFindings findings = findingsOf(readBack(programmerText(image)));
    EXPECT_EQ(findings.result, CheckResult::Differs);
    EXPECT_EQ(findings.eeprom, EepromReading::Absent);
    ASSERT_TRUE(findings.chip);
    EXPECT_TRUE(findings.chip->program.matches());
}

TEST_F(ReadBackCheckTest, WithoutAReferenceTheProgramIsNotComparedAndTheChipNotProven)
{
    const std::string path = readBack(programmerText(wholeChip()));
    fs::remove(copy_);
    fs::remove(root_ / kFirmwareStoreFileName);
    const CheckFindings findings = findingsOf(path);
    EXPECT_EQ(findings.result, CheckResult::Differs);
    EXPECT_EQ(findings.programNotCompared, CheckFindings::NotCompared::NoReference);
    EXPECT_TRUE(findings.settings.empty());
}

struct RefusalCase {
    const char* name;
    std::string text;
    CheckError::Kind kind;
};

class RefusalTest : public ReadBackCheckTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusesWhatCannotBeChecked)
{
    const auto checked = check(readBack(GetParam().text));
    ASSERT_TRUE(std::holds_alternative<CheckError>(checked));
    EXPECT_EQ(std::get<CheckError>(checked).kind, GetParam().kind);
    EXPECT_EQ(expectRecord().record.history.size(), 1u); // the preparation alone
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(RefusalCase{"NoHexText", "PK\x03\x04 a zip file", CheckError::Kind::ReadBack},
                      RefusalCase{"ABadChecksum", testing::kFirmwareWithBadChecksum, CheckError::Kind::ReadBack},
                      RefusalCase{"TheConfigurationWordAlone", ":02400E00103F61\n:00000001FF\n",
                                  CheckError::Kind::NothingToCheck}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(ReadBackCheckTest, EachCheckGoesIntoTheHistoryWithAReportOfItsOwn)
{
    MemoryImage image = wholeChip();
    setWord(image, 0x2007, 0x3F14);
    const std::string path = readBack(programmerText(image));
    const auto first = check(path);
    const auto second = check(path);
    ASSERT_TRUE(std::holds_alternative<ReadBackCheck>(first));
    ASSERT_TRUE(std::holds_alternative<ReadBackCheck>(second));
    const ReadBackCheck& made = std::get<ReadBackCheck>(first);
    const ReadBackCheck& again = std::get<ReadBackCheck>(second);

    EXPECT_NE(made.reportPath, again.reportPath);
    for (const ReadBackCheck* each : {&made, &again}) {
        EXPECT_TRUE(fs::is_regular_file(testing::pathFromUtf8(each->reportPath))) << each->reportPath;
        EXPECT_EQ(fs::path(testing::pathFromUtf8(each->reportPath)).parent_path(), testing::pathFromUtf8(site_));
        EXPECT_EQ(testing::readFile(testing::pathFromUtf8(each->reportPath)).rfind("%PDF-", 0), 0u);
        EXPECT_EQ(fs::path(testing::pathFromUtf8(each->reportPath)).filename(),
                  testing::pathFromUtf8(each->entry.check->report));
    }
    EXPECT_EQ(made.entry.check->report.rfind("Акт_проверки_Дача_Ивановых_", 0), 0u) << made.entry.check->report;

    // As written on disk, read again.
    const SiteReading onDisk = expectRecord();
    ASSERT_EQ(onDisk.record.history.size(), 3u); // the preparation, then the two checks
    const HistoryEntry& entry = onDisk.record.history[1];
    EXPECT_EQ(entry, made.entry);
    EXPECT_EQ(entry.action, HistoryAction::Check);
    EXPECT_EQ(entry.file, path);
    EXPECT_EQ(entry.fileSha256, fileSha256(path).digest);
    EXPECT_EQ(entry.fingerprint, fingerprintText(*fingerprintOf(testing::sampleSiteSettings())));
    EXPECT_EQ(entry.firmwareName, utf8Path(copy_.filename()));
    EXPECT_EQ(entry.firmwareSha256, fileSha256(utf8Path(copy_)).digest);
    ASSERT_TRUE(entry.check);
    EXPECT_EQ(entry.check->result, CheckResult::Differs);
    EXPECT_EQ(entry.check->reference, utf8Path(copy_.filename()));
    EXPECT_EQ(onDisk.record.history.back(), again.entry);
    EXPECT_EQ(again.site.record.history, onDisk.record.history);
}

TEST_F(ReadBackCheckTest, WithoutAReportNoFileIsMade)
{
    const auto checked = check(readBack(programmerText(wholeChip())), false);
    ASSERT_TRUE(std::holds_alternative<ReadBackCheck>(checked));
    EXPECT_TRUE(std::get<ReadBackCheck>(checked).reportPath.empty());
    EXPECT_TRUE(std::get<ReadBackCheck>(checked).entry.check->report.empty());
    int pdfs = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(testing::pathFromUtf8(site_)))
        pdfs += file.path().extension() == ".pdf";
    EXPECT_EQ(pdfs, 0);
}

TEST(NewestHexFile, TheLastChangedHexFileRightInTheFolder)
{
    TempFolder folder;
    EXPECT_EQ(newestHexFile(utf8Path(folder.path())), std::nullopt);
    const auto write = [&](const std::string& name, int minutesAgo) {
        const fs::path path = folder.path() / name;
        testing::writeFile(path, testing::kFirmware);
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    };
    write("old.hex", 30);
    write("newer.HEX", 10);
    write("newest.txt", 1);
    fs::create_directory(folder.path() / "inner");
    write("inner/newest.hex", 1);
    EXPECT_EQ(newestHexFile(utf8Path(folder.path())), utf8Path(folder.path() / "newer.HEX"));
    EXPECT_EQ(newestHexFile(utf8Path(folder.path() / "missing")), std::nullopt);
    // A copy just prepared is newest, and no read-back.
    HistoryEntry prepared;
    prepared.action = HistoryAction::Preparation;
    prepared.file = "newer.HEX";
    EXPECT_EQ(newestHexFile(utf8Path(folder.path()), preparedFileNames({prepared})),
              utf8Path(folder.path() / "old.hex"));
}

} // namespace
} // namespace velmora
