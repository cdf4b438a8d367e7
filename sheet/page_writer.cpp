#include "sheet/page_writer.h"

#include <algorithm>

#include "settings/utf8.h"

namespace velmora {

namespace {

constexpr float kLineFactor = 1.3f; // line height over font size
constexpr float kCellPadding = 3.0f;
constexpr float kLabelGap = 6.0f; // between a caption and its text
// How close the width found for a count of a cell's lines comes to the least.
constexpr float kWidthPrecision = 0.25f;
constexpr float kWidthSlack = 0.01f;

} // namespace

PageWriter::PageWriter(HPDF_Page page, HPDF_Font regular, HPDF_Font bold, float scale, bool draw)
    : page_(page), regular_(regular), bold_(bold), scale_(scale), draw_(draw), top_(kPageHeight - kMargin)
{
}

float PageWriter::width(std::string_view text, bool bold, float size) const
{
    const HPDF_TextWidth measured = HPDF_Font_TextWidth(
        bold ? bold_ : regular_, reinterpret_cast<const HPDF_BYTE*>(text.data()), static_cast<HPDF_UINT>(text.size()));
    return static_cast<float>(measured.width) * size / 1000.0f;
}

// `text` broken at spaces into lines no wider than `maxWidth`; a word
// wider than that on its own starts where the line has room and is broken
// between its characters, so that it takes no more lines than it must.
std::vector<std::string> PageWriter::wrap(const std::string& text, bool bold, float size, float maxWidth) const
{
    const auto fits = [&](const std::string& line) { return width(line, bold, size) <= maxWidth; };
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string joined = line.empty() ? word : line + " " + word;
        if (fits(joined)) {
            line = joined;
        } else if (fits(word)) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
            while (!fits(line)) {
                // The longest start that fits; at least one character.
                std::size_t cut = utf8CharacterStartBefore(line, line.size());
                while (cut > 0 && !fits(line.substr(0, cut)))
                    cut = utf8CharacterStartBefore(line, cut);
                if (cut == 0)
                    cut = utf8CharacterAt(line, 0) ? utf8CharacterAt(line, 0)->length : 1;
                lines.push_back(line.substr(0, cut));
                line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
            }
        }
        at = end + 1;
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}

void PageWriter::text(float x, float baseline, const std::string& text, bool bold, float size)
{
    if (!draw_)
        return;
    HPDF_Page_BeginText(page_);
    HPDF_Page_SetFontAndSize(page_, bold ? bold_ : regular_, size);
    HPDF_Page_TextOut(page_, x, baseline, text.c_str());
    HPDF_Page_EndText(page_);
}

void PageWriter::paragraph(const std::string& content, bool bold, float size, float spaceBefore)
{
    size *= scale_;
    top_ -= spaceBefore * scale_;
    for (const std::string& line : wrap(content, bold, size, kTextWidth)) {
        top_ -= size * kLineFactor;
        text(kMargin, top_ + size * 0.25f, line, bold, size);
    }
}

void PageWriter::labelled(const std::string& label, const std::vector<std::string>& lines, float size)
{
    size *= scale_;
    const float labelWidth = width(label, true, size) + kLabelGap * scale_;
    top_ -= size * kLineFactor;
    text(kMargin, top_ + size * 0.25f, label, true, size);
    if (lines.empty() || (lines.size() == 1 && lines.front().empty())) {
        if (!draw_)
            return;
        HPDF_Page_SetLineWidth(page_, 0.5f);
        HPDF_Page_MoveTo(page_, kMargin + labelWidth, top_ + 2.0f);
        HPDF_Page_LineTo(page_, kMargin + kTextWidth, top_ + 2.0f);
        HPDF_Page_Stroke(page_);
        return;
    }
    bool first = true;
    for (const std::string& value : lines)
        for (const std::string& line : wrap(value, false, size, kTextWidth - labelWidth)) {
            if (!first)
                top_ -= size * kLineFactor;
            first = false;
            text(kMargin + labelWidth, top_ + size * 0.25f, line, false, size);
        }
}

