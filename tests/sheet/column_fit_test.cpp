// The columns of the sheet's tables share the page's width so that the
// rows take the fewest lines.

#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "sheet/column_fit.h"

namespace velmora {
namespace {

float total(const std::vector<float>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0.0f);
}

TEST(ColumnFit, ACellLosesALineAtEachOfItsWidths)
{
    const CellWrap cell{{120.0f, 60.0f, 40.0f}};
    EXPECT_EQ(cell.linesAt(200.0f), 1);
    EXPECT_EQ(cell.linesAt(120.0f), 1);
    EXPECT_EQ(cell.linesAt(119.0f), 2);
    EXPECT_EQ(cell.linesAt(60.0f), 2);
    EXPECT_EQ(cell.linesAt(45.0f), 3);
    EXPECT_EQ(cell.linesAt(40.0f), 3);
    EXPECT_EQ(cell.linesAt(30.0f), 4);
}

// Texts that fit on one line each keep one line, and the columns fill the width.
TEST(ColumnFit, WhatFitsStaysOnOneLine)
{
    const std::vector<ColumnWraps> columns{{20.0f, {{{30.0f, 20.0f}}, {{25.0f}}}},
                                           {10.0f, {{{50.0f, 10.0f}}, {{15.0f}}}}};
    const std::vector<float> widths = fitColumns(columns, 200.0f);
    ASSERT_EQ(widths.size(), 2u);
    EXPECT_FLOAT_EQ(total(widths), 200.0f);
    EXPECT_EQ(tableLines(columns, widths), 2);
    EXPECT_GE(widths[0], 30.0f);
    EXPECT_GE(widths[1], 50.0f);
}

// The width goes to the column whose text would wrap: a name of three lines
// at the least widths, one when its column takes what the short one does
// not need.
TEST(ColumnFit, TheWidthGoesWhereItSavesLines)
{
    const std::vector<ColumnWraps> columns{
        {40.0f, {{{150.0f, 80.0f, 50.0f}}, {{60.0f, 40.0f}}}}, // a name; a shorter one
        {30.0f, {{{30.0f}}, {{30.0f}}}},                       // "2,0 с"
    };
    const std::vector<float> widths = fitColumns(columns, 200.0f);
    EXPECT_EQ(tableLines(columns, widths), 2);
    EXPECT_GE(widths[0], 150.0f);
    EXPECT_GE(widths[1], 30.0f);
    EXPECT_FLOAT_EQ(total(widths), 200.0f);
}

// A row loses a line only when both of its wrapping cells do: neither
// column alone saves anything, the two together do.
TEST(ColumnFit, ColumnsThatSaveALineOnlyTogetherAreWidenedTogether)
{
    const std::vector<ColumnWraps> columns{
        {50.0f, {{{90.0f, 50.0f}}}},
        {50.0f, {{{90.0f, 50.0f}}}},
        {20.0f, {{{20.0f}}}},
    };
    EXPECT_EQ(tableLines(columns, {50.0f, 50.0f, 20.0f}), 2);
    EXPECT_EQ(tableLines(columns, {90.0f, 50.0f, 20.0f}), 2);
    const std::vector<float> widths = fitColumns(columns, 200.0f);
    EXPECT_EQ(tableLines(columns, widths), 1);
}

// Where the room runs out the rows keep the lines they must; where even the
// least widths are wider than the page, those are narrowed in proportion.
TEST(ColumnFit, NoRoomLeftKeepsTheLeastWidthsInProportion)
{
    const std::vector<ColumnWraps> tight{{40.0f, {{{300.0f, 150.0f, 100.0f}}}}, {30.0f, {{{30.0f}}}}};
    const std::vector<float> fitted = fitColumns(tight, 140.0f);
    EXPECT_FLOAT_EQ(total(fitted), 140.0f);
    EXPECT_EQ(tableLines(tight, fitted), 3); // 110 for the text: three lines, as many as it must
    EXPECT_GE(fitted[0], 100.0f);

    const std::vector<ColumnWraps> wide{{120.0f, {{{200.0f, 120.0f}}}}, {80.0f, {{{80.0f}}}}};
    const std::vector<float> narrowed = fitColumns(wide, 100.0f);
    ASSERT_EQ(narrowed.size(), 2u);
    EXPECT_FLOAT_EQ(narrowed[0], 60.0f);
    EXPECT_FLOAT_EQ(narrowed[1], 40.0f);
}

} // namespace
} // namespace velmora
