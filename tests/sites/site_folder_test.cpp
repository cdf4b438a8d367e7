#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "sites/site_folder.h"
#include "sites/site_json.h"
#include "tests/support/file_io.h"
#include "tests/support/sample_history.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace velmora {
namespace {

using testing::pathFromUtf8;
using testing::TempFolder;
using testing::utf8Path;

SiteRecord named(std::string name)
{
    SiteRecord record;
    record.texts.name = std::move(name);
    return record;
}

template <class T, class E>
const T& expectValue(const std::variant<T, E>& result)
{
    if (!std::holds_alternative<T>(result))
        throw std::runtime_error("refused");
    return std::get<T>(result);
}

TEST(SiteFolder, FolderNameKeepsTheNameButWhatNoFolderMayHold)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Дача Петровых", "Дача Петровых"},
        {"ул. Садовая 7/2: кв. \"5\"?", "ул. Садовая 7_2_ кв. _5__"},
        {"  Склад...  ", "Склад"},
        {"con", "con_"},
        {"COM1.txt", "COM1.txt_"},
        {"...", "_"},
        {std::string(100, 'x'), std::string(80, 'x')},
        {"a\\b*c<d>e|f", "a_b_c_d_e_f"},
    };
    for (const auto& [name, folder] : cases)
        EXPECT_EQ(siteFolderName(name), folder) << name;
}

TEST(SiteFolder, ANewSiteGetsAFolderOfItsOwnAndReadsBackWithItsTimes)
{
    TempFolder root;
    const std::string sites = utf8Path(root.path() / pathFromUtf8("Объекты"));
    const SiteReading first = expectValue(createSite(sites, named("Дача")));
    const SiteReading second = expectValue(createSite(sites, named("Дача")));
    EXPECT_EQ(pathFromUtf8(first.folder).filename(), pathFromUtf8("Дача"));
    EXPECT_EQ(pathFromUtf8(second.folder).filename(), pathFromUtf8("Дача (2)"));
    EXPECT_TRUE(isRecordTime(first.record.created));
    EXPECT_EQ(first.record.created, first.record.changed);

    for (const std::string& given : {first.folder, utf8Path(pathFromUtf8(first.folder) / kRecordFileName)}) {
        const SiteReading read = expectValue(readSite(given));
        EXPECT_EQ(read.record, first.record);
        EXPECT_EQ(pathFromUtf8(read.folder), pathFromUtf8(first.folder));
    }
    EXPECT_EQ(siteFolderOf(sites), std::nullopt); // the sites folder is no site
}

TEST(SiteFolder, ASaveOverARecordChangedSinceItWasReadIsRefusedAndLosesNothing)
{
    TempFolder root;
    const SiteReading created = expectValue(createSite(utf8Path(root.path()), named("Склад")));
    const SiteReading window = expectValue(readSite(created.folder));

    // Another program changes the site meanwhile.
    auto other = editSite(created.folder, [](SiteRecord& record) {
        record.texts.customer = "ООО Ромашка";
        return std::optional<RecordError>();
    });
    ASSERT_TRUE(std::holds_alternative<SiteReading>(other));

    SiteRecord mine = window.record;
    mine.settings.channels.armingDelay = 5;
    auto saved = saveSite(window, mine);
    ASSERT_TRUE(std::holds_alternative<SiteWriteError>(saved));
    const SiteWriteError& error = std::get<SiteWriteError>(saved);
    EXPECT_EQ(error.kind, SiteWriteError::Kind::ChangedOnDisk);
    ASSERT_TRUE(error.current);
    EXPECT_EQ(error.current->record.texts.customer, "ООО Ромашка");
    EXPECT_EQ(expectValue(readSite(created.folder)).record.texts.customer, "ООО Ромашка");

    // Saved again over what is there now, knowingly: both are kept.
    mine.texts.customer = error.current->record.texts.customer;
    const SiteReading again = expectValue(saveSite(*error.current, mine));
    EXPECT_EQ(again.record.created, created.record.created);
    const SiteRecord onDisk = expectValue(readSite(created.folder)).record;
    EXPECT_EQ(onDisk.settings.channels.armingDelay, 5);
    EXPECT_EQ(onDisk.texts.customer, "ООО Ромашка");
}

