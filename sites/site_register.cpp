#include "sites/site_register.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/utf8_path.h"
#include "settings/utf8.h"
#include "sites/site_folder.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPlaceholderNumber = "79160000000";

char32_t foldedCode(char32_t code)
{
    if (code >= U'A' && code <= U'Z')
        return code - U'A' + U'a';
    if (code >= U'А' && code <= U'Я')
        return code - U'А' + U'а';
    if (code == U'Ё' || code == U'ё')
        return U'е';
    return code;
}

bool isNumberWord(std::string_view word, std::string& digits)
{
    digits.clear();
    for (char c : word) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != '+' && c != '(' && c != ')' && c != '-')
            return false;
    }
    return !digits.empty();
}

std::vector<std::string_view> wordsOf(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t' && text[at] != '\n' && text[at] != '\r')
            ++at;
        if (at > start)
            words.push_back(text.substr(start, at - start));
    }
    return words;
}

// Sites by name, case aside; then by folder, so the order is always the same.
std::string sortKey(const RegisterEntry& entry)
{
    if (entry.record)
        return foldedForSearch(entry.record->texts.name);
    return foldedForSearch(utf8Of(pathFromUtf8(entry.folder).filename()));
}

} // namespace

std::string foldedForSearch(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            folded += (byte >= 'A' && byte <= 'Z') ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte);
            ++at;
            continue;
        }
        // Cyrillic letters take two bytes; anything else is kept as it is.
        if (at + 1 < text.size() && (byte == 0xD0 || byte == 0xD1)) {
            const char32_t code = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3Fu);
            folded += encodeUtf8(foldedCode(code));
            at += 2;
            continue;
        }
        folded += text[at++];
    }
    return folded;
}

SearchableSite searchableSite(const SiteRecord& record)
{
    SearchableSite site;
    const SiteTexts& texts = record.texts;
    for (const std::string* text : {&texts.name, &texts.address, &texts.customer, &texts.contact, &texts.notes}) {
        site.text += foldedForSearch(*text);
        site.text += '\n';
    }
    for (const std::string& label : texts.channelNames)
        site.text += foldedForSearch(label) + '\n';
    for (const std::string& label : texts.phoneOwners)
        site.text += foldedForSearch(label) + '\n';
    for (const std::string& phone : record.settings.phones.phones)
        if (phone != kPlaceholderNumber) {
            site.digits += phone;
            site.digits += ' ';
        }
    return site;
}

SiteSearch::SiteSearch(std::string_view query)
{
    for (std::string_view word : wordsOf(query)) {
        Word prepared{foldedForSearch(word), {}};
        std::string digits;
        if (isNumberWord(word, digits))
            prepared.digits = digits;
        words_.push_back(std::move(prepared));
    }
}

bool SiteSearch::matches(const SearchableSite& site) const
{
    for (const Word& word : words_) {
        const bool found = site.text.find(word.folded) != std::string::npos ||
                           (!word.digits.empty() && site.digits.find(word.digits) != std::string::npos);
        if (!found)
            return false;
    }
    return true;
}

bool siteMatches(const SiteRecord& record, std::string_view query)
{
    return SiteSearch(query).matches(record);
}

std::vector<RegisterEntry> listSites(const std::string& root, std::optional<FileError>* error)
{
    std::vector<RegisterEntry> entries;
    std::error_code failure;
    fs::directory_iterator folder(pathFromUtf8(root), failure);
    if (failure) {
        if (error)
            *error = systemFileError(FileAction::Open, root, failure.value());
        return entries;
    }
    for (const fs::directory_entry& entry : folder) {
        std::error_code ignored;
        if (!entry.is_directory(ignored) || !fs::exists(entry.path() / kRecordFileName, ignored))
            continue;
        RegisterEntry listed;
        listed.folder = utf8Of(entry.path());
        auto read = readSite(listed.folder);
        if (auto* reading = std::get_if<SiteReading>(&read)) {
            listed.searchable = searchableSite(reading->record);
            listed.record = std::move(reading->record);
        } else {
            // Found by its folder's name, the one name it still has.
            listed.error = std::get<RecordError>(read);
            listed.searchable.text = foldedForSearch(utf8Of(entry.path().filename()));
        }
        entries.push_back(std::move(listed));
    }
    std::vector<std::pair<std::string, std::size_t>> keys;
    for (std::size_t index = 0; index < entries.size(); ++index)
        keys.emplace_back(sortKey(entries[index]) + '\n' + entries[index].folder, index);
    std::sort(keys.begin(), keys.end());
    std::vector<RegisterEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& key : keys)
        sorted.push_back(std::move(entries[key.second]));
    return sorted;
}

} // namespace velmora
