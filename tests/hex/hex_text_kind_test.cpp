#include "hex/hex_text_kind.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/default_output.h"
#include "tests/support/firmware_fixtures.h"

namespace {

using velmora::HexLineSplitter;
using velmora::HexTextClass;
using velmora::HexTextKind;
using namespace velmora::testing;

HexTextClass classified(const std::string& text)
{
    return velmora::classifyHexText([&text] { return HexLineSplitter(text); });
}

// The default settings lines with `record` put in before their end record.
std::string linesWith(const std::string& record)
{
    std::vector<std::string> lines = kDefaultLines;
    lines.insert(lines.end() - 1, record);
    return fileBytes(lines);
}

// A read-back of the default bytes whose end record is replaced by `rest`.
std::string readBackThen(bool withHighBytes, const std::string& rest)
{
    std::string text = eepromReadBack(velmora::EepromBytes{}, withHighBytes);
    return text.substr(0, text.size() - std::string(":00000001FF\r\n").size()) + rest;
}

struct KindCase {
    const char* name;
    std::string text;
    HexTextKind kind;
    std::uint32_t address = 0; // Firmware only
    bool programMemory = false;
    std::size_t line = 0; // Damaged only
};

TEST(HexTextKind, TellsAFirmwareFromWhatMayBeReplaced)
{
    const KindCase cases[] = {
        {"INHX32 firmware, type 04", kFirmware, HexTextKind::Firmware, 0x0000, true},
        {"program words alone, CR LF", kProgramOnlyFirmware, HexTextKind::Firmware, 0x0000, true},
        {"program after the settings lines", linesWith(":0400000000308A0042"), HexTextKind::Firmware, 0x0000, true},
        {"program at 0100h alone", ":02010000FF3FBF\n:00000001FF\n", HexTextKind::Firmware, 0x0100, true},
        {"the last program byte, 3FFFh", ":013FFF0001C0\n:00000001FF\n", HexTextKind::Firmware, 0x3FFF, true},
        {"a configuration word alone", ":02400E00213F50\n:00000001FF\n", HexTextKind::Firmware, 0x400E, false},
        {"a byte just below the EEPROM area", ":0141FF0001BE\n:00000001FF\n", HexTextKind::Firmware, 0x41FF, false},
        {"a record running past 42FFh", ":0242FF000102BA\n:00000001FF\n", HexTextKind::Firmware, 0x4300, false},
        {"data in a segment above 64 KiB", ":020000021000EC\n:0100000055AA\n:00000001FF\n", HexTextKind::Firmware,
         0x10000, false},
        {"a read-back with a configuration word", readBackThen(true, ":02400E00213F50\r\n:00000001FF\r\n"),
         HexTextKind::Firmware, 0x0000, true},
        // Damaged after a byte no read-back holds: still a firmware.
        {"configuration word, then a bad checksum", ":02400E00213F50\n:0100000000FE\n:00000001FF\n",
         HexTextKind::Firmware, 0x400E, false},
        {"firmware, then a bad checksum", kFirmwareOpening + ":0100000000FE\n:00000001FF\n", HexTextKind::Firmware,
         0x0000, true},
        {"the settings lines", fileBytes(kDefaultLines), HexTextKind::Settings},
        {"part of the EEPROM area", ":084200000100020003000400AC\n:00000001FF\n", HexTextKind::Settings},
        {"an end record alone", ":00000001FF\n", HexTextKind::Settings},
        {"a read-back of bytes", eepromReadBack(velmora::EepromBytes{}, false), HexTextKind::ReadBack},
        {"a read-back of words", eepromReadBack(velmora::EepromBytes{}, true), HexTextKind::ReadBack},
        // Damaged before any byte tells: records that do not read whole are
        // never taken for something to replace.
        {"a read-back cut by a bad checksum", readBackThen(true, ":0100000000FE\r\n:00000001FF\r\n"),
         HexTextKind::Damaged, 0, false, 17},
        {"program words, then a bad checksum", kFirmwareWithBadChecksum, HexTextKind::Damaged, 0, false, 2},
        {"a program record with a bad checksum", ":020000040000FA\n:0400000000308A0043\n:00000001FF\n",
         HexTextKind::Damaged, 0, false, 2},
        {"a program record cut short", ":020000040000FA\n:0400000000308A004\n:00000001FF\n", HexTextKind::Damaged, 0,
         false, 2},
        {"a configuration word with a bad checksum", ":02400E00213F51\n:00000001FF\n", HexTextKind::Damaged, 0, false,
         1},
        {"a program without its end record", ":0400000000308A0042\n", HexTextKind::Damaged, 0, false, 0},
        {"a record after a byte order mark and blanks", "\xEF\xBB\xBF  :0400000000308A0043\n:00000001FF\n",
         HexTextKind::Damaged, 0, false, 1},
        {"text with a colon", "Time: 12:00\r\n", HexTextKind::NotHex},
        {"an empty file", "", HexTextKind::NotHex},
        {"plain text", "the firmware of last week\r\n", HexTextKind::NotHex},
        {"a PDF", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n", HexTextKind::NotHex},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HexTextClass found = classified(c.text);
        EXPECT_EQ(found.kind, c.kind);
        if (c.kind == HexTextKind::Firmware) {
            EXPECT_EQ(found.address, c.address);
            EXPECT_EQ(found.programMemory, c.programMemory);
        }
        if (c.kind == HexTextKind::Damaged) {
            EXPECT_EQ(found.line, c.line);
        }
    }
}

// A large firmware is not read to its end: program memory and a byte past
// what a read-back holds settle it, and a fault after them is never reached.
TEST(HexTextKind, StopsOnceAFirmwareIsSettled)
{
    // Five lines, handed out one a piece and counted.
    const std::string text = kFirmwareOpening + ":0100000000FE\n:00000001FF\n";
    std::size_t lines = 0;
    const HexTextClass found = velmora::classifyHexText([&] {
        return HexLineSplitter([&lines, &text, at = std::size_t{0}](char* buffer, std::size_t size) mutable -> long {
            if (at == text.size())
                return 0;
            const std::size_t end = text.find('\n', at) + 1;
            const std::size_t count = std::min(size, end - at);
            text.copy(buffer, count, at);
            at += count;
            ++lines;
            return static_cast<long>(count);
        });
    });
    EXPECT_EQ(found.kind, HexTextKind::Firmware);
    EXPECT_EQ(lines, 3u); // the opening's three lines
}

} // namespace
