#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sites/site_folder.h"
#include "sites/site_register.h"
#include "sites/sites_root.h"
#include "sites/template_store.h"
#include "tests/support/file_io.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"

namespace velmora {
namespace {

using testing::pathFromUtf8;
using testing::TempFolder;
using testing::utf8Path;

SiteRecord petrovs()
{
    SiteRecord record;
    record.texts.name = "Дача Петровых";
    record.texts.address = "СНТ «Берёзка», уч. 12";
    record.texts.customer = "Петров Пётр Ильич";
    record.texts.contact = "petrov@example.ru";
    record.texts.notes = "ключ у соседа";
    record.texts.channelNames[4] = "Протечка, ванная";
    record.texts.phoneOwners[2] = "Петрова — жена";
    record.settings.phones.phones[0] = "79101234567";
    return record;
}

TEST(SiteSearch, FindsASiteByAnyOfItsWordsOrDigits)
{
    const SiteRecord record = petrovs();
    const std::pair<const char*, bool> cases[] = {
        {"", true},         {"дача", true},         {"ДАЧА петровых", true}, {"березка", true}, // ё as е
        {"БЕРЁЗКА", true},  {"Пётр", true},         {"petrov@", true},       {"соседа", true},
        {"протечка", true}, {"жена", true},         {"1234567", true},       {"+7 (910) 123-45-67", true},
        {"910 123", true},  {"123-45", true},       {"79160000000", false}, // the placeholder is no one's number
        {"Иванов", false},  {"дача иванов", false},
    };
    for (const auto& [query, found] : cases)
        EXPECT_EQ(siteMatches(record, query), found) << query;
}

TEST(SiteRegister, ListsEverySiteByNameAndADamagedOneHidesNoOther)
{
    TempFolder root;
    const std::string sites = utf8Path(root.path());
    for (const char* name : {"яблоня", "Берёза", "Дача", "apple"}) {
        SiteRecord record;
        record.texts.name = name;
        ASSERT_TRUE(std::holds_alternative<SiteReading>(createSite(sites, record)));
    }
    std::filesystem::create_directory(root.path() / pathFromUtf8("Фото")); // no record: no site
    testing::writeFile(root.path() / pathFromUtf8("Дача") / kRecordFileName, "not json");

    std::optional<FileError> error;
    const std::vector<RegisterEntry> entries = listSites(sites, &error);
    EXPECT_FALSE(error);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].record->texts.name, "apple");
    EXPECT_EQ(entries[1].record->texts.name, "Берёза");
    EXPECT_FALSE(entries[2].record);
    ASSERT_TRUE(entries[2].error);
    EXPECT_EQ(entries[2].error->problem, RecordProblem::NotJson);
    EXPECT_EQ(entries[3].record->texts.name, "яблоня");

    listSites(utf8Path(root.path() / pathFromUtf8("нет такой")), &error);
    EXPECT_TRUE(error);
}

TEST(SiteTemplates, AreListedByNameAndNeverReplacedUnasked)
{
    TempFolder root;
    const std::string sites = utf8Path(root.path());
    const SiteTemplate flat = templateOf(petrovs(), "Квартира");
    ASSERT_TRUE(std::holds_alternative<std::string>(saveTemplate(sites, flat, false)));
    auto again = saveTemplate(sites, flat, false);
    ASSERT_TRUE(std::holds_alternative<SiteWriteError>(again));
    EXPECT_EQ(std::get<SiteWriteError>(again).kind, SiteWriteError::Kind::Exists);
    EXPECT_TRUE(std::holds_alternative<std::string>(saveTemplate(sites, flat, true)));
    ASSERT_TRUE(std::holds_alternative<std::string>(saveTemplate(sites, templateOf(petrovs(), "Дача"), false)));
    const std::vector<TemplateEntry> templates = listTemplates(sites);
    ASSERT_EQ(templates.size(), 2u);
    EXPECT_EQ(templates[0].siteTemplate->name, "Дача");
    EXPECT_EQ(*templates[1].siteTemplate, flat);
    EXPECT_TRUE(listSites(sites).empty()); // the templates' folder is no site
}

#ifndef _WIN32
TEST(SitesRoot, IsInTheDocumentsFolderUnlessAnotherWasChosen)
{
    TempFolder home;
    const std::string config = utf8Path(home.path() / "config");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("HOME", utf8Path(home.path()).c_str(), 1);
    EXPECT_EQ(sitesRoot(), utf8Path(home.path() / "Documents" / "Velmora" / "Объекты"));
    std::filesystem::create_directories(home.path() / "config");
    testing::writeFile(home.path() / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n");
    EXPECT_EQ(sitesRoot(), utf8Path(home.path() / "Документы" / "Velmora" / "Объекты"));
    ASSERT_FALSE(rememberSitesRoot("/mnt/share/Объекты"));
    EXPECT_EQ(sitesRoot(), "/mnt/share/Объекты");
}
#endif

} // namespace
} // namespace velmora