CellWrap PageWriter::cellWrap(const std::string& text, bool bold, float least) const
{
    const auto lines = [&](float width) { return static_cast<int>(wrap(text, bold, kTextSize, width).size()); };
    // A little over each width found, so that the same text at another
    // scale, rounded otherwise, still takes no more lines.
    CellWrap cell{{width(text, bold, kTextSize) + kWidthSlack}};
    // Each next count of lines at the least width that gives it, found by halving.
    while (cell.widthFor.back() > least && lines(least) > static_cast<int>(cell.widthFor.size())) {
        const int most = static_cast<int>(cell.widthFor.size()) + 1;
        float narrow = least;
        float wide = cell.widthFor.back();
        while (wide - narrow > kWidthPrecision) {
            const float middle = (narrow + wide) / 2;
            (lines(middle) <= most ? wide : narrow) = middle;
        }
        cell.widthFor.push_back(wide + kWidthSlack);
    }
    return cell;
}

std::vector<ColumnWraps> PageWriter::columnWraps(const SheetTable& table) const
{
    std::vector<const std::vector<std::string>*> rows;
    if (!table.header.empty())
        rows.push_back(&table.header);
    for (const std::vector<std::string>& cells : table.rows)
        rows.push_back(&cells);
    const std::size_t columnCount = rows.empty() ? 0 : rows.front()->size();
    // A word is broken only where it is wider than its column's share of the page.
    const float share = kTextWidth / static_cast<float>(std::max<std::size_t>(columnCount, 1)) - 2 * kCellPadding;
    std::vector<ColumnWraps> columns(columnCount);
    for (std::size_t c = 0; c < columnCount; ++c)
        for (const std::vector<std::string>* cells : rows) {
            const bool bold = cells == &table.header;
            const std::string& text = c < cells->size() ? (*cells)[c] : std::string();
            for (std::size_t at = 0; at <= text.size();) {
                const std::size_t end = std::min(text.find(' ', at), text.size());
                columns[c].least =
                    std::max(columns[c].least, std::min(share, width(text.substr(at, end - at), bold, kTextSize)));
                at = end + 1;
            }
        }
    for (std::size_t c = 0; c < columnCount; ++c)
        for (const std::vector<std::string>* cells : rows)
            columns[c].cells.push_back(
                cellWrap(c < cells->size() ? (*cells)[c] : std::string(), cells == &table.header, columns[c].least));
    return columns;
}

void PageWriter::table(const SheetTable& table, const std::vector<ColumnWraps>& wraps)
{
    // At full size each column's text has its width; at a smaller scale the
    // same text takes the same lines in proportionally less room.
    const float padding = 2 * kCellPadding;
    const float inside = kTextWidth / scale_ - padding * static_cast<float>(wraps.size());
    std::vector<float> widths;
    for (float fitted : fitColumns(wraps, inside))
        widths.push_back((fitted + padding) * scale_);
    if (!table.header.empty())
        row(table.header, widths, true);
    for (const std::vector<std::string>& cells : table.rows)
        row(cells, widths, false);
}

void PageWriter::row(const std::vector<std::string>& cells, const std::vector<float>& widths, bool bold)
{
    const float size = kTextSize * scale_;
    const float padding = kCellPadding * scale_;
    std::vector<std::vector<std::string>> lines;
    std::size_t most = 1;
    for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
        lines.push_back(wrap(cells[i], bold, size, widths[i] - 2 * padding));
        most = std::max(most, lines.back().size());
    }
    const float lineHeight = size * kLineFactor;
    const float height = static_cast<float>(most) * lineHeight + 2 * padding;
    float x = kMargin;
    if (draw_)
        HPDF_Page_SetLineWidth(page_, 0.6f);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (draw_) {
            HPDF_Page_Rectangle(page_, x, top_ - height, widths[i], height);
            HPDF_Page_Stroke(page_);
        }
        float baseline = top_ - padding - lineHeight + size * 0.3f;
        for (const std::string& line : lines[i]) {
            text(x + padding, baseline, line, bold, size);
            baseline -= lineHeight;
        }
        x += widths[i];
    }
    top_ -= height;
}

} // namespace velmora
