#pragma once

// The register as a spreadsheet's table, and sites made from one: one row a
// site, as a spreadsheet in a Russian locale opens it by a double click
// (UTF-8 with a byte order mark, ';' between fields, CRLF line ends, a field
// quoted when it holds ';', '"', a line end or begins or ends with a blank).
// A text beginning with = + - @ (which a spreadsheet would run as a
// formula) gets a ' in front, taken off again on reading.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sites/record_problem.h"
#include "sites/site_folder.h"
#include "sites/site_register.h"

namespace velmora {

// The table's columns, one row each: the header (Russian, as exported),
// the other header a table may give it (the record's English key), and
// whether an import takes it.
enum class CsvColumn {
    Name,
    Address,
    Customer,
    Contact,
    Notes,
    Variant,
    Phone,           // ten of them: "Номер 1" ... "Номер 10"
    Owner,           // "Владелец номера 1" ...
    Changed,         // export only
    LastCheck,       // export only: its time
    LastCheckResult, // export only
};

// The register's table: a header row, then one row a site (a damaged
// site: its folder's name as the site's, the other fields empty).
std::string registerCsv(const std::vector<RegisterEntry>& entries);

// Why a table is refused; `line` and `column` count from 1 (the header is line 1).
struct CsvProblem {
    enum class Kind {
        NotUtf8,         // line, column
        UnclosedQuote,   // line, column: where the quoted field began
        TextAfterQuote,  // line, column: a character after a closing quote other than ';' or a line end
        NoHeader,        // the table is empty
        UnknownColumn,   // column; header: a header no column has (named, and the table refused)
        ColumnTwice,     // column; header
        NoNameColumn,    // the header has no «Объект» column
        WrongFieldCount, // line; count: the fields the row has; expected: the header's
        BadValue,        // line, column, header; record: what the site's record refuses in it
        NameTwice,       // line, column, header; value: a site's name given on an earlier row (`otherLine`)
        SiteExists,      // line, column; value: the name; a site of that folder is in the sites folder already
    };
    Kind kind = Kind::NotUtf8;
    int line = 0;
    int column = 0;
    int otherLine = 0;
    int count = 0;
    int expected = 0;
    std::string header;
    std::string value;
    std::optional<RecordError> record;

    bool operator==(const CsvProblem&) const = default;
};

// The sites a table describes, each starting from `base` (a template's
// settings, variant and channel names, or the defaults) with the row's
// fields put in. Every problem of the table is listed, not only the first;
// `sites` is empty when there is any.
struct SitesCsvReading {
    std::vector<SiteRecord> sites;
    std::vector<int> lines; // the table's line of each site
    std::vector<CsvProblem> problems;
    int nameColumn = 0; // the «Объект» column's place, from 1
};
SitesCsvReading readSitesCsv(std::string_view text, const SiteRecord& base);

// Creates every site of `reading` under `root`, all or none: the names are
// checked against the folder first (CsvProblem::SiteExists), and when one
// cannot be written those made before it are removed again.
struct SitesImport {
    std::vector<SiteReading> created;
    std::vector<CsvProblem> problems;    // the table's: nothing made
    std::optional<SiteWriteError> write; // a site could not be written: nothing kept
};
SitesImport importSites(const std::string& root, const SitesCsvReading& reading);

} // namespace velmora
