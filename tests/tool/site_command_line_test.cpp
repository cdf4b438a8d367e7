// The site commands' command lines read into a request, without starting
// the program: the two words that name a command, the site's texts as
// given (trimmed, checked, the notes made of the --note lines), the
// register's folder and search, and what is refused.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tool/expect_contains.h"
#include "tests/tool/joined_args.h"
#include "tool/command_line.h"
#include "tool/help_text.h"

namespace {

using velmora::FirmwareVariant;
using velmora::SiteText;
using velmora::testing::expectContainsAll;
using velmora::testing::joined;
using velmora::tool::Command;
using velmora::tool::parseCommandLine;
using velmora::tool::SettingValue;
using velmora::tool::SiteTextValue;

struct SiteRequestCase {
    std::vector<std::string> args;
    Command command;
    std::string input;
    std::vector<SiteTextValue> texts = {};
    std::optional<FirmwareVariant> variant = std::nullopt;
    std::optional<std::string> settingsFile = std::nullopt;
    std::vector<SettingValue> settings = {};
    std::string find = "";
    bool json = false;
};

TEST(SiteCommandLine, BuildsTheRequest)
{
    const std::string longest(40, 'x');
    const SiteRequestCase cases[] = {
        {{"site", "create", "Дача", "--name", "Дача Ивановых"},
         Command::SiteCreate,
         "Дача",
         {{SiteText::Name, 0, "Дача Ивановых"}}},
        // Every text, trimmed; the --note lines make the notes, an empty one none.
        {{"site",
          "create",
          "d",
          "--name",
          "  Дача ",
          "--address",
          "Тверь\u00A0",
          "--customer",
          "Иванов",
          "--customer-contact",
          "+7 910 123-45-67",
          "--note",
          "Ключ у соседа",
          "--note",
          "",
          "--note",
          "Собака",
          "--channel-name",
          "1=Входная дверь",
          "--channel-name",
          "8=" + longest,
          "--phone-owner",
          "10= Петров — муж"},
         Command::SiteCreate,
         "d",
         {{SiteText::Name, 0, "Дача"},
          {SiteText::Address, 0, "Тверь"},
          {SiteText::Customer, 0, "Иванов"},
          {SiteText::Contact, 0, "+7 910 123-45-67"},
          {SiteText::ChannelName, 0, "Входная дверь"},
          {SiteText::ChannelName, 7, longest},
          {SiteText::PhoneOwner, 9, "Петров — муж"},
          {SiteText::Notes, 0, "Ключ у соседа\nСобака"}}},
        // --contact stays the channels' setting; the texts look like options and are taken all the same.
        {{"site", "create", "d", "--name=--x", "--contact", "3=no", "--variant", "5+2", "--from", "a.hex"},
         Command::SiteCreate,
         "d",
         {{SiteText::Name, 0, "--x"}},
         FirmwareVariant::Discrete5Thermometers2,
         "a.hex",
         {{"--contact", "3=no"}}},
        // site edit takes what it is given, an empty text to empty it.
        {{"site", "edit", "d/velmora-site.json", "--address", "", "--channel-name", "3="},
         Command::SiteEdit,
         "d/velmora-site.json",
         {{SiteText::Address, 0, ""}, {SiteText::ChannelName, 2, ""}}},
        {{"site", "edit", "d", "--note", ""}, Command::SiteEdit, "d", {{SiteText::Notes, 0, ""}}},
        {{"site", "edit", "d", "--delay", "5=5"},
         Command::SiteEdit,
         "d",
         {},
         std::nullopt,
         std::nullopt,
         {{"--delay", "5=5"}}},
        {{"site", "edit", "d", "--variant", "4+3"},
         Command::SiteEdit,
         "d",
         {},
         FirmwareVariant::Discrete4Thermometers3},
        {{"sites"}, Command::Sites, ""},
        {{"sites", "/srv/Объекты", "--find", "Петров 910", "--json"},
         Command::Sites,
         "/srv/Объекты",
         {},
         std::nullopt,
         std::nullopt,
         {},
         "Петров 910",
         true},
    };
    for (const SiteRequestCase& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args);
        ASSERT_TRUE(result.request.has_value()) << result.error;
        EXPECT_EQ(result.request->command, c.command);
        EXPECT_EQ(result.request->input, c.input);
        EXPECT_EQ(result.request->siteTexts, c.texts);
        EXPECT_EQ(result.request->variant, c.variant);
        EXPECT_EQ(result.request->settingsFile, c.settingsFile);
        EXPECT_EQ(result.request->settings, c.settings);
        EXPECT_EQ(result.request->find, c.find);
        EXPECT_EQ(result.request->json, c.json);
    }
}

