#include "sites/csv_table.h"

namespace velmora {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool startsFormula(char c)
{
    return c == '=' || c == '+' || c == '-' || c == '@';
}

class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    CsvRows rows()
    {
        CsvRows out;
        while (at_ < text_.size()) {
            CsvRow row;
            if (!readRow(row, out.error)) {
                if (!row.empty())
                    out.rows.push_back(std::move(row));
                return out;
            }
            out.rows.push_back(std::move(row));
        }
        return out;
    }

private:
    bool atLineEnd() const { return at_ < text_.size() && (text_[at_] == '\r' || text_[at_] == '\n'); }

    // Past a line end: CRLF, LF or CR.
    void skipLineEnd()
    {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n')
            ++at_;
        ++at_;
        ++line_;
    }

    bool readQuoted(CsvField& field, std::optional<CsvSyntaxError>& error)
    {
        ++at_; // the opening quote
        for (;;) {
            if (at_ >= text_.size()) {
                error = CsvSyntaxError{CsvSyntaxError::Kind::UnclosedQuote, field.line, field.column};
                return false;
            }
            const char c = text_[at_];
            if (c == '"' && at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                field.text += '"';
                at_ += 2;
            } else if (c == '"') {
                ++at_;
                break;
            } else if (c == '\r' || c == '\n') {
                field.text += '\n';
                skipLineEnd();
            } else {
                field.text += c;
                ++at_;
            }
        }
        if (at_ < text_.size() && text_[at_] != ';' && !atLineEnd()) {
            error = CsvSyntaxError{CsvSyntaxError::Kind::TextAfterQuote, line_, field.column};
            return false;
        }
        return true;
    }

    // One row into `row`; false on a syntax error.
    bool readRow(CsvRow& row, std::optional<CsvSyntaxError>& error)
    {
        for (;;) {
            CsvField field{{}, line_, static_cast<int>(row.size()) + 1};
            if (at_ < text_.size() && text_[at_] == '"') {
                if (!readQuoted(field, error))
                    return false;
            } else {
                while (at_ < text_.size() && text_[at_] != ';' && !atLineEnd())
                    field.text += text_[at_++];
            }
            row.push_back(std::move(field));
            if (at_ < text_.size() && text_[at_] == ';') {
                ++at_;
                continue;
            }
            if (atLineEnd())
                skipLineEnd();
            return true;
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int line_ = 1;
};

} // namespace

CsvRows readCsvRows(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    return CsvReader(text).rows();
}

std::string csvField(std::string_view text)
{
    std::string guarded;
    if (!text.empty() && (startsFormula(text[0]) || (text[0] == '\'' && text.size() > 1 && startsFormula(text[1]))))
        guarded = "'";
    guarded += text;
    const bool blankAtEnd = !guarded.empty() && (guarded.front() == ' ' || guarded.front() == '\t' ||
                                                 guarded.back() == ' ' || guarded.back() == '\t');
    if (!blankAtEnd && guarded.find_first_of(";\"\r\n") == std::string::npos)
        return guarded;
    std::string quoted = "\"";
    for (char c : guarded)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string withoutFormulaGuard(std::string_view text)
{
    const bool guardedFormula = text.size() > 1 && startsFormula(text[1]);
    const bool guardedQuote = text.size() > 2 && text[1] == '\'' && startsFormula(text[2]);
    if (!text.empty() && text[0] == '\'' && (guardedFormula || guardedQuote))
        return std::string(text.substr(1));
    return std::string(text);
}

} // namespace velmora
