/*
 * Helpers for the peer tests: a check that an external tool can be run, line splitting, and
 * reading and writing Intel HEX text. hexImage splits the text, has parseHexRecord check each line
 * and merges the data into one address map; hexRecordLine goes the other way and builds a single
 * line. Malformed HEX comes back as an empty optional, not as an exception.
 */
#include "tests/peers/peer_tools.h"

#include <unistd.h>

namespace velmora::peers {

::testing::AssertionResult toolAvailable(const std::string& path, std::string_view name, std::string_view package)
{
    std::error_code error;
    // "NOTFOUND" is how CMake's find commands mark a failed search. Passing the error code makes
    // is_regular_file return false instead of throwing.
    if (path.empty() || path.ends_with("NOTFOUND") || !std::filesystem::is_regular_file(path, error) ||
        access(path.c_str(), X_OK) != 0) {
        return ::testing::AssertionFailure() << name << " is not available (looked for at configure time, got '" << path
                                             << "'). Install the Debian package '" << package
                                             << "' and configure the build again; these tests need the real tool.";
    }
    return ::testing::AssertionSuccess();
}

// A final newline adds no empty line, but blank lines inside the text are kept: "a\n\nb\r\n" gives
// "a", "" and "b".
std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::optional<HexRecord> parseHexRecord(std::string_view line)
{
    // The shortest record is a colon and five bytes, 11 characters. A colon plus digit pairs
    // always has odd length, which also keeps line[i + 1] below in range.
    if (line.size() < 11 || line[0] != ':' || line.size() % 2 == 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 1; i < line.size(); i += 2) {
        const int high = hexValue(line[i]);
        const int low = hexValue(line[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    // The first byte counts only the data; the other five are the count itself, two address bytes,
    // the type and the checksum.
    if (bytes.size() != 5u + bytes[0])
        return std::nullopt;
    unsigned sum = 0;
    for (const auto b : bytes)
        sum += b;
    // The sum includes the checksum, so a valid record adds up to a multiple of 256: for
    // ":00000001FF", 01h + FFh = 100h.
    if (sum % 256 != 0)
        return std::nullopt;

    HexRecord record;
    record.address = bytes[1] * 256u + bytes[2];
    record.type = bytes[3];
    record.data.assign(bytes.begin() + 4, bytes.end() - 1);
    return record;
}

std::string hexByte(std::uint8_t value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    return {digits[value >> 4], digits[value & 0x0F]};
}

// Count and type are cut to one byte and the address to two, so data may hold at most 255 bytes,
// and an address above FFFFh needs a base record before it.
std::string hexRecordLine(unsigned address, unsigned type, const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(address >> 8),
                                    static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    std::string line = ":";
    for (const auto b : bytes) {
        sum += b;
        line += hexByte(b);
    }
    // When the sum is already a multiple of 256 this yields 100h, which the cast turns into the
    // required 00.
    return line + hexByte(static_cast<std::uint8_t>(0x100 - sum % 256));
}

std::optional<std::map<unsigned, std::uint8_t>> hexImage(std::string_view hexText)
{
    std::map<unsigned, std::uint8_t> image;
    unsigned base = 0;
    for (const auto& line : splitLines(hexText)) {
        if (line.empty())
            continue;
        const auto record = parseHexRecord(line);
        if (!record)
            return std::nullopt;
        switch (record->type) {
        case 0:
            for (std::size_t i = 0; i < record->data.size(); ++i) {
                // emplace does not overwrite, so an address given twice rejects the whole file,
                // even if both values agree.
                if (!image.emplace(base + record->address + static_cast<unsigned>(i), record->data[i]).second) {
                    return std::nullopt;
                }
            }
            break;
        case 1:
            // Lines after the end record are not read.
            return image;
        case 2:
        case 4:
            if (record->data.size() != 2)
                return std::nullopt;
            // The base stays in force until the next such record. Type 4 gives the upper 16
            // address bits, so 00 01 means 10000h; type 2 gives a segment counted in 16-byte
            // steps, so 10 00 means 10000h as well.
            base = (record->data[0] * 256u + record->data[1]) << (record->type == 4 ? 16 : 4);
            break;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt; // no end record
}

} // namespace velmora::peers
