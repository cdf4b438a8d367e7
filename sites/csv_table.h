#pragma once

// A table as a spreadsheet writes it (RFC 4180, ';' between fields): read
// into rows of fields that know the line and the column they began at, and
// fields written back, quoted where needed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct CsvField {
    std::string text; // unquoted; a line end inside a quoted field is "\n"
    int line = 0;     // where it begins, from 1
    int column = 0;   // its place in the row, from 1
};

using CsvRow = std::vector<CsvField>;

// Where the text stops being a table.
struct CsvSyntaxError {
    enum class Kind { UnclosedQuote, TextAfterQuote } kind = Kind::UnclosedQuote;
    int line = 0;
    int column = 0;
};

struct CsvRows {
    std::vector<CsvRow> rows; // every row read, up to a syntax error
    std::optional<CsvSyntaxError> error;
};

// The rows of `text`: a byte order mark at its start left out, rows ended
// by CRLF, LF or CR, fields separated by ';', a field in double quotes
// holding ';', line ends and "" for a quote.
CsvRows readCsvRows(std::string_view text);

// `text` as a field: quoted when it holds ';', '"', a line end, or begins or
// ends with a blank; a text a spreadsheet would run as a formula (beginning
// with = + - @) gets a ' in front, as does one already beginning with ' and one of them.
std::string csvField(std::string_view text);

// A field's text with the ' csvField put in front of a formula taken off.
std::string withoutFormulaGuard(std::string_view text);

} // namespace velmora