TEST(SiteFolder, ARecordThatWouldNotReadBackIsNeverWritten)
{
    TempFolder root;
    const SiteReading created = expectValue(createSite(utf8Path(root.path()), named("Дом")));
    const std::string before = testing::readFile(pathFromUtf8(created.folder) / kRecordFileName);
    SiteRecord bad = created.record;
    bad.settings.phones.phones[2] = "7910";
    auto saved = saveSite(created, bad);
    ASSERT_TRUE(std::holds_alternative<SiteWriteError>(saved));
    EXPECT_EQ(std::get<SiteWriteError>(saved).kind, SiteWriteError::Kind::Invalid);
    ASSERT_TRUE(std::get<SiteWriteError>(saved).record);
    EXPECT_EQ(std::get<SiteWriteError>(saved).record->problem, RecordProblem::BadPhone);
    EXPECT_EQ(testing::readFile(pathFromUtf8(created.folder) / kRecordFileName), before);
    EXPECT_TRUE(std::holds_alternative<SiteWriteError>(createSite(utf8Path(root.path()), named(""))));
}

TEST(SiteFolder, ANewSiteThatIsRefusedLeavesNoFolderBehind)
{
    TempFolder root;
    const std::filesystem::path folder = root.path() / pathFromUtf8("Новый");
    SiteRecord badPhone = named("Новый");
    badPhone.settings.phones.phones[0] = "7910";
    for (const SiteRecord& refused : {named(""), badPhone}) {
        auto made = createSiteIn(utf8Path(folder), refused);
        ASSERT_TRUE(std::holds_alternative<SiteWriteError>(made));
        EXPECT_EQ(std::get<SiteWriteError>(made).kind, SiteWriteError::Kind::Invalid);
        EXPECT_FALSE(std::filesystem::exists(folder)) << refused.texts.name;
    }
    EXPECT_TRUE(std::holds_alternative<SiteWriteError>(createSite(utf8Path(root.path()), named(""))));
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST(SiteFolder, EditsAtOnceAllTakeEffectOneAfterTheOther)
{
    TempFolder root;
    const SiteReading created = expectValue(createSite(utf8Path(root.path()), named("Дача")));
    std::vector<std::thread> editors;
    for (int index = 0; index < kPhoneCount; ++index)
        editors.emplace_back([&, index] {
            auto edited = editSite(created.folder, [index](SiteRecord& record) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5)); // between the read and the write
                record.texts.phoneOwners[index] = "владелец " + std::to_string(index + 1);
                return std::optional<RecordError>();
            });
            EXPECT_TRUE(std::holds_alternative<SiteReading>(edited));
        });
    for (std::thread& editor : editors)
        editor.join();
    const SiteRecord record = expectValue(readSite(created.folder)).record;
    for (int index = 0; index < kPhoneCount; ++index)
        EXPECT_EQ(record.texts.phoneOwners[index], "владелец " + std::to_string(index + 1));
}

TEST(SiteFolder, AnEditKeepsEveryHistoryEntryByteForByte)
{
    TempFolder root;
    SiteRecord record = named("Дача");
    record.history = testing::sampleHistory();
    const SiteReading created = expectValue(createSite(utf8Path(root.path()), record));
    const auto historyText = [](const std::string& text) { return text.substr(text.find("\"history\": [")); };
    const SiteReading edited = expectValue(editSite(created.folder, [](SiteRecord& changed) {
        changed.texts.address = "Тверь";
        return std::optional<RecordError>();
    }));
    EXPECT_EQ(edited.record.texts.address, "Тверь");
    EXPECT_EQ(edited.record.history, testing::sampleHistory());
    EXPECT_EQ(historyText(testing::readFile(pathFromUtf8(created.folder) / kRecordFileName)),
              historyText(created.text));
}

TEST(SiteFolder, ADamagedRecordIsRefusedWithItsFile)
{
    TempFolder root;
    const SiteReading created = expectValue(createSite(utf8Path(root.path()), named("Дача")));
    const std::filesystem::path file = pathFromUtf8(created.folder) / kRecordFileName;
    testing::writeFile(file, "{\"format\": \"velmora-site\"");
    auto read = readSite(created.folder);
    ASSERT_TRUE(std::holds_alternative<RecordError>(read));
    EXPECT_EQ(std::get<RecordError>(read).problem, RecordProblem::NotJson);
    EXPECT_EQ(pathFromUtf8(std::get<RecordError>(read).path), file);

    std::filesystem::remove(file);
    auto missing = readSite(created.folder);
    ASSERT_TRUE(std::holds_alternative<RecordError>(missing));
    EXPECT_EQ(std::get<RecordError>(missing).problem, RecordProblem::NotRead);
}

} // namespace
} // namespace velmora