// The texts and the words to find are what the user typed, read in the
// terminal's encoding as --site is; folder names stay the system's bytes.
TEST(SiteCommandLine, TakesTheTextsThroughTheTypedTextRule)
{
    // As a terminal in another encoding would give them: here, letters in upper case.
    const velmora::tool::TypedText upper = [](std::string_view typed) {
        std::string text(typed);
        for (char& c : text)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        return text;
    };
    const auto created = parseCommandLine({"site", "create", "dir", "--name", "a", "--channel-name", "2=b"}, 80, upper);
    ASSERT_TRUE(created.request.has_value()) << created.error;
    EXPECT_EQ(created.request->input, "dir");
    EXPECT_EQ(created.request->siteTexts,
              (std::vector<SiteTextValue>{{SiteText::Name, 0, "A"}, {SiteText::ChannelName, 1, "B"}}));
    const auto found = parseCommandLine({"sites", "root", "--find", "x"}, 80, upper);
    ASSERT_TRUE(found.request.has_value()) << found.error;
    EXPECT_EQ(found.request->input, "root");
    EXPECT_EQ(found.request->find, "X");
}

struct SiteRefusal {
    std::vector<std::string> args;
    std::string message; // after "velmora-eeprom: "
};

TEST(SiteCommandLine, RefusesBadInputWithOneLineAndStatusTwo)
{
    const std::string siteCreateUsage = "velmora-eeprom site create DIR --name TEXT [OPTIONS]";
    const std::string commands =
        "; the commands are export, image, show, patch, sheet, diff, site create, site edit, site prepare, site check, "
        "site show and sites; "
        "see "
        "'velmora-eeprom --help'";
    const std::string rtl = "\xD7\x90"; // Hebrew alef
    const SiteRefusal cases[] = {
        {{"site"},
         "site needs what to do: site create (make a site's folder and record), site edit (change a site's "
         "record), site prepare (write a site's firmware copy and sheet), site check (check a programmer's "
         "read-back against a site) or site show (print a site and its history); see 'velmora-eeprom site --help'"},
        {{"site", "crate", "d"}, "unknown command 'site crate' (did you mean 'site create'?)" + commands},
        {{"site", "list"}, "unknown command 'site list'" + commands},
        {{"stie"}, "unknown command 'stie' (did you mean 'site'?)" + commands},
        {{"site", "create", "d"}, "site create needs --name TEXT, the site's name: " + siteCreateUsage},
        {{"site", "create", "--name", "x"}, "site create needs the site's folder: " + siteCreateUsage},
        {{"site", "create", "", "--name", "x"}, "site create DIR: the file name is empty"},
        {{"site", "create", "d", "e", "--name", "x"},
         "unexpected word 'e': site create takes one file, DIR; see 'velmora-eeprom site create --help'"},
        {{"site", "create", "d", "--name", " "}, "--name: the site name is empty; a site needs a name"},
        {{"site", "edit", "d", "--name", ""}, "--name: the site name is empty; a site needs a name"},
        {{"site", "create", "d", "--name", "a", "--name", "b"}, "--name can be given once: a site has one site name"},
        {{"site", "create", "d", "--name", std::string(121, 'x')}, "--name: the text is longer than 120 characters"},
        {{"site", "create", "d", "--name", "x", "--address", "a\tb"},
         "--address: the text holds a control character (a line break, a tab); it is one line"},
        {{"site", "create", "d", "--name", "x", "--customer", "Шалом " + rtl},
         "--customer: the text holds U+05D0 '" + rtl +
             "', a letter of a script written from right to left (Hebrew, Arabic and the like): the sheet prints "
             "left to right, so such words would come out reversed; write it in Cyrillic or Latin letters"},
        {{"site", "create", "d", "--name", "x", "--customer-contact", "\xFF"},
         "--customer-contact: the text is not valid UTF-8"},
        {{"site", "create", "d", "--name", "x", "--channel-name", "9=Дверь"},
         "--channel-name 9=Дверь: channel must be 1 to 8"},
        {{"site", "create", "d", "--name", "x", "--channel-name", "Дверь"},
         "--channel-name Дверь: expected CH=TEXT, a channel 1 to 8 and the channel name"},
        {{"site", "create", "d", "--name", "x", "--phone-owner", "0=Петров"},
         "--phone-owner 0=Петров: phone position must be 1 to 10"},
        {{"site", "create", "d", "--name", "x", "--channel-name", "3=a", "--channel-name", "3=b"},
         "--channel-name 3 is given twice: it has one channel name"},
        {{"site", "create", "d", "--name", "x", "--phone-owner", "2=" + std::string(41, 'x')},
         "--phone-owner 2: the text is longer than 40 characters"},
        {{"site", "create", "d", "--name", "x", "--note", "a\nb"},
         "--note: the text holds a control character (a line break, a tab); each --note is one line of the notes: "
         "give --note once for each line"},
        {{"site", "create", "d", "--name", "x", "--note", "1", "--note", "2", "--note", "3", "--note", "4", "--note",
          "5", "--note", "6", "--note", "7"},
         "--note: 7 lines, where the notes hold at most 6"},
        {{"site", "create", "d", "--name", "x", "--note", std::string(200, 'x'), "--note", std::string(200, 'y')},
         "--note: the notes are longer than 400 characters in all"},
        {{"site", "create", "d", "--name", "x", "--contact", "Иванов"},
         "--contact Иванов: expected CH=nc or CH=no, a channel 1 to 8 and its contact's normal state (a customer's "
         "contact is "
         "--customer-contact TEXT, in site create and site edit)"},
        {{"site", "create", "d", "--name", "x", "--variant", "9"},
         "--variant: '9' is not a firmware variant; give 8, 6+1, 5+2 or 4+3 (discrete channels + thermometers)"},
        {{"site", "edit", "d", "--variant", "8", "--variant", "8"},
         "--variant can be given once: a site has one firmware variant"},
        {{"site", "edit", "d"},
         "site edit needs something to change: a site's text (--name, --address, --channel-name ...), --variant, "
         "--from or a settings option; see 'velmora-eeprom site edit --help'"},
        {{"site", "edit", "d", "--from", ""},
         "--from: the file name is empty; give the HEX file or site whose settings to start from"},
        {{"site", "edit", "d", "--delay", "9=1"}, "--delay 9=1: channel must be 1 to 8"},
        {{"sites", "a", "b"}, "unexpected word 'b': sites takes one file, ROOT; see 'velmora-eeprom sites --help'"},
        {{"sites", ""}, "sites ROOT: the file name is empty"},
        {{"sites", "--find", "a", "--find", "b"},
         "--find can be given once: give every word in one TEXT, \"Petrov 910\""},
        {{"sites", "--find"}, "--find needs a value: TEXT, the words to find the site by"},
        {{"sites", "--name", "x"}, "unknown option '--name' for sites; see 'velmora-eeprom sites --help'"},
    };
    for (const SiteRefusal& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args);
        EXPECT_FALSE(result.request.has_value());
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.error, "velmora-eeprom: " + c.message);
    }
}

