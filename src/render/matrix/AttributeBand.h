#pragma once

#include <string>
#include <vector>

#include "core/attributes/AttributeColumn.h"
#include "core/attributes/ColumnAttributeStats.h"
#include "render/draw/DrawContext.h"

// The attribute band of the matrix: one slot per shown column, a cell wide, in screen
// order. A numeric attribute gets a box plot per column (box from q1 to q3, the median
// across it, whiskers to the most extreme values within 1.5 box lengths, and the values
// themselves as dots when the column holds at most kMaxDotted of them) on a value axis
// labelled right of the columns, and a red star above the columns whose test gives
// q < 0.05. A categorical one gets a bar per column split into the shares of its
// categories, with a legend of the categories right of the columns.
class CAttributeBand {
public:
    static constexpr int kPlotHeight = 120;
    static constexpr int kMaxDotted = 20;
    static constexpr double kSignificantQ = 0.05;

    // columns: the statistics of the shown columns in screen order.
    CAttributeBand(const CAttributeColumn& attribute, std::vector<CColumnAttributeStats> columns);

    // The band's size with cells of side cellSize: the columns, then the axis or legend.
    CSize Measure(CDrawContext& dc, int cellSize) const;
    // Draws with the band's top left corner at (0, 0).
    void Draw(CDrawContext& dc, int cellSize) const;

    // The value axis: the lowest and highest value it shows.
    double AxisLow() const { return low_; }
    double AxisHigh() const { return high_; }
    // Where a value lies on the axis, as y within the band.
    int ValueY(double value) const;
    // The tick values of the axis, on a step of 1, 2 or 5 times a power of ten.
    std::vector<double> Ticks() const;

    // The colour of category k.
    static COLORREF CategoryColour(std::size_t k);
    static CFont Font();

    // The column's data tip lines: "n with values: 12", mean, median, quartiles, the test.
    std::vector<std::string> TipLines(int screenColumn) const;

private:
    int PlotTop() const;
    int LabelsLeft(int cellSize) const;
    void DrawBoxes(CDrawContext& dc, int cellSize) const;
    void DrawShares(CDrawContext& dc, int cellSize) const;
    void DrawAxis(CDrawContext& dc, int cellSize) const;
    void DrawLegend(CDrawContext& dc, int cellSize) const;

    const CAttributeColumn* attribute_;
    std::vector<CColumnAttributeStats> columns_;
    double low_ = 0.0;
    double high_ = 1.0;
};

// A number short enough for an axis or a tip: up to 4 significant digits.
std::string ShortNumber(double value);
