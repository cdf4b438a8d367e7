#include "sheet/column_fit.h"

#include <algorithm>
#include <numeric>

namespace velmora {

namespace {

// The widths one step may move a column to: its next few widths at which a
// cell loses a line. More would find little more and cost much more time.
constexpr std::size_t kTargetsPerColumn = 2;

std::vector<float> targetsAbove(const ColumnWraps& column, float width, float room)
{
    std::vector<float> targets;
    for (const CellWrap& cell : column.cells)
        for (float step : cell.widthFor)
            if (step > width && step <= width + room)
                targets.push_back(step);
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
    if (targets.size() > kTargetsPerColumn)
        targets.resize(kTargetsPerColumn);
    return targets;
}

float sum(const std::vector<float>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0.0f);
}

} // namespace

int CellWrap::linesAt(float width) const
{
    return 1 + static_cast<int>(
                   std::count_if(widthFor.begin(), widthFor.end(), [width](float step) { return step > width; }));
}

int tableLines(const std::vector<ColumnWraps>& columns, const std::vector<float>& widths)
{
    std::size_t rows = 0;
    for (const ColumnWraps& column : columns)
        rows = std::max(rows, column.cells.size());
    int lines = 0;
    for (std::size_t row = 0; row < rows; ++row) {
        int most = 1;
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (row < columns[c].cells.size())
                most = std::max(most, columns[c].cells[row].linesAt(widths[c]));
        lines += most;
    }
    return lines;
}

std::vector<float> fitColumns(const std::vector<ColumnWraps>& columns, float width)
{
    std::vector<float> widths;
    for (const ColumnWraps& column : columns)
        widths.push_back(column.least);
    const float least = sum(widths);
    if (columns.empty() || least <= 0.0f)
        return widths;
    if (least >= width) {
        for (float& each : widths)
            each *= width / least;
        return widths;
    }

    // Step by step, the widening of one or more columns that saves the most
    // lines for its width, until none saves any.
    for (;;) {
        const float room = width - sum(widths);
        const int lines = tableLines(columns, widths);
        std::vector<std::vector<float>> targets;
        for (std::size_t c = 0; c < columns.size(); ++c)
            targets.push_back(targetsAbove(columns[c], widths[c], room));
        std::vector<float> best;
        float bestRate = 0.0f;
        std::vector<float> trial = widths;
        // Each column stays or moves to one of its targets: every choice, one column after another.
        const auto tryFrom = [&](auto&& self, std::size_t c, float cost) -> void {
            if (cost > room)
                return;
            if (c == columns.size()) {
                const int saved = lines - tableLines(columns, trial);
                if (saved > 0 && cost > 0.0f && static_cast<float>(saved) / cost > bestRate) {
                    bestRate = static_cast<float>(saved) / cost;
                    best = trial;
                }
                return;
            }
            self(self, c + 1, cost);
            for (float target : targets[c]) {
                trial[c] = target;
                self(self, c + 1, cost + target - widths[c]);
            }
            trial[c] = widths[c];
        };
        tryFrom(tryFrom, 0, 0.0f);
        if (best.empty())
            break;
        widths = best;
    }

    // What is left, shared in proportion to the widths.
    const float total = sum(widths);
    for (float& each : widths)
        each *= width / total;
    return widths;
}

} // namespace velmora
