#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/attributes/AttributeColumn.h"
#include "core/attributes/ColumnAttributeStats.h"
#include "core/model/Workspace.h"
#include "render/draw/DrawContext.h"

// The attribute band of the matrix, a header row under the size bars: one slot per shown
// column, a cell wide, in screen order. A numeric attribute gets a box plot per column (box
// from q1 to q3, the median across it, whiskers to the most extreme values within 1.5 box
// lengths, and the values themselves as dots when the column holds at most kMaxDotted of
// them) on a value axis with the attribute's name right of the columns, and a red star
// above the columns whose test gives q < 0.05. A categorical one gets a bar per column split
// into the shares of its categories, with a legend of the categories right of the columns.
class CAttributeBand {
public:
    static constexpr int kPlotHeight = 120;
    // Room above the plot for the stars.
    static constexpr int kTitleHeight = 18;
    static constexpr int kGap = 5;
    // The whole band's height.
    static constexpr int kHeight = kTitleHeight + kPlotHeight + kGap;
    static constexpr int kMaxDotted = 20;
    static constexpr double kSignificantQ = 0.05;

    // columns: the statistics of the shown columns in screen order.
    CAttributeBand(const CAttributeColumn& attribute, std::vector<CColumnAttributeStats> columns);

    const std::string& Name() const { return attribute_->name; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    // The width of what is drawn right of the columns: the axis with its ticks and the
    // name, or the legend.
    int LabelsWidth(CDrawContext& dc) const;
    // Draws with the band's top left corner at (0, 0) and the labels right of the columns.
    void Draw(CDrawContext& dc, int cellSize) const;
    // Draws the plots of the shown columns first to end - 1 (screen positions) with the
    // band's top at top.
    void DrawPlots(CDrawContext& dc, int cellSize, int top, int first, int end) const;
    // Draws the axis or the legend with the name from labelsX on.
    void DrawLabels(CDrawContext& dc, int top, int labelsX) const;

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
    // The attribute's name, in the font of the matrix's row titles.
    static CFont TitleFont();

    // The column's data tip lines: "n with values: 12", mean, median, quartiles, the test.
    std::vector<std::string> TipLines(int screenColumn) const;

private:
    int PlotTop() const;
    int LabelsLeft(int cellSize) const;
    int TickLabelsWidth(CDrawContext& dc) const;
    void DrawBoxes(CDrawContext& dc, int cellSize, int top, int first, int end) const;
    void DrawShares(CDrawContext& dc, int cellSize, int top, int first, int end) const;
    void DrawAxis(CDrawContext& dc, int top, int labelsX) const;
    void DrawLegend(CDrawContext& dc, int top, int labelsX) const;

    const CAttributeColumn* attribute_;
    std::vector<CColumnAttributeStats> columns_;
    double low_ = 0.0;
    double high_ = 1.0;
};

// The band of the workspace's band attribute over the shown columns of its matrix, in
// screen order; nothing without one.
std::optional<CAttributeBand> MatrixAttributeBand(const CWorkspace& workspace);

// A number short enough for an axis or a tip: up to 4 significant digits.
std::string ShortNumber(double value);
