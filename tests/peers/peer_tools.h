#pragma once

// Small helpers for the tests that run the GNU PIC tools: whether a tool is
// there, and reading Intel HEX. The tools run through tests/support's
// runProgram.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/file_io.h"
#include "tests/support/temp_folder.h"

namespace velmora::peers {

// Succeeds when `path` (as found when the build was configured) names an
// existing program; otherwise says which package provides it.
::testing::AssertionResult toolAvailable(const std::string& path, std::string_view name, std::string_view package);

// Scratch folders and file bytes come from tests/support.
using velmora::testing::readFile;
using velmora::testing::TempFolder;
using velmora::testing::writeFile;

// The lines of a text, without their LF or CR LF endings.
std::vector<std::string> splitLines(std::string_view text);

// One Intel HEX record, read by the test itself (not by the program).
struct HexRecord {
    unsigned address = 0;
    unsigned type = 0;
    std::vector<std::uint8_t> data;
};

// Parses a record line; nothing when its form, length or checksum is wrong.
std::optional<HexRecord> parseHexRecord(std::string_view line);

std::string hexByte(std::uint8_t value); // two upper-case digits

// A record line with its length and checksum worked out: ":LLAAAATT...CC".
std::string hexRecordLine(unsigned address, unsigned type, const std::vector<std::uint8_t>& data);

// The bytes a HEX text sets, by byte address, up to its end record; extended
// linear (04) and extended segment (02) address records move the base.
// Nothing when a line is not a valid record, a byte is set twice or the end
// record is missing.
std::optional<std::map<unsigned, std::uint8_t>> hexImage(std::string_view hexText);

} // namespace velmora::peers
