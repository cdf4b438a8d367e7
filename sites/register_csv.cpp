#include "sites/register_csv.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "files/utf8_path.h"
#include "settings/phone_check.h"
#include "settings/phone_paste.h"
#include "settings/setting_table.h"
#include "settings/utf8.h"
#include "sites/csv_table.h"
#include "sites/json_reading.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// One column of the table: a text of the site, its variant, a number or
// its owner (`index` from 0), or what only the export gives.
struct ColumnRow {
    CsvColumn column = CsvColumn::Name;
    int index = 0;
    std::string russian; // the header as exported
    std::string english; // the record's key, which a table may give instead
    bool imported = true;
};

const std::vector<ColumnRow>& columnTable()
{
    static const std::vector<ColumnRow> table = [] {
        std::vector<ColumnRow> rows{
            {CsvColumn::Name, 0, "Объект", "name"},           {CsvColumn::Address, 0, "Адрес", "address"},
            {CsvColumn::Customer, 0, "Заказчик", "customer"}, {CsvColumn::Contact, 0, "Контакт заказчика", "contact"},
            {CsvColumn::Notes, 0, "Примечания", "notes"},     {CsvColumn::Variant, 0, "Вариант", "variant"},
        };
        for (int index = 0; index < kPhoneCount; ++index) {
            const std::string number = std::to_string(index + 1);
            rows.push_back({CsvColumn::Phone, index, "Номер " + number, "phone" + number});
            rows.push_back({CsvColumn::Owner, index, "Владелец номера " + number, "owner" + number});
        }
        rows.push_back({CsvColumn::Changed, 0, "Изменён", "changed", false});
        rows.push_back({CsvColumn::LastCheck, 0, "Последняя проверка", "lastCheck", false});
        rows.push_back({CsvColumn::LastCheckResult, 0, "Результат проверки", "checkResult", false});
        return rows;
    }();
    return table;
}

// The site's text a column holds; none for the variant, a number and the export's own.
std::optional<SiteText> textOf(CsvColumn column)
{
    switch (column) {
    case CsvColumn::Name:
        return SiteText::Name;
    case CsvColumn::Address:
        return SiteText::Address;
    case CsvColumn::Customer:
        return SiteText::Customer;
    case CsvColumn::Contact:
        return SiteText::Contact;
    case CsvColumn::Notes:
        return SiteText::Notes;
    case CsvColumn::Owner:
        return SiteText::PhoneOwner;
    default:
        return std::nullopt;
    }
}

// "2027-01-02 22:10": a record's time to the minute, as a spreadsheet takes a date.
std::string minuteText(const std::string& time)
{
    if (time.size() < 16 || time[10] != 'T')
        return time;
    return time.substr(0, 10) + " " + time.substr(11, 5);
}

std::string cellOf(const ColumnRow& row, const SiteRecord& record)
{
    if (const std::optional<SiteText> text = textOf(row.column))
        return siteText(record.texts, *text, row.index);
    const HistoryEntry* check = lastCheck(record.history);
    switch (row.column) {
    case CsvColumn::Variant:
        return std::string(variantInfo(record.variant).name);
    case CsvColumn::Phone:
        return record.settings.phones.phones[static_cast<std::size_t>(row.index)];
    case CsvColumn::Changed:
        return minuteText(record.changed);
    case CsvColumn::LastCheck:
        return check ? minuteText(check->time) : std::string();
    case CsvColumn::LastCheckResult:
        if (!check || !check->check)
            return {};
        if (check->check->result != CheckResult::Match)
            return "не совпадает";
        return check->check->programNotCompared == CheckFindings::NotCompared::ReadBackHasNoProgram
                   ? "совпадает (только EEPROM)"
                   : "совпадает";
    default:
        return {};
    }
}

std::string csvLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (std::size_t index = 0; index < cells.size(); ++index)
        line += (index == 0 ? "" : ";") + csvField(cells[index]);
    return line + "\r\n";
}

// The JSON pointer the record keeps a column's value at, for the refusal.
std::string placeOf(const ColumnRow& row)
{
    const std::string entry = std::to_string(row.index);
    switch (row.column) {
    case CsvColumn::Variant:
        return "/variant";
    case CsvColumn::Phone:
        return "/settings/" + std::string(settingRow(Setting::Phone).jsonKey) + "/" + entry;
    case CsvColumn::Owner:
        return "/" + std::string(siteTextRow(SiteText::PhoneOwner).jsonKey) + "/" + entry;
    default:
        return "/site/" + std::string(siteTextRow(*textOf(row.column)).jsonKey);
    }
}

