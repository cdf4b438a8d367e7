#include "tool/site_text.h"

#include "files/file_error.h"
#include "sites/site_json.h"
#include "tool/check_words.h"
#include "tool/settings_text.h"

namespace velmora::tool {

namespace {

constexpr std::size_t kLabelWidth = 20;

// "Site name", "Customer's contact": a row's words as a heading.
std::string headingOf(std::string_view english)
{
    std::string heading(english);
    if (!heading.empty() && heading[0] >= 'a' && heading[0] <= 'z')
        heading[0] = static_cast<char>(heading[0] - 'a' + 'A');
    return heading;
}

// "Label:" padded to the value's column, then the value; a value of several
// lines goes on under that column.
void appendField(std::string& out, std::string_view label, std::string_view value)
{
    std::string head = std::string(label) + ":";
    head.append(head.size() < kLabelWidth ? kLabelWidth - head.size() : 1, ' ');
    std::size_t start = 0;
    while (true) {
        const std::size_t end = value.find('\n', start);
        out += start == 0 ? head : std::string(kLabelWidth, ' ');
        out += value.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        out += '\n';
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

// What an entry records, in a word.
std::string_view actionWord(HistoryAction action)
{
    switch (action) {
    case HistoryAction::Preparation:
        return "prepared";
    case HistoryAction::Sheet:
        return "sheet";
    case HistoryAction::Check:
        return "checked";
    }
    return "";
}

} // namespace

std::string historyLines(const SiteRecord& record)
{
    std::string out;
    for (const HistoryEntry& entry : record.history) {
        std::string line = entry.time + "  " + std::string(actionWord(entry.action)) + "  " +
                           escapeControlCharacters(entry.file) + "  fingerprint " + entry.fingerprint;
        if (entry.firmwareName)
            line += "  firmware " + escapeControlCharacters(*entry.firmwareName);
        if (entry.check)
            if (const std::string summary = checkSummary(*entry.check, record.variant); !summary.empty())
                line += "  " + summary;
        if (entry.check && !entry.check->report.empty())
            line += "  report " + escapeControlCharacters(entry.check->report);
        out += line + "\n";
    }
    return out;
}

std::string siteTable(const SiteRecord& record)
{
    std::string out;
    for (const SiteTextRow& row : kSiteTextTable) {
        if (row.text == SiteText::ChannelName || row.text == SiteText::PhoneOwner)
            continue;
        const std::string& text = siteText(record.texts, row.text);
        if (!text.empty())
            appendField(out, headingOf(row.english), text);
    }
    appendField(out, "Firmware variant", variantInfo(record.variant).name);
    if (record.firmware)
        appendField(out, "Firmware file", record.firmware->fileName + " (SHA-256 " + record.firmware->sha256 + ")");
    appendField(out, "Created", record.created);
    appendField(out, "Changed", record.changed);
    out += "\n" + settingsTable(record.settings, record.texts);
    if (!record.history.empty())
        out += "\nHistory:\n" + historyLines(record);
    return out;
}

std::string siteJson(const SiteRecord& record)
{
    Json out = settingsToJson(record.settings, true);
    out.update(siteMembersJson(record, nullptr));
    // A record's texts are valid UTF-8 (the engine refuses others); the
    // replacement keeps the line whole whatever happens.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace velmora::tool
