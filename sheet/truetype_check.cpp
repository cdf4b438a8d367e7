#include "sheet/truetype_check.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace velmora {

namespace {

struct Table {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

using Problem = std::optional<std::string>;

// Big-endian numbers of the file; every read is inside it (callers check).
class FontBytes {
public:
    explicit FontBytes(const std::string& bytes) : bytes_(bytes) {}

    std::uint64_t size() const { return bytes_.size(); }
    std::uint32_t u16(std::uint64_t at) const { return (byte(at) << 8) | byte(at + 1); }
    std::int32_t s16(std::uint64_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::uint64_t at) const { return (u16(at) << 16) | u16(at + 2); }
    std::string tag(std::uint64_t at) const { return bytes_.substr(static_cast<std::size_t>(at), 4); }
    std::uint32_t byte(std::uint64_t at) const
    {
        return static_cast<unsigned char>(bytes_[static_cast<std::size_t>(at)]);
    }

private:
    const std::string& bytes_;
};

class Checker {
public:
    explicit Checker(const std::string& bytes) : font_(bytes) {}

    Problem problem()
    {
        for (Problem (Checker::*step)() :
             {&Checker::directory, &Checker::neededTables, &Checker::head, &Checker::metrics, &Checker::locations,
              &Checker::embedding, &Checker::names, &Checker::characterMap})
            if (Problem found = (this->*step)())
                return found;
        return std::nullopt;
    }

private:
    // The table directory; the library takes the first entry of a tag.
    Problem directory()
    {
        constexpr std::uint64_t kHeader = 12;
        constexpr std::uint64_t kEntry = 16;
        constexpr std::uint64_t kMostTables = 625; // the library reads at most 10000 bytes of entries
        if (font_.size() < kHeader)
            return "it is not a TrueType font file (too short)";
        const std::uint32_t version = font_.u32(0);
        if (version != 0x00010000u && version != 0x74727565u) // 1.0, or "true"
            return "it is not a TrueType font file";
        const std::uint64_t count = font_.u16(4);
        if (count == 0)
            return "its table directory is empty";
        if (count > kMostTables)
            return "its table directory lists " + std::to_string(count) + " tables, more than the " +
                   std::to_string(kMostTables) + " the PDF library reads";
        if (kHeader + count * kEntry > font_.size())
            return "its table directory runs past the end of the file";
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t entry = kHeader + i * kEntry;
            const Table table{font_.u32(entry + 8), font_.u32(entry + 12)};
            if (table.offset + table.length > font_.size())
                return "its '" + font_.tag(entry) + "' table lies past the end of the file";
            tables_.emplace(font_.tag(entry), table);
        }
        return std::nullopt;
    }

    // Each table the library reads, at least as long as the fields it reads there.
    Problem neededTables()
    {
        const std::pair<const char*, std::uint64_t> needed[] = {{"head", 54}, {"hhea", 36}, {"maxp", 6},
                                                                {"hmtx", 0},  {"cmap", 4},  {"loca", 0},
                                                                {"glyf", 0},  {"name", 6},  {"OS/2", 78}};
        for (const auto& [tag, shortest] : needed) {
            const auto table = tables_.find(tag);
            if (table == tables_.end())
                return std::string("it has no '") + tag + "' table";
            if (table->second.length < shortest)
                return std::string("its '") + tag + "' table is too short (" + std::to_string(table->second.length) +
                       " bytes)";
        }
        if (const auto post = tables_.find("post"); post != tables_.end() && post->second.length < 12)
            return "its 'post' table is too short (" + std::to_string(post->second.length) + " bytes)";
        return std::nullopt;
    }

    const Table& table(const char* tag) const { return tables_.at(tag); }

    // Every size the library works out is divided by the units per em.
    Problem head()
    {
        const std::uint64_t at = table("head").offset;
        const std::uint32_t units = font_.u16(at + 18);
        if (units < 16 || units > 16384)
            return "its head table gives " + std::to_string(units) + " units per em, where 16 to 16384 are valid";
        // The bounding box in thousandths of the size: the library refuses
        // to write a number past 32767 in the file.
        for (std::uint64_t field = 36; field <= 42; field += 2) {
            const std::int64_t scaled = std::int64_t{font_.s16(at + field)} * 1000 / units;
            if (scaled < -32767 || scaled > 32767)
                return "its head table gives a bounding box too large for " + std::to_string(units) + " units per em";
        }
        longLocations_ = font_.s16(at + 50) == 1;
        if (font_.s16(at + 50) != 0 && !longLocations_)
            return "its head table gives the loca format " + std::to_string(font_.s16(at + 50)) +
                   ", where 0 and 1 are valid";
        return std::nullopt;
    }

