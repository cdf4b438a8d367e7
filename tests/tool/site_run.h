#pragma once

// The built velmora-eeprom run on sites, as an installer runs it: in a
// folder of the test's own, with the site's record read back through the
// engine to see what the tool wrote.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "sites/site_folder.h"
#include "tests/support/file_io.h"
#include "tests/support/program_run.h"
#include "tests/support/utf8_path.h"

namespace velmora::testing {

inline const std::string kSiteTool = VELMORA_EEPROM_EXECUTABLE;

// The tool run with `args` in `folder`, standard output and error captured.
inline ProgramOutcome runTool(const std::vector<std::string>& args, const std::filesystem::path& folder)
{
    ProgramRun program;
    program.command.push_back(kSiteTool);
    program.command.insert(program.command.end(), args.begin(), args.end());
    program.workingFolder = folder;
    return runProgram(program);
}

// The record the engine reads in `folder`; a failure of the test when there is none.
inline SiteRecord recordIn(const std::filesystem::path& folder)
{
    auto read = readSite(utf8Path(folder));
    if (const RecordError* error = std::get_if<RecordError>(&read)) {
        ADD_FAILURE() << "no record in " << utf8Path(folder) << ": " << static_cast<int>(error->problem) << " at "
                      << error->place;
        return {};
    }
    return std::get<SiteReading>(read).record;
}

// Every file under `folder` with its size and a hash of its bytes, to see
// that nothing was written (and to show briefly what was).
inline std::map<std::string, std::string> filesUnder(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string shown = "(folder)";
        if (entry.is_regular_file()) {
            const std::string bytes = readFile(entry.path());
            shown = std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
        }
        files[utf8Path(std::filesystem::relative(entry.path(), folder))] = shown;
    }
    return files;
}

// The message is one line from the tool: "velmora-eeprom: " and `text`.
inline void expectMessage(const std::string& err, const std::string& text)
{
    EXPECT_EQ(err, "velmora-eeprom: " + text + "\n");
}

} // namespace velmora::testing
