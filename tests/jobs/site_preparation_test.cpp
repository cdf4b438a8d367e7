// A site prepared in one action, in a sites folder of the test's own: the
// firmware copy and the sheet in the site's folder, under names that never
// replace a file, the record told, and the delivered firmware remembered per
// variant (and refused when it went, changed, or is another variant's).

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "files/file_lock.h"
#include "files/file_sha256.h"
#include "files/hex_file.h"
#include "jobs/site_preparation.h"
#include "settings/fingerprint.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/pdf_text.h"
#include "tests/support/sample_site.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::pathFromUtf8;
using testing::readFile;
using testing::TempFolder;
using testing::utf8Path;
using testing::writeFile;

TEST(PreparedFileStem, NamesTheFirmwareTheSiteAndTheMinute)
{
    struct Case {
        std::string delivered, site, time, stem;
    };
    const Case cases[] = {
        {"Velmora_5ch_2ds_pwr_v1", "Дача Петровых", "2027-01-03T14:05:09+03:00",
         "Velmora_5ch_2ds_pwr_v1_Дача_Петровых_2027-01-03_14-05"},
        // An earlier copy's marks are not kept: the maker's name stays alone.
        {"Velmora_8ch_pwr_v1_Склад_2026-12-01_09-30", "Склад № 4", "2027-01-03T09:00:00Z",
         "Velmora_8ch_pwr_v1_Склад_4_2027-01-03_09-00"},
        {"firmware", "Дача", "2027-12-31T23:59:59-05:00", "firmware_Дача_2027-12-31_23-59"},
        // No letter of the site stays in a file name: the time alone.
        {"Velmora_8ch_pwr_v1", "«»", "2027-01-03T14:05:09+03:00", "Velmora_8ch_pwr_v1_2027-01-03_14-05"},
        // A time that is none of the record's is kept to a file name's letters all the same.
        {"Velmora_8ch_pwr_v1", "Дача", "03.01.2027 14:05", "Velmora_8ch_pwr_v1_Дача_03.01.2027_14_05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preparedFileStem(c.delivered, c.site, c.time), c.stem) << c.delivered << " / " << c.site;
}

// A sites folder with one 5+2 site, and the delivered firmware files outside it.
class Preparing : public ::testing::Test {
public:
    Preparing()
    {
        SiteRecord record = newSiteRecord();
        record.texts = testing::sampleSiteTexts();
        record.settings = testing::sampleSiteSettings();
        record.variant = testing::kSampleSiteVariant;
        EXPECT_TRUE(std::holds_alternative<SiteReading>(createSiteIn(utf8Path(site), record)));
        fs::create_directories(delivered);
        writeFile(firmware5, testing::kFirmware);
        writeFile(firmware8, testing::kFirmwareOpening + ":02001000FF3FB0\n:00000001FF\n");
    }

    std::variant<Preparation, PreparationError> prepare(std::optional<std::string> firmware) const
    {
        return prepareSite({utf8Path(site), "", std::move(firmware)}, sheetFonts());
    }

    Preparation prepared(std::optional<std::string> firmware) const
    {
        auto result = prepare(std::move(firmware));
        if (const auto* error = std::get_if<PreparationError>(&result)) {
            ADD_FAILURE() << "refused: kind " << static_cast<int>(error->kind);
            return {};
        }
        return std::get<Preparation>(std::move(result));
    }

    std::map<std::string, std::string> filesOfSite() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(site))
            files[utf8Path(entry.path().filename())] = readFile(entry.path());
        return files;
    }

    TempFolder folder;
    const fs::path root = folder / "Объекты";
    const fs::path site = root / "Дача Ивановых";
    const fs::path delivered = folder / "Поставка";
    const fs::path firmware5 = delivered / "Velmora_5ch_2ds_pwr_v1.hex";
    const fs::path firmware8 = delivered / "Velmora_8ch_pwr_v1.hex";
};

