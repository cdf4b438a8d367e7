#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "files/file_sha256.h"
#include "sites/firmware_store.h"
#include "tests/support/file_io.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace velmora {
namespace {

using testing::pathFromUtf8;
using testing::TempFolder;
using testing::utf8Path;

RememberedFirmware firmwareOf(FirmwareVariant variant, const std::string& path, const std::string& bytes)
{
    testing::writeFile(pathFromUtf8(path), bytes);
    return {variant, path, sha256Of(bytes), "2027-01-09T16:40:12+03:00"};
}

FirmwareStore storeIn(const std::string& root)
{
    auto read = readFirmwareStore(root);
    if (auto* error = std::get_if<RecordError>(&read))
        throw std::runtime_error("the store is refused at " + error->place);
    return std::get<FirmwareStore>(read);
}

TEST(FirmwareStore, NoFileIsAnEmptyStore)
{
    TempFolder root;
    EXPECT_TRUE(storeIn(utf8Path(root.path() / pathFromUtf8("Объекты"))).empty());
}

TEST(FirmwareStore, RememberingAVariantReplacesOnlyItsOwnFile)
{
    TempFolder root;
    const std::string sites = utf8Path(root.path() / pathFromUtf8("Объекты"));
    const std::string folder = utf8Path(root.path());
    const RememberedFirmware eight = firmwareOf(FirmwareVariant::Discrete8, folder + "/Velmora_8ch_pwr_v1.hex", "8");
    const RememberedFirmware five =
        firmwareOf(FirmwareVariant::Discrete5Thermometers2, folder + "/Velmora_5ch_2ds_pwr_v1.hex", "5+2");
    const RememberedFirmware newer =
        firmwareOf(FirmwareVariant::Discrete5Thermometers2, folder + "/Velmora_5ch_2ds_pwr_v2.hex", "5+2 v2");
    ASSERT_FALSE(rememberFirmware(sites, five));
    ASSERT_FALSE(rememberFirmware(sites, eight));
    EXPECT_EQ(storeIn(sites), (FirmwareStore{eight, five})); // in the variants' order
    ASSERT_FALSE(rememberFirmware(sites, newer));
    const FirmwareStore store = storeIn(sites);
    EXPECT_EQ(store, (FirmwareStore{eight, newer}));
    EXPECT_EQ(rememberedFor(store, FirmwareVariant::Discrete5Thermometers2), &store[1]);
    EXPECT_EQ(rememberedFor(store, FirmwareVariant::Discrete4Thermometers3), nullptr);
    EXPECT_EQ(otherVariantWithSha(store, FirmwareVariant::Discrete5Thermometers2, eight.sha256), &store[0]);
    EXPECT_EQ(otherVariantWithSha(store, FirmwareVariant::Discrete8, eight.sha256), nullptr);
}

TEST(FirmwareStore, ADamagedStoreIsRefusedAndNeverWrittenOver)
{
    const std::string entry = "{\"variant\": \"8\", \"path\": \"/f/8.hex\", \"sha256\": \"" + std::string(64, 'a') +
                              "\", \"remembered\": \"2027-01-09T16:40:12+03:00\"}";
    const std::string good = "{\"format\": \"velmora-firmware\", \"version\": 1, \"firmware\": [" + entry + "]}";
    struct Damage {
        std::string text;
        RecordProblem problem;
        std::string place;
    };
    const Damage damages[] = {
        {"{\"format\": \"velmora-firmware\"", RecordProblem::NotJson, ""},
        {good.substr(0, good.size() - 2) + ", " + entry + "]}", RecordProblem::DuplicateKey, "/firmware/1/variant"},
        {std::string(good).replace(good.find("\"8\""), 3, "\"9\""), RecordProblem::UnknownWord, "/firmware/0/variant"},
        {std::string(good).replace(good.find("aaaa"), 1, "A"), RecordProblem::BadSha256, "/firmware/0/sha256"},
        {std::string(good).replace(good.find("\"path\""), 6, "\"file\""), RecordProblem::UnknownKey,
         "/firmware/0/file"},
        {std::string(good).replace(good.find("\"version\": 1"), 12, "\"version\": 2"),
         RecordProblem::UnsupportedVersion, "/version"},
    };
    {
        TempFolder root;
        testing::writeFile(root.path() / kFirmwareStoreFileName, good);
        ASSERT_EQ(storeIn(utf8Path(root.path())).size(), 1u); // each damage below is the only fault
    }
    for (const Damage& damage : damages) {
        TempFolder root;
        const auto file = root.path() / kFirmwareStoreFileName;
        testing::writeFile(file, damage.text);
        auto read = readFirmwareStore(utf8Path(root.path()));
        ASSERT_TRUE(std::holds_alternative<RecordError>(read)) << damage.text;
        EXPECT_EQ(std::get<RecordError>(read).problem, damage.problem) << damage.text;
        EXPECT_EQ(std::get<RecordError>(read).place, damage.place) << damage.text;
        EXPECT_EQ(std::get<RecordError>(read).path, utf8Path(file));
        const auto written =
            rememberFirmware(utf8Path(root.path()), {FirmwareVariant::Discrete8, "/f/8.hex", std::string(64, 'b'),
                                                     "2027-01-10T09:00:00+03:00"});
        ASSERT_TRUE(written);
        EXPECT_EQ(written->kind, SiteWriteError::Kind::Invalid);
        EXPECT_EQ(testing::readFile(file), damage.text);
    }
}

TEST(FirmwareStore, AFileThatChangedOrWentIsSaidSo)
{
    TempFolder root;
    const std::string path = utf8Path(root.path() / pathFromUtf8("Velmora_8ch_pwr_v1.hex"));
    const RememberedFirmware firmware = firmwareOf(FirmwareVariant::Discrete8, path, ":00000001FF\r\n");
    EXPECT_EQ(firmwareState(firmware).kind, FirmwareState::Kind::Same);

    testing::writeFile(pathFromUtf8(path), ":00000001FF\n");
    const FirmwareState changed = firmwareState(firmware);
    EXPECT_EQ(changed.kind, FirmwareState::Kind::Changed);
    EXPECT_EQ(changed.sha256, sha256Of(":00000001FF\n"));

    std::filesystem::remove(pathFromUtf8(path));
    const FirmwareState missing = firmwareState(firmware);
    EXPECT_EQ(missing.kind, FirmwareState::Kind::Missing);
    ASSERT_TRUE(missing.file);
    EXPECT_EQ(missing.file->path, path);
}

} // namespace
} // namespace velmora