    // The library keeps one metric per glyph and fills them from hmtx.
    Problem metrics()
    {
        glyphs_ = font_.u16(table("maxp").offset + 4);
        if (glyphs_ == 0)
            return "its maxp table gives 0 glyphs";
        const std::uint64_t metrics = font_.u16(table("hhea").offset + 34);
        if (metrics == 0 || metrics > glyphs_)
            return "its hhea table gives " + std::to_string(metrics) + " horizontal metrics for " +
                   std::to_string(glyphs_) + " glyphs";
        if (table("hmtx").length < 4 * metrics + 2 * (glyphs_ - metrics))
            return "its hmtx table is shorter than its " + std::to_string(glyphs_) + " glyphs need";
        return std::nullopt;
    }

    // Each glyph's place in glyf, as the library copies the glyphs it embeds.
    Problem locations()
    {
        const Table& loca = table("loca");
        const std::uint64_t width = longLocations_ ? 4 : 2;
        if (loca.length < (glyphs_ + 1) * width)
            return "its loca table is shorter than its " + std::to_string(glyphs_) + " glyphs need";
        std::uint64_t previous = 0;
        for (std::uint64_t glyph = 0; glyph <= glyphs_; ++glyph) {
            const std::uint64_t at = loca.offset + glyph * width;
            const std::uint64_t place = longLocations_ ? font_.u32(at) : 2ull * font_.u16(at);
            if (place < previous)
                return "its loca table puts glyph " + std::to_string(glyph) + " before the glyph ahead of it";
            if (place > table("glyf").length)
                return "its loca table puts glyph " + std::to_string(glyph) + " past the end of the glyf table";
            previous = place;
        }
        return std::nullopt;
    }

    // The fonts go inside the PDF; a font that forbids it is refused by the library.
    Problem embedding()
    {
        if (font_.u16(table("OS/2").offset + 8) & 0x0302)
            return std::string("its OS/2 table does not allow it to be embedded in a document");
        return std::nullopt;
    }

    // The library takes the PostScript name and the style's name (Macintosh
    // or Windows English) into a buffer of 127 bytes.
    Problem names()
    {
        const Table& name = table("name");
        const std::uint64_t count = font_.u16(name.offset + 2);
        const std::uint64_t strings = font_.u16(name.offset + 4);
        if (6 + 12 * count > name.length)
            return "its name table holds fewer names than it counts";
        std::uint64_t length[2] = {0, 0};     // Macintosh: PostScript name, style
        std::uint64_t wideLength[2] = {0, 0}; // Windows, in UTF-16
        bool found[2] = {false, false};
        std::optional<std::uint64_t> macName;  // where the Macintosh PostScript name starts
        std::optional<std::uint64_t> wideName; // where the Windows one starts
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t record = name.offset + 6 + 12 * i;
            const std::uint32_t platform = font_.u16(record);
            const std::uint32_t encoding = font_.u16(record + 2);
            const std::uint32_t language = font_.u16(record + 4);
            const std::uint32_t id = font_.u16(record + 6);
            const std::uint64_t bytes = font_.u16(record + 8);
            if (strings + font_.u16(record + 10) + bytes > name.length)
                return "its name table has a name past its end";
            const int which = id == 6 ? 0 : id == 2 ? 1 : -1;
            if (which < 0)
                continue;
            const std::uint64_t start = name.offset + strings + font_.u16(record + 10);
            if (platform == 1 && encoding == 0) {
                length[which] = bytes;
                found[which] = true;
                if (which == 0)
                    macName = start;
            } else if (platform == 3 && encoding == 1 && language == 0x0409) {
                wideLength[which] = bytes;
                found[which] = true;
                if (which == 0)
                    wideName = start;
            }
        }
        if (!found[0] || !found[1])
            return "its name table has no PostScript name or no style name";
        for (int which = 0; which < 2; ++which)
            if (length[which] == 0)
                length[which] = (wideLength[which] + 1) / 2;
        if (length[0] + length[1] + 8 > 127)
            return "its PostScript and style names are too long";
        // The font's name in the PDF: the Macintosh one where there is one,
        // else the low bytes of the Windows one.
        const bool empty = macName ? length[0] == 0 || *macName >= font_.size() || font_.byte(*macName) == 0
                                   : wideLength[0] < 2 || font_.byte(*wideName + 1) == 0;
        if (empty)
            return std::string("its name table gives an empty PostScript name");
        return std::nullopt;
    }

