#pragma once

// The widths of a table's columns that make it least tall. A cell's text
// takes fewer lines the wider its column, a row is as tall as its cell of
// most lines, and the columns share the page's width: the width goes where
// it saves the most lines.

#include <vector>

namespace velmora {

// How a cell's text wraps: at a width of at least widthFor[k] (inside the
// cell's padding) it takes at most k + 1 lines; each entry is narrower than
// the one before.
struct CellWrap {
    std::vector<float> widthFor;

    // 1 for a width of at least widthFor[0]; one more below each entry.
    int linesAt(float width) const;
};

// One column: the least width it may have (its widest word, say) and its
// cells, one for each row.
struct ColumnWraps {
    float least = 0;
    std::vector<CellWrap> cells;
};

// The lines the table's rows take together at these widths.
int tableLines(const std::vector<ColumnWraps>& columns, const std::vector<float>& widths);

// The columns' widths, together `width`: each at least its least width,
// chosen so that the rows take as few lines as can be found; where the
// least widths alone are wider, those made narrower in proportion.
std::vector<float> fitColumns(const std::vector<ColumnWraps>& columns, float width);

} // namespace velmora