TEST_F(Preparing, WritesTheCopyAndTheSheetAndTellsTheRecord)
{
    const Preparation made = prepared(utf8Path(firmware5));
    const std::string stem = utf8Path(pathFromUtf8(made.copyPath).stem());
    EXPECT_TRUE(stem.starts_with("Velmora_5ch_2ds_pwr_v1_Дача_Ивановых_20")) << stem;
    EXPECT_EQ(pathFromUtf8(made.copyPath).parent_path(), fs::absolute(site));
    EXPECT_EQ(
        pathFromUtf8(made.sheetPath),
        pathFromUtf8(made.copyPath)
            .replace_filename(pathFromUtf8("Лист_настроек_" + utf8Path(pathFromUtf8(made.copyPath).stem()) + ".pdf")));
    EXPECT_TRUE(made.warnings.empty());

    // The copy holds the site's settings, the rest is the delivered file's.
    const SettingsFileReading copy = readSettingsFile(made.copyPath);
    ASSERT_FALSE(copy.error);
    EXPECT_EQ(copy.configuration, testing::sampleSiteSettings());
    EXPECT_TRUE(readFile(pathFromUtf8(made.copyPath)).starts_with(testing::kFirmwareOpening));

    const DeliveredFirmware firmware{"Velmora_5ch_2ds_pwr_v1.hex", sha256Of(testing::kFirmware)};
    EXPECT_EQ(made.firmware, firmware);
    const SiteRecord& record = made.site.record;
    EXPECT_EQ(record.firmware, firmware);
    ASSERT_EQ(record.history.size(), 2u);
    const std::string fingerprint = fingerprintText(*fingerprintOf(testing::sampleSiteSettings()));
    const HistoryEntry expected[] = {
        {HistoryAction::Preparation,
         record.history[0].time,
         utf8Path(pathFromUtf8(made.copyPath).filename()),
         sha256Of(readFile(pathFromUtf8(made.copyPath))),
         fingerprint,
         firmware.fileName,
         firmware.sha256,
         {}},
        {HistoryAction::Sheet,
         record.history[0].time,
         utf8Path(pathFromUtf8(made.sheetPath).filename()),
         sha256Of(readFile(pathFromUtf8(made.sheetPath))),
         fingerprint,
         firmware.fileName,
         firmware.sha256,
         {}},
    };
    EXPECT_EQ(record.history[0], expected[0]);
    EXPECT_EQ(record.history[1], expected[1]);
    // The record on disk is the one returned.
    const auto onDisk = readSite(utf8Path(site));
    ASSERT_TRUE(std::holds_alternative<SiteReading>(onDisk));
    EXPECT_EQ(std::get<SiteReading>(onDisk).record, record);

    const std::optional<std::string> text = testing::pdfText(pathFromUtf8(made.sheetPath));
    if (!text)
        GTEST_SKIP() << "pdftotext cannot be run here";
    for (const std::string& words : {std::string("Дача Ивановых"), std::string("Входная дверь"),
                                     std::string("Velmora_5ch_2ds_pwr_v1"), fingerprint})
        EXPECT_NE(text->find(words), std::string::npos) << words << " not in:\n" << *text;
}

TEST_F(Preparing, ASecondPreparationKeepsTheFirst)
{
    const Preparation first = prepared(utf8Path(firmware5));
    const std::map<std::string, std::string> before = filesOfSite();
    const Preparation second = prepared(utf8Path(firmware5));
    EXPECT_NE(second.copyPath, first.copyPath);
    EXPECT_NE(second.sheetPath, first.sheetPath);
    const std::map<std::string, std::string> after = filesOfSite();
    // Every file there before is there as it was; a copy and a sheet more.
    for (const auto& [name, bytes] : before) {
        if (name == kRecordFileName || name == kLockFileName)
            continue;
        EXPECT_EQ(after.count(name) ? after.at(name) : "(gone)", bytes) << name;
    }
    EXPECT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(second.site.record.history.size(), 4u);
}

TEST_F(Preparing, ANameTakenByAnyFileGetsTheNextNumber)
{
    const Preparation first = prepared(utf8Path(firmware5));
    // Within the same minute the stem is the same: a sheet alone of the next name takes it too.
    const std::string stem = utf8Path(pathFromUtf8(first.copyPath).stem());
    writeFile(site / pathFromUtf8("Лист_настроек_" + stem + "_2.pdf"), "the installer's own");
    const Preparation second = prepared(utf8Path(firmware5));
    const std::string secondStem = utf8Path(pathFromUtf8(second.copyPath).stem());
    if (!secondStem.starts_with(stem))
        GTEST_SKIP() << "the minute changed between the two";
    EXPECT_EQ(secondStem, stem + "_3");
    EXPECT_EQ(readFile(site / pathFromUtf8("Лист_настроек_" + stem + "_2.pdf")), "the installer's own");
}

TEST_F(Preparing, TheFirmwareGivenIsRememberedForTheVariantAndThenUsedAlone)
{
    const Preparation first = prepared(utf8Path(firmware5));
    EXPECT_TRUE(first.firmwareNewlyRemembered);
    EXPECT_FALSE(first.notRemembered);
    const auto store = readFirmwareStore(utf8Path(root));
    ASSERT_TRUE(std::holds_alternative<FirmwareStore>(store));
    const RememberedFirmware* remembered = rememberedFor(std::get<FirmwareStore>(store), testing::kSampleSiteVariant);
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(pathFromUtf8(remembered->path), fs::absolute(firmware5));
    EXPECT_EQ(remembered->sha256, sha256Of(testing::kFirmware));

    const Preparation second = prepared(std::nullopt);
    EXPECT_FALSE(second.firmwareNewlyRemembered);
    EXPECT_EQ(pathFromUtf8(second.firmwarePath), fs::absolute(firmware5));
    EXPECT_EQ(second.site.record.history.size(), 4u);
    // Given again, it is not remembered anew.
    EXPECT_FALSE(prepared(utf8Path(firmware5)).firmwareNewlyRemembered);
}

// Changes the folders after a first preparation remembered the 5+2
// firmware; gives the firmware to prepare with, none for the remembered one.
using Setup = std::function<std::optional<fs::path>(const Preparing&)>;

struct RefusalCase {
    const char* name;
    Setup setup;
    PreparationError::Kind kind;
    std::optional<FirmwareVariant> other;
};

