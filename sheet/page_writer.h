#pragma once

// Writes the sheet's page from the top down: paragraphs, captioned lines
// and framed tables, each below the one before, every line wrapped to its
// width so that no text runs past its place. The same writer only measures
// when it does not draw, so that the sheet's scale can be found first.

#include <string>
#include <string_view>
#include <vector>

#include <hpdf.h>

#include "sheet/column_fit.h"
#include "sheet/settings_sheet.h"

namespace velmora {

// A4 in points, and the page's margins.
inline constexpr float kPageWidth = 595.28f;
inline constexpr float kPageHeight = 841.89f;
inline constexpr float kMargin = 45.0f;
inline constexpr float kTextWidth = kPageWidth - 2 * kMargin;

inline constexpr float kTitleSize = 15.0f;
inline constexpr float kHeadingSize = 11.5f;
inline constexpr float kFieldSize = 10.5f; // "Объект: …", "Вариант прошивки: …": each on one line where it can be
inline constexpr float kTextSize = 9.5f;

// Every size is multiplied by `scale`; without `draw` the writer only measures.
class PageWriter {
public:
    PageWriter(HPDF_Page page, HPDF_Font regular, HPDF_Font bold, float scale, bool draw);

    // A paragraph at the left margin, below what was written.
    void paragraph(const std::string& content, bool bold, float size, float spaceBefore = 0.0f);

    // "Объект: ..." with the label in bold and each of `lines` wrapped
    // beside it; a single empty line gets a line to write on.
    void labelled(const std::string& label, const std::vector<std::string>& lines, float size);

    // How the cells of `table` wrap, the header's first, at full size
    // whatever the writer's scale: a scale only stretches them.
    std::vector<ColumnWraps> columnWraps(const SheetTable& table) const;

    // A table with a frame round every cell; the header row in bold. The
    // columns share the text width as `wraps` (columnWraps) lets them take
    // the fewest lines.
    void table(const SheetTable& table, const std::vector<ColumnWraps>& wraps);

    void space(float points) { top_ -= points * scale_; }
    float top() const { return top_; }

private:
    float width(std::string_view text, bool bold, float size) const;
    std::vector<std::string> wrap(const std::string& text, bool bold, float size, float maxWidth) const;
    void text(float x, float baseline, const std::string& text, bool bold, float size);
    void row(const std::vector<std::string>& cells, const std::vector<float>& widths, bool bold);
    CellWrap cellWrap(const std::string& text, bool bold, float least) const;

    HPDF_Page page_;
    HPDF_Font regular_;
    HPDF_Font bold_;
    float scale_;
    bool draw_;
    float top_;
};

} // namespace velmora