struct SiteHelpCase {
    std::vector<std::string> args;
    std::vector<std::string> fragments;
};

TEST(SiteCommandLine, PrintsTheHelpOfTheSiteCommands)
{
    const SiteHelpCase cases[] = {
        {{"site", "--help"},
         {"Usage: velmora-eeprom site COMMAND [OPTIONS]\n", "\n  site create  ", "\n  site edit  ",
          "Run 'velmora-eeprom site COMMAND --help'"}},
        {{"site", "-h", "create"}, {"Usage: velmora-eeprom site create DIR --name TEXT [OPTIONS]\n"}},
        {{"site", "create", "--help"},
         {"Usage: velmora-eeprom site create DIR --name TEXT [OPTIONS]\n", "--name TEXT", "(required)",
          "--customer-contact TEXT", "--note TEXT", "--channel-name CH=TEXT", "(1 to 8)", "--phone-owner N=TEXT",
          "(1 to 10)", "--variant VARIANT", "--from FILE", "--contact CH=nc|no", "\nExit status: 0 "}},
        {{"site", "edit", "--help"},
         {"Usage: velmora-eeprom site edit DIR [OPTIONS]\n", "both take effect", "keeps the site's",
          "\nExit status: 0 "}},
        {{"sites", "--help"},
         {"Usage: velmora-eeprom sites [ROOT] [OPTIONS]\n", "--find TEXT", "--json", "Velmora/Объекты",
          "\nExit status: 0 "}},
        {{"--help"},
         {"\n  site create  ", "\n  sites  ", "Options of site create and site edit:\n  --name TEXT",
          "Options of sites:\n  --find TEXT", "Options of show, diff, site show and sites:\n  --json",
          "\nsite edit: Exit status", "velmora-eeprom sites --find \"910 123\""}},
    };
    for (const SiteHelpCase& c : cases) {
        SCOPED_TRACE(joined(c.args));
        const auto result = parseCommandLine(c.args, 100000);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_EQ(result.error, "");
        expectContainsAll(result.out, c.fragments);
    }
    // Only site create needs --name.
    EXPECT_EQ(parseCommandLine({"site", "edit", "--help"}, 100000).out.find("(required)"), std::string::npos);
}

} // namespace
