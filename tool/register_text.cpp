#include "tool/register_text.h"

#include <algorithm>
#include <array>

#include "files/file_error.h"
#include "settings/utf8.h"
#include "sites/site_json.h"
#include "tool/record_words.h"

namespace velmora::tool {

namespace {

// The columns a text takes on a terminal: one a character.
std::size_t columnsOf(std::string_view text)
{
    std::size_t columns = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<Utf8Character> character = utf8CharacterAt(text, at);
        if (character || !isUtf8Continuation(text[at]))
            ++columns;
        at += character ? character->length : 1;
    }
    return columns;
}

constexpr std::size_t kColumns = 5;
using Row = std::array<std::string, kColumns>;

Row rowOf(const RegisterEntry& entry)
{
    const SiteRecord& record = *entry.record;
    return {escapeControlCharacters(record.texts.name), escapeControlCharacters(record.texts.address),
            std::string(variantInfo(record.variant).name), changeText(record.changed),
            escapeControlCharacters(entry.folder)};
}

// Why a site cannot be read, without the folder the line names first.
std::string damageText(const RegisterEntry& entry)
{
    if (!entry.error)
        return "the record cannot be read";
    const RecordError& error = *entry.error;
    if (error.problem == RecordProblem::NotRead)
        return recordReasonText(error);
    return std::string(kRecordFileName) + ": " + recordReasonText(error);
}

} // namespace

std::string changeText(const std::string& time)
{
    // "2027-01-02T22:10:05+03:00"
    if (time.size() < 16 || time[10] != 'T')
        return time;
    return time.substr(0, 10) + " " + time.substr(11, 5);
}

std::string registerTable(const std::vector<const RegisterEntry*>& entries)
{
    if (entries.empty())
        return {};
    const Row heading{"Name", "Address", "Variant", "Changed", "Folder"};
    std::array<std::size_t, kColumns> widths{};
    for (std::size_t column = 0; column < kColumns; ++column)
        widths[column] = columnsOf(heading[column]);
    for (const RegisterEntry* entry : entries)
        if (entry->record) {
            const Row row = rowOf(*entry);
            for (std::size_t column = 0; column < kColumns; ++column)
                widths[column] = std::max(widths[column], columnsOf(row[column]));
        }
    const bool readable = std::any_of(entries.begin(), entries.end(),
                                      [](const RegisterEntry* entry) { return entry->record.has_value(); });
    auto line = [&widths](const Row& row) {
        std::string text;
        for (std::size_t column = 0; column + 1 < kColumns; ++column)
            text += row[column] + std::string(widths[column] - columnsOf(row[column]) + 2, ' ');
        return text + row[kColumns - 1] + "\n";
    };
    std::string out = readable ? line(heading) : std::string();
    for (const RegisterEntry* entry : entries)
        out += entry->record
                   ? line(rowOf(*entry))
                   : "cannot be read: " + escapeControlCharacters(entry->folder) + ": " + damageText(*entry) + "\n";
    return out;
}

std::string registerJson(const std::string& root, const std::vector<const RegisterEntry*>& entries)
{
    Json sites = Json::array();
    for (const RegisterEntry* entry : entries) {
        Json site = Json::object();
        site["folder"] = entry->folder;
        if (!entry->record) {
            site["error"] = damageText(*entry);
            sites.push_back(std::move(site));
            continue;
        }
        const SiteRecord& record = *entry->record;
        Json texts = Json::object();
        for (const SiteTextRow& row : kSiteTextTable)
            if (row.text != SiteText::ChannelName && row.text != SiteText::PhoneOwner)
                texts[std::string(row.jsonKey)] = siteText(record.texts, row.text);
        site["site"] = std::move(texts);
        site["variant"] = variantInfo(record.variant).name;
        site["created"] = record.created;
        site["changed"] = record.changed;
        sites.push_back(std::move(site));
    }
    Json out = Json::object();
    out["root"] = root;
    out["sites"] = std::move(sites);
    // Folder names that are not UTF-8 would stop the dump; they show as U+FFFD.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace velmora::tool