// The cell put into `record`, or what the record refuses in it.
std::optional<RecordError> applyCell(const ColumnRow& row, const std::string& cell, SiteRecord& record)
{
    using json_reading::refusal;
    const std::string place = placeOf(row);
    if (row.column == CsvColumn::Variant) {
        if (cell.empty())
            return std::nullopt; // the base's
        const std::optional<FirmwareVariant> variant = variantNamed(cell);
        if (!variant) {
            RecordError error = refusal(RecordProblem::UnknownWord, place);
            error.value = cell;
            error.expected = "8, 6+1, 5+2 or 4+3";
            return error;
        }
        record.variant = *variant;
        return std::nullopt;
    }
    if (row.column == CsvColumn::Phone) {
        if (cell.empty())
            return std::nullopt; // the base's number
        const std::string digits = cleanPastedPhone(cell);
        if (auto problem = checkPhone(row.index + 1, digits)) {
            RecordError error = refusal(RecordProblem::BadPhone, place);
            error.phone = problem;
            error.value = cell;
            return error;
        }
        record.settings.phones.phones[static_cast<std::size_t>(row.index)] = digits;
        return std::nullopt;
    }
    const SiteTextRow& text = siteTextRow(*textOf(row.column));
    if (auto error = json_reading::checkedText(cell, text, place))
        return error;
    siteText(record.texts, text.text, row.index) = cell;
    if (row.column == CsvColumn::Name && cell.empty())
        return refusal(RecordProblem::EmptyName, place);
    return std::nullopt;
}

const ColumnRow* columnNamed(const std::string& header)
{
    const std::string folded = foldedForSearch(trimmedSite(header));
    for (const ColumnRow& row : columnTable())
        if (folded == foldedForSearch(row.russian) || folded == foldedForSearch(row.english))
            return &row;
    return nullptr;
}

CsvProblem problemAt(CsvProblem::Kind kind, int line, int column)
{
    CsvProblem problem;
    problem.kind = kind;
    problem.line = line;
    problem.column = column;
    return problem;
}

// The header's columns, by the table's place; a null for one no column has.
std::vector<const ColumnRow*> readHeader(const CsvRow& header, std::vector<CsvProblem>& problems)
{
    std::vector<const ColumnRow*> columns;
    std::map<const ColumnRow*, int> seen;
    for (const CsvField& field : header) {
        const ColumnRow* row = columnNamed(field.text);
        CsvProblem problem = problemAt(CsvProblem::Kind::UnknownColumn, field.line, field.column);
        problem.header = field.text;
        if (row && !seen.emplace(row, field.column).second) {
            problem.kind = CsvProblem::Kind::ColumnTwice;
            row = nullptr;
            problems.push_back(problem);
        } else if (!row) {
            problems.push_back(problem);
        }
        columns.push_back(row);
    }
    const bool named = std::any_of(columns.begin(), columns.end(),
                                   [](const ColumnRow* row) { return row && row->column == CsvColumn::Name; });
    if (!named)
        problems.push_back(problemAt(CsvProblem::Kind::NoNameColumn, 1, 0));
    return columns;
}

bool isEmptyRow(const CsvRow& row)
{
    return std::all_of(row.begin(), row.end(), [](const CsvField& field) { return field.text.empty(); });
}

} // namespace

std::string registerCsv(const std::vector<RegisterEntry>& entries)
{
    std::vector<std::string> header;
    for (const ColumnRow& row : columnTable())
        header.push_back(row.russian);
    std::string out = "\xEF\xBB\xBF" + csvLine(header);
    for (const RegisterEntry& entry : entries) {
        std::vector<std::string> cells;
        for (const ColumnRow& row : columnTable()) {
            if (entry.record)
                cells.push_back(cellOf(row, *entry.record));
            else
                cells.push_back(row.column == CsvColumn::Name ? utf8Of(pathFromUtf8(entry.folder).filename())
                                                              : std::string());
        }
        out += csvLine(cells);
    }
    return out;
}