    // The character map the library uses: the first Windows Unicode map of
    // format 4; else a Macintosh one-byte map, which has no Cyrillic; else
    // the last Unicode BMP map of format 4.
    Problem characterMap()
    {
        const Table& cmap = table("cmap");
        if (font_.u16(cmap.offset) != 0)
            return "its cmap table has the version " + std::to_string(font_.u16(cmap.offset)) + ", where 0 is valid";
        const std::uint64_t count = font_.u16(cmap.offset + 2);
        if (4 + 8 * count > cmap.length)
            return "its cmap table holds fewer character maps than it counts";
        std::optional<std::uint64_t> windows;
        std::optional<std::uint64_t> unicode;
        bool oneByte = false;
        for (std::uint64_t i = 0; i < count && !windows; ++i) {
            const std::uint64_t record = cmap.offset + 4 + 8 * i;
            const std::uint64_t offset = font_.u32(record + 4);
            if (offset + 2 > cmap.length)
                return "its cmap table points past its end";
            const std::uint32_t platform = font_.u16(record);
            const std::uint32_t encoding = font_.u16(record + 2);
            const std::uint32_t format = font_.u16(cmap.offset + offset);
            if (platform == 3 && encoding == 1 && format == 4)
                windows = offset;
            oneByte = oneByte || (platform == 1 && encoding == 0 && format == 0);
            if (platform == 0 && encoding == 3 && format == 4)
                unicode = offset;
        }
        if (!windows && (oneByte || !unicode))
            return std::string("it has no Unicode character map of format 4");
        return segmentMap(cmap, windows ? *windows : *unicode);
    }

    // A format 4 map, looked up as the library does for every character:
    // the first segment that ends at or after it; within the glyph index
    // array where the segment points there. Each lookup has to stay inside
    // the map and give a glyph of the font.
    Problem segmentMap(const Table& cmap, std::uint64_t offset)
    {
        const std::uint64_t at = cmap.offset + offset;
        if (offset + 14 > cmap.length)
            return "its character map runs past the end of the cmap table";
        const std::uint64_t length = font_.u16(at + 2);
        const std::uint64_t doubled = font_.u16(at + 6);
        const std::uint64_t segments = doubled / 2;
        const std::uint64_t fixedPart = 16 + 8 * segments;
        if (doubled == 0 || doubled % 2 != 0)
            return "its character map gives " + std::to_string(doubled) + " as twice its segment count";
        if (length < fixedPart || offset + length > cmap.length)
            return "its character map runs past the end of the cmap table";
        const std::uint64_t glyphIds = (length - fixedPart) / 2;
        const auto field = [&](int array, std::uint64_t segment) {
            return at + 14 + (array == 0 ? 0 : 2) + 2 * segments * static_cast<std::uint64_t>(array) + 2 * segment;
        };
        std::uint32_t previousEnd = 0;
        for (std::uint64_t segment = 0; segment < segments; ++segment) {
            const std::uint32_t end = font_.u16(field(0, segment));
            const std::uint32_t start = font_.u16(field(1, segment));
            const std::uint32_t delta = font_.u16(field(2, segment));
            const std::uint32_t rangeOffset = font_.u16(field(3, segment));
            if (segment > 0 && end <= previousEnd)
                return std::string("its character map's segments are out of order");
            const std::uint32_t first = segment == 0 ? start : std::max(start, previousEnd + 1);
            for (std::uint32_t code = first; code <= end; ++code) {
                std::uint32_t glyph = code;
                if (rangeOffset != 0) {
                    const std::uint32_t index = static_cast<std::uint32_t>(
                        rangeOffset / 2 + (code - start) - (segments - segment)); // unsigned, as the library has it
                    if (index >= glyphIds)
                        return "its character map points past its glyph index array";
                    glyph = font_.u16(at + fixedPart + 2ull * index);
                }
                glyph = (glyph + delta) & 0xFFFF;
                if (glyph >= glyphs_)
                    return "its character map gives glyph " + std::to_string(glyph) + " of " + std::to_string(glyphs_);
            }
            previousEnd = end;
        }
        if (previousEnd != 0xFFFF)
            return std::string("its character map's last segment does not end at U+FFFF");
        return std::nullopt;
    }

    FontBytes font_;
    std::map<std::string, Table> tables_;
    std::uint64_t glyphs_ = 0;
    bool longLocations_ = false;
};

} // namespace

std::optional<std::string> trueTypeProblem(const std::string& bytes)
{
    return Checker(bytes).problem();
}

} // namespace velmora
