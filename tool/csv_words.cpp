#include "tool/csv_words.h"

#include "files/file_error.h"
#include "tool/record_words.h"

namespace velmora::tool {

namespace {

std::string quoted(const std::string& text)
{
    return "'" + escapeControlCharacters(text) + "'";
}

std::string problemWords(const CsvProblem& problem)
{
    switch (problem.kind) {
    case CsvProblem::Kind::NotUtf8:
        return "the text is not valid UTF-8; save the table as CSV in UTF-8";
    case CsvProblem::Kind::UnclosedQuote:
        return "the field opens a quote (\") that is never closed";
    case CsvProblem::Kind::TextAfterQuote:
        return "text follows the closing quote of a field; a quote inside a field is written twice (\"\")";
    case CsvProblem::Kind::NoHeader:
        return "the table is empty; its first line names the columns (Объект;Адрес;...), as sites --csv writes it";
    case CsvProblem::Kind::UnknownColumn:
        if (problem.header.find_first_of(",\t") != std::string::npos)
            return "no column has this header; the table's fields seem to be separated by ',' or tabs, and this "
                   "table takes ';' between them (save it from the spreadsheet as CSV with ';')";
        return "no column has this header; the headers are those sites --csv writes (Объект, Адрес, Номер 1, "
               "Владелец номера 1...) or the record's keys (name, address, phone1, owner1...)";
    case CsvProblem::Kind::ColumnTwice:
        return "a second column for the same field; which one counts would be a guess";
    case CsvProblem::Kind::NoNameColumn:
        return "no column Объект (or name): each site needs its name";
    case CsvProblem::Kind::WrongFieldCount:
        return "the row has " + std::to_string(problem.count) + " fields where the header has " +
               std::to_string(problem.expected);
    case CsvProblem::Kind::BadValue:
        return problem.record ? recordProblemWords(*problem.record) : "the value cannot be used";
    case CsvProblem::Kind::NameTwice:
        return "the site " + quoted(problem.value) + " is on line " + std::to_string(problem.otherLine) +
               " already; each row makes a site of its own";
    case CsvProblem::Kind::SiteExists:
        return "a site " + quoted(problem.value) +
               " is in the sites folder already; leave its row out, or change the site with site edit";
    }
    return "the table is refused";
}

} // namespace

std::string csvProblemText(const CsvProblem& problem, const std::string& file)
{
    std::string place;
    if (problem.line > 0 && problem.kind != CsvProblem::Kind::NoHeader &&
        problem.kind != CsvProblem::Kind::NoNameColumn)
        place = "line " + std::to_string(problem.line);
    if (problem.column > 0)
        place += ", column " + std::to_string(problem.column);
    if (!problem.header.empty())
        place += " (" + escapeControlCharacters(problem.header) + ")";
    const std::string name = escapeControlCharacters(file);
    return (place.empty() ? name : name + ": " + place) + ": " + problemWords(problem);
}

} // namespace velmora::tool
