// site create, site edit, show and sites run as separate programs on sites
// in a folder of the test's own: the record the tool writes (read back
// through the engine), what it prints, and what it refuses.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sites/site_json.h"
#include "tests/support/file_io.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tests/tool/joined_args.h"
#include "tests/tool/scoped_variable.h"
#include "tests/tool/site_run.h"
#include "tool/register_text.h"

namespace {

namespace fs = std::filesystem;
using velmora::FirmwareVariant;
using velmora::Json;
using velmora::SiteRecord;
using velmora::testing::expectMessage;
using velmora::testing::filesUnder;
using velmora::testing::joined;
using velmora::testing::pathFromUtf8;
using velmora::testing::readFile;
using velmora::testing::recordIn;
using velmora::testing::runTool;
using velmora::testing::TempFolder;
using velmora::testing::utf8Path;
using velmora::testing::writeFile;

using RecordChange = std::function<void(SiteRecord&)>;

// `record` as expected: `change` on `start`, with the times the tool stamped.
void expectRecord(const SiteRecord& record, SiteRecord start, const RecordChange& change)
{
    if (change)
        change(start);
    EXPECT_TRUE(velmora::isRecordTime(record.created)) << record.created;
    EXPECT_TRUE(velmora::isRecordTime(record.changed)) << record.changed;
    start.created = record.created;
    start.changed = record.changed;
    EXPECT_EQ(record, start);
}

// The placeholder warning every site with the default numbers 2 to 10 gets, as export gives it.
const std::string kCallerWarning =
    "velmora-eeprom: warning: phones 2-10 are still the placeholder 79160000000: no SMS goes there, but whoever "
    "has that number can call the alarm for its status; set them to one of the customer's numbers, such as phone "
    "1's\n";
const std::string kDefaultPhoneWarning =
    "velmora-eeprom: warning: phone 1 is still the placeholder 79160000000 but receives SMS (alarm recipients 1, "
    "power/arming recipients 1): the alarm would text a stranger, who could also call it for its status\n" +
    kCallerWarning;

struct CreateCase {
    std::vector<std::string> args; // after "site create DIR"; @SAVED: a settings file, @OTHER: another site
    RecordChange change;           // on a new site's record
    std::string err;               // on standard error
};

TEST(SiteCreate, WritesARecordOfEveryTextLabelAndSettingGiven)
{
    const TempFolder folder;
    // A saved configuration under the maker's name of a variant, and another customer's site.
    const fs::path saved = folder / "Velmora_5ch_2ds_pwr_v1.hex";
    ASSERT_EQ(
        runTool({"export", "-o", utf8Path(saved), "--phone", "1=79101234567", "--delay", "2=55"}, folder.path()).status,
        0);
    ASSERT_EQ(runTool({"site", "create", "other", "--name", "Другой", "--variant", "4+3", "--phone", "1=79990000000",
                       "--channel-name", "1=Ворота", "--arming-delay", "90"},
                      folder.path())
                  .status,
              0);
    const auto savedSettings = [](SiteRecord& r) {
        r.settings.phones.phones[0] = "79101234567";
        r.settings.channels.triggerDelay[1] = 55;
    };
    const CreateCase cases[] = {
        {{"--name", "Дача"}, [](SiteRecord& r) { r.texts.name = "Дача"; }, kDefaultPhoneWarning},
        {{"--name",
          "Дача Ивановых",
          "--address",
          "Тверь, ул. Садовая, 7",
          "--customer",
          "Иванов И. И.",
          "--customer-contact",
          "+7 910 123-45-67",
          "--note",
          "Ключ у соседа",
          "--note",
          "Собака во дворе",
          "--channel-name",
          "1=Входная дверь",
          "--channel-name",
          "5=Протечка, ванная",
          "--phone-owner",
          "1=Иванов — муж",
          "--variant",
          "6+1",
          "--phone",
          "1=79101234567",
          "--contact",
          "5=no",
          "--delay",
          "5=5"},
         [](SiteRecord& r) {
             r.texts.name = "Дача Ивановых";
             r.texts.address = "Тверь, ул. Садовая, 7";
             r.texts.customer = "Иванов И. И.";
             r.texts.contact = "+7 910 123-45-67";
             r.texts.notes = "Ключ у соседа\nСобака во дворе";
             r.texts.channelNames[0] = "Входная дверь";
             r.texts.channelNames[4] = "Протечка, ванная";
             r.texts.phoneOwners[0] = "Иванов — муж";
             r.variant = FirmwareVariant::Discrete6Thermometers1;
             r.settings.phones.phones[0] = "79101234567";
             r.settings.channels.contactMask |= 1u << 4;
             r.settings.channels.triggerDelay[4] = 5;
         },
         kCallerWarning},
        // A settings file: its settings, and the variant its name names.
        {{"--name", "x", "--from", "@SAVED"},
         [&](SiteRecord& r) {
             r.texts.name = "x";
             savedSettings(r);
             r.variant = FirmwareVariant::Discrete5Thermometers2;
         },
         "velmora-eeprom: note: the site's firmware variant is 5+2, as 'Velmora_5ch_2ds_pwr_v1.hex' names it "
         "(--variant gives another)\n" +
             kCallerWarning},
        {{"--name", "x", "--from", "@SAVED", "--variant", "8", "--delay", "2=60"},
         [&](SiteRecord& r) {
             r.texts.name = "x";
             savedSettings(r);
             r.settings.channels.triggerDelay[1] = 60;
         },
         kCallerWarning},
        // Another site: its settings and variant, none of its texts or labels.
        {{"--name", "x", "--from", "@OTHER"},
         [](SiteRecord& r) {
             r.texts.name = "x";
             r.variant = FirmwareVariant::Discrete4Thermometers3;
             r.settings.phones.phones[0] = "79990000000";
             r.settings.channels.armingDelay = 90;
         },
         kCallerWarning},
        {{"--name", "x", "--from", "@OTHER/velmora-site.json", "--variant", "5+2"},
         [](SiteRecord& r) {
             r.texts.name = "x";
             r.variant = FirmwareVariant::Discrete5Thermometers2;
             r.settings.phones.phones[0] = "79990000000";
             r.settings.channels.armingDelay = 90;
         },
         kCallerWarning},
    };
    int made = 0;
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(joined(c.args));
        // The folder is made with the folders it is in.
        const std::string site = "Объекты/" + std::to_string(++made) + "/Дача";
        std::vector<std::string> args{"site", "create", site};
        for (std::string arg : c.args) {
            if (arg.rfind("@SAVED", 0) == 0)
                arg = utf8Path(saved);
            else if (arg.rfind("@OTHER", 0) == 0)
                arg = "other" + arg.substr(6);
            args.push_back(arg);
        }
        const auto outcome = runTool(args, folder.path());
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
        const SiteRecord record = recordIn(folder / site);
        expectRecord(record, velmora::newSiteRecord(), c.change);
        EXPECT_EQ(record.created, record.changed);
    }
}

