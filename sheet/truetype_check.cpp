#include "sheet/truetype_check.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

namespace velmora {

namespace {

struct Table {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

std::uint32_t bigEndian(const std::string& bytes, std::uint64_t at, int length)
{
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(at) + i]);
    return value;
}

// The table directory, or nothing where an entry points past the file.
std::optional<std::map<std::string, Table>> tablesOf(const std::string& bytes)
{
    constexpr std::size_t kHeader = 12;
    constexpr std::size_t kEntry = 16;
    if (bytes.size() < kHeader)
        return std::nullopt;
    const std::uint32_t version = bigEndian(bytes, 0, 4);
    if (version != 0x00010000u && version != 0x74727565u) // 1.0, or "true"
        return std::nullopt;
    const std::size_t count = bigEndian(bytes, 4, 2);
    if (count == 0 || kHeader + count * kEntry > bytes.size())
        return std::nullopt;
    std::map<std::string, Table> tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kHeader + i * kEntry;
        const Table table{bigEndian(bytes, entry + 8, 4), bigEndian(bytes, entry + 12, 4)};
        if (table.offset + table.length > bytes.size())
            return std::nullopt;
        tables[bytes.substr(entry, 4)] = table;
    }
    return tables;
}

} // namespace

bool looksLikeTrueType(const std::string& bytes)
{
    const std::optional<std::map<std::string, Table>> tables = tablesOf(bytes);
    if (!tables)
        return false;
    // Each table the reader needs, at least as long as the fields it reads.
    const std::pair<const char*, std::uint64_t> needed[] = {{"head", 54}, {"hhea", 36}, {"maxp", 6}, {"hmtx", 4},
                                                            {"cmap", 4},  {"loca", 4},  {"glyf", 0}};
    for (const auto& [tag, shortest] : needed) {
        const auto table = tables->find(tag);
        if (table == tables->end() || table->second.length < shortest)
            return false;
    }
    const Table& head = tables->at("head");
    const std::uint64_t glyphs = bigEndian(bytes, tables->at("maxp").offset + 4, 2);
    const std::uint64_t metrics = bigEndian(bytes, tables->at("hhea").offset + 34, 2);
    if (glyphs == 0 || metrics == 0 || metrics > glyphs)
        return false;
    if (tables->at("hmtx").length < 4 * metrics + 2 * (glyphs - metrics))
        return false;
    const std::uint32_t locaFormat = bigEndian(bytes, head.offset + 50, 2);
    if (locaFormat > 1)
        return false;
    return tables->at("loca").length >= (glyphs + 1) * (locaFormat == 0 ? 2 : 4);
}

} // namespace velmora
