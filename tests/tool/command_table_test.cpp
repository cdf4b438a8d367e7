// The command table: one row for each command, each handed what it needs.

#include <set>
#include <stdexcept>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "tool/command_table.h"

namespace {

using velmora::tool::Command;
using velmora::tool::commandEntry;
using velmora::tool::commandTable;
using velmora::tool::WithFiles;
using velmora::tool::WithSettings;

struct CommandRow {
    Command command;
    std::string name;
    bool takesSettings; // the runner is handed the settings the request asks for
    bool from;          // it takes --from: those handed the settings, and site edit, which applies them under a lock
};

TEST(CommandTable, EachCommandHasItsOwnRowAndIsHandedWhatItNeeds)
{
    const CommandRow rows[] = {
        {Command::Export, "export", true, true},
        {Command::Image, "image", true, true},
        {Command::Show, "show", false, false},
        {Command::Patch, "patch", true, true},
        {Command::Sheet, "sheet", true, true},
        {Command::Diff, "diff", false, false},
        {Command::SiteCreate, "site create", true, true},
        {Command::SiteEdit, "site edit", false, true},
        {Command::SitePrepare, "site prepare", false, false},
        {Command::SiteCheck, "site check", false, false},
        {Command::SiteShow, "site show", false, false},
        {Command::Sites, "sites", false, false},
    };
    ASSERT_EQ(commandTable().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const CommandRow& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(commandTable()[i].name, row.name);
        const velmora::tool::CommandEntry& entry = commandEntry(row.command);
        EXPECT_EQ(entry.command, row.command);
        EXPECT_EQ(entry.name, row.name);
        // show, diff, site edit and sites read their own files: no settings are read for them, nor handed to them.
        EXPECT_EQ(std::holds_alternative<WithSettings>(entry.run), row.takesSettings);
        EXPECT_EQ(std::holds_alternative<WithFiles>(entry.run), !row.takesSettings);
        EXPECT_EQ(entry.optionWithRole(velmora::tool::OptionRole::From) != nullptr, row.from);
        if (const WithSettings* run = std::get_if<WithSettings>(&entry.run)) {
            EXPECT_NE(run->run, nullptr);
        }
        if (const WithFiles* run = std::get_if<WithFiles>(&entry.run)) {
            EXPECT_NE(run->run, nullptr);
        }
    }
}

// A command the table has no row for is no export.
TEST(CommandTable, ACommandWithoutARowIsAnErrorNotExport)
{
    EXPECT_THROW(commandEntry(static_cast<Command>(99)), std::logic_error);
}

// Each command's options have names of their own, -h, --help first.
TEST(CommandTable, OptionsAreNamedOnceEachHelpFirst)
{
    for (const velmora::tool::CommandEntry& command : commandTable()) {
        SCOPED_TRACE(command.name);
        ASSERT_FALSE(command.options.empty());
        EXPECT_EQ(command.options.front().helpName(), "-h, --help");
        std::set<std::string> names;
        for (const velmora::tool::OptionEntry& option : command.options) {
            EXPECT_TRUE(names.insert(option.longName).second) << option.longName;
            if (!option.shortName.empty()) {
                EXPECT_TRUE(names.insert(option.shortName).second) << option.shortName;
            }
            EXPECT_EQ(option.takesValue(), !option.missingValue.empty()) << option.longName;
        }
    }
}

} // namespace