struct EditCase {
    std::vector<std::string> args; // after "site edit DIR"; @SAVED: a settings file
    RecordChange change;           // on the site as it was
};

TEST(SiteEdit, ChangesOnlyWhatItIsGiven)
{
    const TempFolder folder;
    const fs::path saved = folder / "Velmora_4ch_3ds_pwr_v1.hex";
    ASSERT_EQ(runTool({"export", "-o", utf8Path(saved), "--phone", "1=79105550000", "--sms-delay", "7"}, folder.path())
                  .status,
              0);
    const std::vector<std::string> base{
        "--name",        "Дача",     "--address", "Тверь", "--note",  "Ключ у соседа", "--channel-name", "3=Окно",
        "--phone-owner", "1=Иванов", "--variant", "5+2",   "--phone", "1=79101234567", "--delay",        "1=30"};
    const auto fromSaved = [](SiteRecord& r) {
        r.settings = velmora::Configuration{};
        r.settings.phones.phones[0] = "79105550000";
        r.settings.channels.smsDelay = 7;
    };
    const EditCase cases[] = {
        {{"--address", ""}, [](SiteRecord& r) { r.texts.address.clear(); }},
        {{"--name", " Дача Ивановых "}, [](SiteRecord& r) { r.texts.name = "Дача Ивановых"; }},
        {{"--note", "Собака", "--note", "Код 1234"}, [](SiteRecord& r) { r.texts.notes = "Собака\nКод 1234"; }},
        {{"--note", ""}, [](SiteRecord& r) { r.texts.notes.clear(); }},
        {{"--channel-name", "3=", "--channel-name", "8=Датчик дыма"},
         [](SiteRecord& r) {
             r.texts.channelNames[2].clear();
             r.texts.channelNames[7] = "Датчик дыма";
         }},
        {{"--delay", "5=5", "--purpose", "5=guard"},
         [](SiteRecord& r) {
             r.settings.channels.triggerDelay[4] = 5;
             r.settings.channels.purposeMask &= static_cast<std::uint8_t>(~(1u << 4)); // guard: the bit clear
         }},
        {{"--variant", "8"}, [](SiteRecord& r) { r.variant = FirmwareVariant::Discrete8; }},
        // A settings file: all the settings, and the variant its name names; the texts and labels stay.
        {{"--from", "@SAVED"},
         [&](SiteRecord& r) {
             fromSaved(r);
             r.variant = FirmwareVariant::Discrete4Thermometers3;
         }},
        {{"--from", "@SAVED", "--variant", "6+1", "--alarm-recipients", "0"},
         [&](SiteRecord& r) {
             fromSaved(r);
             r.settings.phones.alarmRecipients = 0;
             r.variant = FirmwareVariant::Discrete6Thermometers1;
         }},
    };
    int made = 0;
    for (const EditCase& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const std::string site = "site" + std::to_string(++made);
        std::vector<std::string> create{"site", "create", site};
        create.insert(create.end(), base.begin(), base.end());
        ASSERT_EQ(runTool(create, folder.path()).status, 0);
        const SiteRecord before = recordIn(folder / site);
        // The site by its folder, or by its record file.
        std::vector<std::string> args{"site", "edit", made % 2 == 0 ? site : site + "/velmora-site.json"};
        for (const std::string& arg : c.args)
            args.push_back(arg == "@SAVED" ? utf8Path(saved) : arg);
        const auto outcome = runTool(args, folder.path());
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        const SiteRecord after = recordIn(folder / site);
        expectRecord(after, before, c.change);
        EXPECT_EQ(after.created, before.created);
        EXPECT_GE(after.changed, before.changed);
    }
}

