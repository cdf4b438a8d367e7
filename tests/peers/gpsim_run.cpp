/*
 * Runs gpsim on a HEX file with a generated command script and turns the printed text into a
 * GpsimView. The script echoes @@ markers between its commands; section cuts the output at those
 * markers, and dumpCells or a regex reads each piece. EEPROM and program memory are listed before
 * the step command, so they show the chip as loaded, while RAM is dumped after the program has
 * run. copiedBytes then works on the finished view alone.
 */
#include "tests/peers/gpsim_run.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <vector>

#include "tests/peers/peer_tools.h"
#include "tests/peers/pic_firmware.h"
#include "tests/support/program_run.h"

namespace velmora::peers {
namespace {

// A missing start marker gives an empty string; a missing end marker gives everything up to the
// end of the output, as when gpsim stops early.
std::string section(const std::string& output, const std::string& from, const std::string& to)
{
    const auto start = output.find(from);
    if (start == std::string::npos)
        return {};
    const auto end = output.find(to, start);
    return output.substr(start + from.size(), end == std::string::npos ? std::string::npos : end - start - from.size());
}

// Rows of a gpsim memory dump: "0010:  39 31 36 ..." (16 cells, "--" for a
// cell that does not exist).
std::map<unsigned, std::uint8_t> dumpCells(const std::string& text)
{
    static const std::regex row(R"(^([0-9a-f]{4}):((?:\s+(?:[0-9a-f]{2}|--)){16}))");
    std::map<unsigned, std::uint8_t> cells;
    for (const auto& line : splitLines(text)) {
        std::smatch match;
        if (!std::regex_search(line, match, row))
            continue;
        unsigned address = std::stoul(match[1].str(), nullptr, 16);
        std::istringstream values(match[2].str());
        std::string cell;
        while (values >> cell) {
            if (cell != "--")
                cells[address] = static_cast<std::uint8_t>(std::stoul(cell, nullptr, 16));
            // Absent cells advance the address too, so later cells keep their place: "0010:  39 --
            // 36 ..." stores 39h at 10h and 36h at 12h, with no entry for 11h.
            ++address;
        }
    }
    return cells;
}

} // namespace

GpsimView runGpsim(const std::filesystem::path& dir, const std::string& hexFile, unsigned lastProgramWord)
{
    writeFile(dir / "commands.stc",
              "echo @@eeprom\n"
              "dump e\n"
              "echo @@program\n"
              "disassemble 0:" +
                  std::to_string(lastProgramWord) +
                  "\n"
                  "step " +
                  std::to_string(kStepsToCopyAll) +
                  "\n"
                  "echo @@ram\n"
                  "dump\n"
                  "echo @@config\n" +
                  std::string(kProcessor) +
                  ".CONFIG\n"
                  "echo @@end\n"
                  "quit\n");
    const testing::ProgramOutcome run = testing::runProgram(
        {.command = {VELMORA_GPSIM, "-i", "-p", kProcessor, "-c", "commands.stc", hexFile}, .workingFolder = dir});

    GpsimView view;
    // Both streams are joined for the error search below, but the sections are cut from run.out
    // alone, so stderr text cannot land inside a dump.
    view.output = run.out + run.err;
    if (run.status != 0)
        view.problems += "gpsim exit code " + std::to_string(run.status) + "\n";
    std::string lower = view.output;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // A problem is only recorded here. Parsing goes on, so a view can hold both problems and data.
    if (lower.find("error") != std::string::npos)
        view.problems += "gpsim reported an error\n";

    const auto eepromCells = dumpCells(section(run.out, "@@eeprom", "@@program"));
    EepromBytes eeprom{};
    bool complete = true;
    for (std::size_t i = 0; i < eeprom.size(); ++i) {
        const auto cell = eepromCells.find(static_cast<unsigned>(i));
        if (cell == eepromCells.end()) {
            complete = false;
            break;
        }
        eeprom[i] = cell->second;
    }
    // The size check also rejects a dump with cells beyond the array, which the loop above would
    // not notice.
    if (complete && eepromCells.size() == kEepromSize)
        view.eeprom = eeprom;

    // An optional "==>" may precede the address. Both numbers need exactly four lowercase hex
    // digits, and whitespace must follow the word.
    static const std::regex instruction(R"(^\s*(?:==>)?\s*([0-9a-f]{4})\s+([0-9a-f]{4})\s)");
    for (const auto& line : splitLines(section(run.out, "@@program", "@@ram"))) {
        std::smatch match;
        if (std::regex_search(line, match, instruction)) {
            view.program[std::stoul(match[1].str(), nullptr, 16)] = std::stoul(match[2].str(), nullptr, 16);
        }
    }
    view.ram = dumpCells(section(run.out, "@@ram", "@@config"));

    // "$f10", then one line per setting it decodes.
    static const std::regex config(R"(^\$\s*([0-9a-f]{1,4})\s*$)");
    for (const auto& line : splitLines(section(run.out, "@@config", "@@end"))) {
        std::smatch match;
        if (std::regex_search(line, match, config)) {
            view.configWord = std::stoul(match[1].str(), nullptr, 16);
            break;
        }
    }
    return view;
}

std::optional<EepromBytes> copiedBytes(const GpsimView& view)
{
    const auto counter = view.ram.find(kCopyCounterAddress);
    // The counter must have reached 80h (128); any other value, or no counter cell, counts as an
    // unfinished copy.
    if (counter == view.ram.end() || counter->second != 0x80)
        return std::nullopt;
    EepromBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto cell = view.ram.find(copyAddressOf(i));
        if (cell == view.ram.end())
            return std::nullopt;
        bytes[i] = cell->second;
    }
    return bytes;
}

} // namespace velmora::peers
