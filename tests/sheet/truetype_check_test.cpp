// The check a sheet font passes before the PDF library sees it: the
// system's fonts pass, and a font with one field damaged is refused with
// the field named, wherever the library would divide by it, size a table
// by it or index with it.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "sheet/sheet_fonts.h"
#include "sheet/truetype_check.h"
#include "tests/sheet/font_edits.h"
#include "tests/support/file_io.h"

namespace velmora {
namespace {

using testing::fontNumber;
using testing::fontTable;
using testing::withField;
using testing::withTableLength;

TEST(TrueTypeCheck, TheSheetFontsPass)
{
    // The braced list holds its own copies of both paths for the whole loop, so the reference
    // stays valid whatever sheetFonts() returns.
    for (const std::string& path : {sheetFonts().regular, sheetFonts().bold}) {
        SCOPED_TRACE(path);
        // No value means the font is accepted; a refusal would appear in the failure output as the
        // message itself. Inside this namespace testing:: is velmora::testing, not GoogleTest's.
        EXPECT_EQ(trueTypeProblem(testing::readFile(path)), std::nullopt);
    }
}

// Starts from one good font and gives trueTypeProblem a separately edited copy for each case.
// Positions and counts are read from the font itself, because they differ from font to font, and
// the expected messages are built from the same numbers.
TEST(TrueTypeCheck, EachDamagedFieldIsNamed)
{
    const std::string font = testing::readFile(sheetFonts().regular);
    // The glyph count is the two bytes at offset 4 of maxp. It goes into the expected messages,
    // and one more than it makes the smallest metric count that is too large.
    const std::uint32_t glyphs = fontNumber(font, fontTable(font, "maxp")->offset + 4, 2);
    const std::string glyphCount = std::to_string(glyphs);
    // The Windows Unicode character map (format 4), and its arrays.
    const std::size_t map = fontNumber(font, fontTable(font, "cmap")->offset + 4 + 8 * 3 + 4, 4);
    // Format 4 stores twice the segment count at offset 6, hence the halving. Here map is counted
    // from the start of cmap, as withField expects, while fontNumber needs the table's own offset
    // added.
    const std::size_t segments = fontNumber(font, fontTable(font, "cmap")->offset + map + 6, 2) / 2;
    // The end codes follow a 14-byte header, two bytes for each segment.
    const std::size_t endCodes = map + 14;
    // Two padding bytes follow the end codes, then come the start codes, the deltas and the range
    // offsets, each array two bytes a segment. With 10 segments, say, the end codes start at map +
    // 14, the start codes at map + 36, the deltas at map + 56 and the range offsets at map + 76.
    const std::size_t deltas = map + 16 + 4 * segments;
    const std::size_t rangeOffsets = map + 16 + 6 * segments;
    // Counted from the start of the file, unlike the cmap positions above, because only fontNumber
    // uses it.
    const std::size_t loca = fontTable(font, "loca")->offset;
    // Where the Macintosh PostScript name (name 6) starts in the name table.
    const testing::FontTable names = *fontTable(font, "name");
    // Relative to the name table. It stays 0 if no record matches, and the empty-name case would
    // then edit the table's header instead of a name.
    std::size_t postScriptName = 0;
    for (std::size_t record = 0; record < fontNumber(font, names.offset + 2, 2); ++record) {
        // Records of 12 bytes follow a 6-byte header. In each, the platform is at 0, the name
        // number at 6 and the string's offset at 10, counted from the string area whose start the
        // header gives at 4.
        const std::size_t at = names.offset + 6 + 12 * record;
        if (fontNumber(font, at, 2) == 1 && fontNumber(font, at + 6, 2) == 6)
            postScriptName = fontNumber(font, names.offset + 4, 2) + fontNumber(font, at + 10, 2);
    }
    struct Edit {
        std::string name;
        std::string bytes;
        std::string reason; // its start; empty: the font is used
    };
    // A std::string, so that the literals in the table can be joined to it with +.
    const std::string unitsRange = " units per em, where 16 to 16384 are valid";
    // withField takes a table, an offset within it, a value and a width, two bytes unless given. A
    // damaged field may be reported through another table: one glyph in maxp makes the hhea metric
    // count too large. The loca edits rely on four-byte entries: offset 40 is entry 10, and
    // setting it to entry 11 plus 4 makes glyph 11 start before glyph 10.
    const Edit cases[] = {
        {"units per em 0", withField(font, "head", 18, 0), "its head table gives 0" + unitsRange},
        {"units per em 1", withField(font, "head", 18, 1), "its head table gives 1" + unitsRange},
        {"units per em 15", withField(font, "head", 18, 15), "its head table gives 15" + unitsRange},
        {"units per em 128", withField(font, "head", 18, 128), ""},
        {"units per em 18", withField(font, "head", 18, 18),
         "its head table gives a bounding box too large for 18 units per em"},
        {"units per em 16", withField(font, "head", 18, 16),
         "its head table gives a bounding box too large for 16 units per em"},
        {"units per em 16384", withField(font, "head", 18, 16384), ""},
        {"units per em 16385", withField(font, "head", 18, 16385), "its head table gives 16385" + unitsRange},
        {"units per em 65535", withField(font, "head", 18, 65535), "its head table gives 65535" + unitsRange},
        {"loca format 2", withField(font, "head", 50, 2), "its head table gives the loca format 2"},
        {"loca format -1", withField(font, "head", 50, 0xFFFF), "its head table gives the loca format -1"},
        {"no metrics", withField(font, "hhea", 34, 0),
         "its hhea table gives 0 horizontal metrics for " + glyphCount + " glyphs"},
        {"more metrics than glyphs", withField(font, "hhea", 34, glyphs + 1),
         "its hhea table gives " + std::to_string(glyphs + 1) + " horizontal metrics for " + glyphCount},
        {"metrics 0xFFFF", withField(font, "hhea", 34, 0xFFFF), "its hhea table gives 65535 horizontal metrics"},
        {"no glyphs", withField(font, "maxp", 4, 0), "its maxp table gives 0 glyphs"},
        {"one glyph", withField(font, "maxp", 4, 1), "its hhea table gives "},
        {"glyphs 65535", withField(font, "maxp", 4, 65535), "its hmtx table is shorter than its 65535 glyphs need"},
        {"cmap version 1", withField(font, "cmap", 0, 1), "its cmap table has the version 1, where 0 is valid"},
        {"no character maps", withField(font, "cmap", 2, 0), "it has no Unicode character map of format 4"},
        {"character maps past the table", withField(font, "cmap", 2, 0xFFFF),
         "its cmap table holds fewer character maps than it counts"},
        {"character map offset past the end", withField(font, "cmap", 4 + 8 * 3 + 4, 0xFFFFFF, 4),
         "its cmap table points past its end"},
        {"character map length 0", withField(font, "cmap", map + 2, 0),
         "its character map runs past the end of the cmap table"},
        {"character map length 0xFFFF", withField(font, "cmap", map + 2, 0xFFFF),
         "its character map runs past the end of the cmap table"},
        {"no segments", withField(font, "cmap", map + 6, 0), "its character map gives 0 as twice its segment count"},
        {"odd segment count", withField(font, "cmap", map + 6, 2 * segments + 1),
         "its character map gives " + std::to_string(2 * segments + 1) + " as twice its segment count"},
        {"segments out of order",
         withField(font, "cmap", endCodes + 2, fontNumber(font, fontTable(font, "cmap")->offset + endCodes, 2)),
         "its character map's segments are out of order"},
        {"last segment short of U+FFFF", withField(font, "cmap", endCodes + 2 * (segments - 1), 0xFFFE),
         "its character map's last segment does not end at U+FFFF"},
        {"glyph past the font", withField(font, "cmap", deltas, 0x7000), "its character map gives glyph "},
        {"index past the glyph array", withField(font, "cmap", rangeOffsets, 0xFFFE),
         "its character map points past its glyph index array"},
        {"head cut short", withTableLength(font, "head", 20), "its 'head' table is too short (20 bytes)"},
        {"hhea cut short", withTableLength(font, "hhea", 34), "its 'hhea' table is too short (34 bytes)"},
        {"hmtx cut short", withTableLength(font, "hmtx", 100),
         "its hmtx table is shorter than its " + glyphCount + " glyphs need"},
        {"loca cut short", withTableLength(font, "loca", 100),
         "its loca table is shorter than its " + glyphCount + " glyphs need"},
        {"glyf cut short", withTableLength(font, "glyf", 100), "its loca table puts glyph "},
        {"OS/2 cut short", withTableLength(font, "OS/2", 40), "its 'OS/2' table is too short (40 bytes)"},
        {"cmap past the file", withTableLength(font, "cmap", 0x0FFFFFFF), "its 'cmap' table lies past the end"},
        {"glyph past glyf", withField(font, "loca", 4, 0xFFFFFFFF, 4),
         "its loca table puts glyph 1 past the end of the glyf table"},
        {"glyphs out of order", withField(font, "loca", 40, fontNumber(font, loca + 44, 4) + 4, 4),
         "its loca table puts glyph 11 before the glyph ahead of it"},
        {"no embedding", withField(font, "OS/2", 8, 2), "its OS/2 table does not allow it to be embedded"},
        {"no names", withField(font, "name", 2, 0), "its name table has no PostScript name or no style name"},
        {"names past the table", withField(font, "name", 2, 0xFFFF), "its name table holds fewer names than it counts"},
        {"name string past the table", withField(font, "name", 4, 0xFFFF), "its name table has a name past its end"},
        {"PostScript name empty", withField(font, "name", postScriptName, 0, 1),
         "its name table gives an empty PostScript name"},
        {"no tables", withField(font, "", 0, 0), ""}, // the tag "" names no table: unchanged
        {"626 tables",
         [&] {
             // Edits a copy, since the other cases need the font whole. The table count is the two
             // bytes at offset 4 of the file; only the count changes, no directory entries are
             // added, and 626 is the first value over the limit.
             std::string bytes = font;
             testing::setFontNumber(bytes, 4, 2, 626);
             return bytes;
         }(),
         "its table directory lists 626 tables, more than the 625 the PDF library reads"},
        {"empty table directory",
         [&] {
             std::string bytes = font;
             testing::setFontNumber(bytes, 4, 2, 0);
             return bytes;
         }(),
         "its table directory is empty"},
        {"cut to 4096 bytes", font.substr(0, 4096), "its '"},
        {"cut inside the directory", font.substr(0, 100), "its table directory runs past the end of the file"},
        {"CFF outlines", "OTTO" + font.substr(4), "it is not a TrueType font file"},
        {"not a font", "not a font", "it is not a TrueType font file"},
        {"empty", "", "it is not a TrueType font file (too short)"},
    };
    for (const Edit& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> problem = trueTypeProblem(c.bytes);
        // An empty reason marks an edit that must leave the font accepted, such as 128 units per
        // em.
        if (c.reason.empty()) {
            EXPECT_EQ(problem, std::nullopt);
            continue;
        }
        // Ends the whole test if a damaged font is accepted, because the next line reads the
        // message.
        ASSERT_TRUE(problem.has_value());
        // Compares only the start, so a reason may stop before details that depend on the font,
        // such as a glyph number. The full message is printed on a mismatch.
        EXPECT_EQ(problem->substr(0, c.reason.size()), c.reason) << *problem;
    }
}

} // namespace
} // namespace velmora