// show --json of a site: the object show --json gives a HEX file of the
// same settings, byte for byte, then the site's own under its record's keys.
TEST(SiteShow, JsonCarriesTheTextsLabelsAndVariantBesideTheSettings)
{
    const TempFolder folder;
    const std::vector<std::string> settings{"--phone", "1=79101234567", "--delay", "3=40", "--contact", "4=no"};
    std::vector<std::string> exportArgs{"export", "-o", "saved.hex"};
    exportArgs.insert(exportArgs.end(), settings.begin(), settings.end());
    ASSERT_EQ(runTool(exportArgs, folder.path()).status, 0);
    std::vector<std::string> create{"site",          "create",        "Дача",   "--name",         "Дача \"Берёзка\"",
                                    "--address",     "Тверь",         "--note", "Ключ у соседа",  "--note",
                                    "Собака",        "--variant",     "5+2",    "--channel-name", "5=Протечка, ванная",
                                    "--phone-owner", "1=Иванов — муж"};
    create.insert(create.end(), settings.begin(), settings.end());
    ASSERT_EQ(runTool(create, folder.path()).status, 0);

    const auto hex = runTool({"show", "saved.hex", "--json"}, folder.path());
    ASSERT_EQ(hex.status, 0);
    for (const std::string& site : {std::string("Дача"), std::string("Дача/velmora-site.json")}) {
        SCOPED_TRACE(site);
        const auto shown = runTool({"show", site, "--json"}, folder.path());
        EXPECT_EQ(shown.status, 0);
        EXPECT_EQ(shown.err, hex.err); // the same warnings
        ASSERT_FALSE(shown.out.empty());
        EXPECT_EQ(shown.out.find('\n'), shown.out.size() - 1);
        EXPECT_EQ(shown.out.rfind(hex.out.substr(0, hex.out.size() - 2) + ",\"site\":{", 0), 0u) << shown.out;
        const Json object = Json::parse(shown.out);
        EXPECT_EQ(object["site"],
                  Json::parse(R"({"name":"Дача \"Берёзка\"","address":"Тверь","customer":"","contact":"",)"
                              R"("notes":"Ключ у соседа\nСобака"})"));
        EXPECT_EQ(object["variant"], "5+2");
        EXPECT_EQ(object["channelNames"], Json::parse(R"(["","","","","Протечка, ванная","","",""])"));
        EXPECT_EQ(object["phoneOwners"], Json::parse(R"(["Иванов — муж","","","","","","","","",""])"));
        EXPECT_TRUE(object["firmware"].is_null());
        EXPECT_TRUE(velmora::isRecordTime(object["created"].get<std::string>()));
        EXPECT_EQ(object["changed"], object["created"]);
    }

    // The table: the site's texts above the settings, each channel with its name, each number with its owner.
    const auto table = runTool({"show", "Дача"}, folder.path());
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out.rfind("Site name:          Дача \"Берёзка\"\n"
                              "Address:            Тверь\n"
                              "Notes:              Ключ у соседа\n"
                              "                    Собака\n"
                              "Firmware variant:   5+2\n"
                              "Created:            ",
                              0),
              0u)
        << table.out;
    EXPECT_NE(table.out.find("\nChannel  Trigger delay  Contact               Purpose               Name\n"),
              std::string::npos)
        << table.out;
    EXPECT_NE(
        table.out.find("\n5        20 (2.0 s)     nc (normally closed)  tech (technological)  Протечка, ванная\n"),
        std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("\n6        20 (2.0 s)     nc (normally closed)  tech (technological)\n"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("\nPhone 1:          79101234567  Иванов — муж\nPhone 2:          79160000000\n"),
              std::string::npos)
        << table.out;
    // The settings held once as a HEX file's table gives them.
    const auto hexTable = runTool({"show", "saved.hex"}, folder.path());
    const std::size_t once = hexTable.out.find("\nArming delay:");
    ASSERT_NE(once, std::string::npos);
    EXPECT_NE(table.out.find(hexTable.out.substr(once, hexTable.out.find("\nPhone 1:") - once)), std::string::npos)
        << table.out;
}