SitesCsvReading readSitesCsv(std::string_view text, const SiteRecord& base)
{
    SitesCsvReading reading;
    const CsvRows table = readCsvRows(text);
    if (table.error) {
        const auto kind = table.error->kind == CsvSyntaxError::Kind::UnclosedQuote ? CsvProblem::Kind::UnclosedQuote
                                                                                   : CsvProblem::Kind::TextAfterQuote;
        reading.problems.push_back(problemAt(kind, table.error->line, table.error->column));
        return reading;
    }
    // A table saved in another encoding is so from its first letter on: the
    // first field that is not UTF-8 says it, not every one after it.
    for (const CsvRow& row : table.rows)
        for (const CsvField& field : row)
            if (!decodeUtf8(field.text)) {
                reading.problems.push_back(problemAt(CsvProblem::Kind::NotUtf8, field.line, field.column));
                return reading;
            }
    if (table.rows.empty() || isEmptyRow(table.rows.front())) {
        reading.problems.push_back(problemAt(CsvProblem::Kind::NoHeader, 1, 0));
        return reading;
    }
    const CsvRow& header = table.rows.front();
    const std::vector<const ColumnRow*> columns = readHeader(header, reading.problems);
    std::map<std::string, int> names; // a site's folder, folded: its line
    for (std::size_t index = 1; index < table.rows.size(); ++index) {
        const CsvRow& row = table.rows[index];
        if (isEmptyRow(row))
            continue;
        if (row.size() != header.size()) {
            CsvProblem problem = problemAt(CsvProblem::Kind::WrongFieldCount, row.front().line, 0);
            problem.count = static_cast<int>(row.size());
            problem.expected = static_cast<int>(header.size());
            reading.problems.push_back(problem);
            continue;
        }
        SiteRecord record = base;
        record.history.clear();
        record.created.clear();
        record.changed.clear();
        for (const CsvField& field : row) {
            const ColumnRow* column = columns[static_cast<std::size_t>(field.column - 1)];
            if (!column || !column->imported)
                continue;
            const std::string cell = withoutFormulaGuard(field.text);
            if (auto error = applyCell(*column, cell, record)) {
                CsvProblem problem = problemAt(CsvProblem::Kind::BadValue, field.line, field.column);
                problem.header = header[static_cast<std::size_t>(field.column - 1)].text;
                problem.value = cell;
                problem.record = *error;
                reading.problems.push_back(problem);
                continue;
            }
            if (column->column != CsvColumn::Name)
                continue;
            reading.nameColumn = field.column;
            const auto [earlier, added] = names.emplace(foldedForSearch(siteFolderName(cell)), field.line);
            if (!added) {
                CsvProblem problem = problemAt(CsvProblem::Kind::NameTwice, field.line, field.column);
                problem.header = header[static_cast<std::size_t>(field.column - 1)].text;
                problem.value = cell;
                problem.otherLine = earlier->second;
                reading.problems.push_back(problem);
            }
        }
        reading.sites.push_back(std::move(record));
        reading.lines.push_back(row.front().line);
    }
    if (!reading.problems.empty()) {
        reading.sites.clear();
        reading.lines.clear();
    }
    return reading;
}

SitesImport importSites(const std::string& root, const SitesCsvReading& reading)
{
    SitesImport result;
    result.problems = reading.problems;
    if (!result.problems.empty())
        return result;
    std::vector<std::string> folders;
    for (std::size_t index = 0; index < reading.sites.size(); ++index) {
        const std::string& name = reading.sites[index].texts.name;
        folders.push_back(utf8Of(pathFromUtf8(root) / pathFromUtf8(siteFolderName(name))));
        std::error_code error;
        if (fs::exists(pathFromUtf8(folders.back()) / kRecordFileName, error)) {
            CsvProblem problem = problemAt(CsvProblem::Kind::SiteExists, reading.lines[index], reading.nameColumn);
            problem.value = name;
            result.problems.push_back(problem);
        }
    }
    if (!result.problems.empty())
        return result;
    // What this import made, so that a failure takes it all back.
    std::vector<std::pair<std::string, bool>> made; // the folder, and whether it was there before
    for (std::size_t index = 0; index < reading.sites.size(); ++index) {
        std::error_code error;
        const bool existed = fs::exists(pathFromUtf8(folders[index]), error);
        auto created = createSiteIn(folders[index], reading.sites[index]);
        if (auto* failure = std::get_if<SiteWriteError>(&created)) {
            for (const auto& [folder, before] : made) {
                const fs::path path = pathFromUtf8(folder);
                if (before) {
                    fs::remove(path / kRecordFileName, error);
                    fs::remove(path / kLockFileName, error);
                } else {
                    fs::remove_all(path, error);
                }
            }
            // A folder this import began and could not finish goes too, unless another program made a site there.
            if (!existed && failure->kind != SiteWriteError::Kind::Exists)
                fs::remove_all(pathFromUtf8(folders[index]), error);
            result.created.clear();
            result.write = *failure;
            return result;
        }
        made.emplace_back(folders[index], existed);
        result.created.push_back(std::move(std::get<SiteReading>(created)));
    }
    return result;
}

} // namespace velmora