class PreparingRefused : public Preparing, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PreparingRefused, WritesNothingAndSaysWhy)
{
    const RefusalCase& c = GetParam();
    const Preparation first = prepared(utf8Path(firmware5));
    const std::optional<fs::path> given = c.setup(*this);
    const std::map<std::string, std::string> before = filesOfSite();
    const auto result = prepare(given ? std::optional(utf8Path(*given)) : std::nullopt);
    ASSERT_TRUE(std::holds_alternative<PreparationError>(result));
    const PreparationError& error = std::get<PreparationError>(result);
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_EQ(error.variant, testing::kSampleSiteVariant);
    EXPECT_EQ(error.otherVariant, c.other);
    EXPECT_TRUE(error.madeFiles.empty());
    EXPECT_EQ(filesOfSite(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreparingRefused,
    ::testing::Values(RefusalCase{"changed",
                                  [](const Preparing& p) -> std::optional<fs::path> {
                                      writeFile(p.firmware5, testing::kFirmwareWithShortEepromArea);
                                      return std::nullopt;
                                  },
                                  PreparationError::Kind::FirmwareChanged, std::nullopt},
                      RefusalCase{"missing",
                                  [](const Preparing& p) -> std::optional<fs::path> {
                                      fs::remove(p.firmware5);
                                      return std::nullopt;
                                  },
                                  PreparationError::Kind::FirmwareMissing, std::nullopt},
                      RefusalCase{"another_variants_name",
                                  [](const Preparing& p) -> std::optional<fs::path> { return p.firmware8; },
                                  PreparationError::Kind::NameOfOtherVariant, FirmwareVariant::Discrete8},
                      // The 8-channel program, remembered for 8, given under a name that names no variant.
                      RefusalCase{"another_variants_sha",
                                  [](const Preparing& p) -> std::optional<fs::path> {
                                      EXPECT_FALSE(rememberFirmware(
                                          utf8Path(p.root),
                                          {FirmwareVariant::Discrete8, utf8Path(fs::absolute(p.firmware8)),
                                           sha256Of(readFile(p.firmware8)), "2027-01-03T10:00:00+03:00"}));
                                      const fs::path renamed = p.delivered / "прошивка.hex";
                                      fs::copy_file(p.firmware8, renamed);
                                      return renamed;
                                  },
                                  PreparationError::Kind::ShaOfOtherVariant, FirmwareVariant::Discrete8}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The files are written before the record is told; a record that cannot be
// written then (here another program holds the site for all of
// kSiteLockPatience) leaves them there, complete and named.
TEST_F(Preparing, ARecordNotWrittenLeavesTheFilesMadeAndNamesThem)
{
    const std::string recordBefore = readFile(site / kRecordFileName);
    FileError lockError;
    const std::optional<FileLock> held =
        FileLock::take(utf8Path(site / kLockFileName), std::chrono::milliseconds(1000), &lockError);
    ASSERT_TRUE(held.has_value());
    const auto result = prepare(utf8Path(firmware5));
    ASSERT_TRUE(std::holds_alternative<PreparationError>(result));
    const PreparationError& error = std::get<PreparationError>(result);
    EXPECT_EQ(error.kind, PreparationError::Kind::Record);
    ASSERT_TRUE(error.write);
    EXPECT_EQ(error.write->kind, SiteWriteError::Kind::Locked);
    ASSERT_EQ(error.madeFiles.size(), 2u);
    EXPECT_EQ(readSettingsFile(error.madeFiles[0]).configuration, testing::sampleSiteSettings());
    EXPECT_TRUE(readFile(pathFromUtf8(error.madeFiles[1])).starts_with("%PDF-"));
    EXPECT_EQ(readFile(site / kRecordFileName), recordBefore);
}

TEST_F(Preparing, NoFirmwareGivenOrRememberedIsRefused)
{
    const std::map<std::string, std::string> before = filesOfSite();
    const auto result = prepare(std::nullopt);
    ASSERT_TRUE(std::holds_alternative<PreparationError>(result));
    EXPECT_EQ(std::get<PreparationError>(result).kind, PreparationError::Kind::NoFirmware);
    EXPECT_EQ(filesOfSite(), before);
}

TEST_F(Preparing, ASiteWithANumberThatCannotBeWrittenIsRefusedWithNothingWritten)
{
    // Not the placeholder, and one digit short.
    std::string text = readFile(site / kRecordFileName);
    const std::size_t at = text.find("\"79101234567\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 13, "\"7910123456\"");
    writeFile(site / kRecordFileName, text);
    const std::map<std::string, std::string> before = filesOfSite();
    const auto result = prepare(utf8Path(firmware5));
    ASSERT_TRUE(std::holds_alternative<PreparationError>(result));
    const PreparationError& error = std::get<PreparationError>(result);
    EXPECT_EQ(error.kind, PreparationError::Kind::Site);
    ASSERT_TRUE(error.record);
    EXPECT_EQ(error.record->problem, RecordProblem::BadPhone);
    EXPECT_EQ(filesOfSite(), before);
    EXPECT_FALSE(fs::exists(root / kFirmwareStoreFileName));
}

} // namespace
} // namespace velmora