// The register found by any word of a site, or any digits of one of its
// numbers, as the window's search finds it; a damaged site is found by its
// folder's name, and hides no other.
TEST(Sites, FindsASiteByAnyOfItsWordsOrTheDigitsOfItsNumbers)
{
    const TempFolder folder;
    const fs::path root = folder / "Объекты";
    const std::vector<std::vector<std::string>> sites{
        {"Дача Ивановых", "--address", "Тверь, ул. Садовая, 7", "--customer", "Иванов И. И.", "--phone",
         "1=79101234567", "--phone-owner", "1=Иванов — муж", "--channel-name", "5=Протечка, ванная", "--variant",
         "5+2"},
        {"Офис Петрова", "--address", "Москва", "--phone", "1=79167654321", "--phone-owner", "1=Петров", "--phone",
         "2=79101112233", "--phone-owner", "2=Охрана", "--channel-name", "1=Входная дверь"},
        {"Склад", "--address", "Клин", "--note", "Ёлки у входа", "--phone", "1=79030000001"},
    };
    for (const std::vector<std::string>& site : sites) {
        std::vector<std::string> args{"site", "create", utf8Path(root / pathFromUtf8(site[0])), "--name", site[0]};
        args.insert(args.end(), site.begin() + 1, site.end());
        ASSERT_EQ(runTool(args, folder.path()).status, 0) << joined(args);
    }
    fs::create_directories(root / pathFromUtf8("Сломанный"));
    writeFile(root / pathFromUtf8("Сломанный") / "velmora-site.json", "{\"format\": \"velmora-site\",");
    fs::create_directories(root / pathFromUtf8("Не объект")); // no record: no site

    struct FindCase {
        std::string query;
        std::vector<std::string> folders; // as listed, by name
    };
    const FindCase cases[] = {
        {"", {"Дача Ивановых", "Офис Петрова", "Склад", "Сломанный"}},
        {"910 123", {"Дача Ивановых"}},
        {"+7 (910) 123-45-67", {"Дача Ивановых"}},
        {"7654", {"Офис Петрова"}},
        {"2233", {"Офис Петрова"}},
        {"916000", {}}, // the placeholder is no one's number
        {"ПЕТРОВ", {"Офис Петрова"}},
        {"охрана", {"Офис Петрова"}},
        {"муж", {"Дача Ивановых"}},
        {"протечка", {"Дача Ивановых"}},
        {"входная дверь", {"Офис Петрова"}},
        {"елки", {"Склад"}},
        {"тверь садовая", {"Дача Ивановых"}},
        {"тверь москва", {}},
        {"сломан", {"Сломанный"}}, // a damaged site by its folder's name
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.query);
        std::vector<std::string> args{"sites", utf8Path(root), "--json"};
        if (!c.query.empty()) {
            args.push_back("--find");
            args.push_back(c.query);
        }
        const auto listed = runTool(args, folder.path());
        EXPECT_EQ(listed.status, 0) << listed.err;
        EXPECT_EQ(listed.err, "");
        const Json object = Json::parse(listed.out);
        EXPECT_EQ(object["root"], utf8Path(root));
        std::vector<std::string> folders;
        for (const Json& site : object["sites"])
            folders.push_back(utf8Path(pathFromUtf8(site["folder"].get<std::string>()).filename()));
        EXPECT_EQ(folders, c.folders);
    }

    // For people: a line per site in columns; a damaged one with its reason.
    const auto lines = runTool({"sites", "Объекты", "--find", "петров"}, folder.path());
    EXPECT_EQ(lines.status, 0);
    EXPECT_EQ(lines.err, "");
    const std::string changed = velmora::tool::changeText(recordIn(root / pathFromUtf8("Офис Петрова")).changed);
    EXPECT_EQ(lines.out,
              "Name          Address  Variant  Changed           Folder\n"
              "Офис Петрова  Москва   8        " +
                  changed + "  " + utf8Path(pathFromUtf8("Объекты") / pathFromUtf8("Офис Петрова")) + "\n");
    const auto damaged = runTool({"sites", "Объекты", "--find", "сломан"}, folder.path());
    EXPECT_EQ(damaged.status, 0);
    EXPECT_NE(damaged.out.find("cannot be read: " + utf8Path(pathFromUtf8("Объекты") / pathFromUtf8("Сломанный")) +
                               ": velmora-site.json: line 1, column 26: the text is not valid JSON\n"),
              std::string::npos)
        << damaged.out;
    const auto none = runTool({"sites", "Объекты", "--find", "нет такого"}, folder.path());
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.err, "velmora-eeprom: note: no site in 'Объекты' matches \"нет такого\"\n");
}

