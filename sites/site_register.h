#pragma once

// The register: every site of a sites folder, and the search that finds one
// again by any of its words or any digits of one of its numbers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sites/record_problem.h"
#include "sites/site_record.h"

namespace velmora {

// What the search looks through, made once per site: the site's texts and
// labels folded (foldedForSearch), one per line, and the digits of each of
// its numbers but the placeholder, separated by spaces.
struct SearchableSite {
    std::string text;
    std::string digits;
};
SearchableSite searchableSite(const SiteRecord& record);

// A site as the register lists it: its folder, and its record or why it
// cannot be read (a damaged site is listed too; it hides no other).
struct RegisterEntry {
    std::string folder;
    std::optional<SiteRecord> record;
    std::optional<RecordError> error;
    SearchableSite searchable; // a damaged site's: its folder's name
};

// Every folder right under `root` that holds a record, by site name (folder
// name for those that cannot be read), the way a person sorts: case aside,
// Cyrillic and Latin letters in their alphabets' order. Folders without a
// record are no sites and are left out. An unreadable `root` lists nothing
// and sets `error`.
std::vector<RegisterEntry> listSites(const std::string& root, std::optional<FileError>* error = nullptr);

// Whether `record` matches `query`: every word of the query (split at white
// space) is found in the site's name, address, customer, contact, notes, a
// channel name or a number's owner, case aside (Cyrillic too, ё as е), or —
// a word of digits and + ( ) - only — among the digits of one of its numbers.
// An empty query matches every site.
bool siteMatches(const SiteRecord& record, std::string_view query);

// The same for many sites: `query` is prepared once.
class SiteSearch {
public:
    explicit SiteSearch(std::string_view query);
    bool matches(const SearchableSite& site) const;
    bool matches(const SiteRecord& record) const { return matches(searchableSite(record)); }
    bool empty() const { return words_.empty(); }

private:
    struct Word {
        std::string folded; // lower case, ё as е
        std::string digits; // the digits alone, when the word is a number
    };
    std::vector<Word> words_;
};

// `text` in lower case with ё as е, for comparing names case aside (UTF-8;
// Latin and Cyrillic letters; other characters as they are).
std::string foldedForSearch(std::string_view text);

} // namespace velmora