#ifndef _WIN32
// Without ROOT, the window's sites folder: the one it remembers, else
// Velmora/Объекты in the documents folder, which needs not exist yet.
TEST(Sites, ListsTheWindowsSitesFolderWhenNoneIsNamed)
{
    const TempFolder home;
    const velmora::testing::ScopedVariable homeVariable("HOME", utf8Path(home.path()));
    const velmora::testing::ScopedVariable config("XDG_CONFIG_HOME", utf8Path(home / "config"));
    const fs::path root = home / "Documents" / "Velmora" / pathFromUtf8("Объекты");
    const auto before = runTool({"sites"}, home.path());
    EXPECT_EQ(before.status, 0);
    EXPECT_EQ(before.out, "");
    expectMessage(before.err, "note: no sites yet: the sites folder '" + utf8Path(root) +
                                  "' does not exist (site create makes a site; the window chooses the folder)");
    ASSERT_EQ(runTool({"site", "create", utf8Path(root / pathFromUtf8("Дача")), "--name", "Дача"}, home.path()).status,
              0);
    const auto listed = runTool({"sites", "--json"}, home.path());
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(Json::parse(listed.out)["sites"][0]["site"]["name"], "Дача");

    // The folder the window chose, in its settings.
    const fs::path chosen = home / "share";
    ASSERT_EQ(
        runTool({"site", "create", utf8Path(chosen / pathFromUtf8("Склад")), "--name", "Склад"}, home.path()).status,
        0);
    fs::create_directories(home / "config" / "Velmora");
    writeFile(home / "config" / "Velmora" / "sites-folder.txt", utf8Path(chosen) + "\n");
    const auto shared = runTool({"sites", "--json"}, home.path());
    EXPECT_EQ(Json::parse(shared.out)["root"], utf8Path(chosen));
    EXPECT_EQ(Json::parse(shared.out)["sites"][0]["site"]["name"], "Склад");
}
#endif

} // namespace
