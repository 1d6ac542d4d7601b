/*
 * Draws one attribute's distribution per matrix column: box plots on a shared value axis when it
 * is numeric, stacked category shares otherwise. MatrixAttributeBand gathers the statistics of the
 * shown columns for the constructor, which fixes the axis range low_ to high_. Ticks and ValueY
 * both work from that range, so grid, axis labels and boxes line up. Draw paints plots and labels
 * together; DrawPlots and DrawLabels do so apart, at a vertical offset.
 */
#include "render/matrix/AttributeBand.h"
#include "core/import/CLocaleNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr COLORREF kAxisGrey = Rgb(120, 120, 120);
constexpr COLORREF kGridGrey = Rgb(225, 225, 225);
constexpr COLORREF kBoxFill = Rgb(190, 205, 235);
constexpr COLORREF kBoxLine = Rgb(40, 60, 120);
constexpr COLORREF kDot = Rgb(30, 30, 30);
constexpr COLORREF kStar = Rgb(220, 0, 0);
constexpr int kTickLength = 4;
constexpr int kTickGap = 2;
constexpr int kTitleGap = 5;
constexpr int kLegendSwatch = 10;

}  // namespace

// Tick labels are measured and drawn through this one function, so the room reserved for them
// matches what is written.
std::string ShortNumber(double value) {
    return FormatGeneral(value, 4);
}

// Keeps the attribute's address, not a copy, so the attribute must outlive the band.
CAttributeBand::CAttributeBand(const CAttributeColumn& attribute,
                               std::vector<CColumnAttributeStats> columns)
    : attribute_(&attribute), columns_(std::move(columns)) {
    if (!attribute_->IsNumeric()) {
        return;
    }
    // The axis spans every whisker and every dot drawn.
    bool any = false;
    for (const CColumnAttributeStats& column : columns_) {
        if (column.WithValues() == 0) {
            continue;
        }
        // Only columns of at most kMaxDotted values show their single values, so only there do
        // values beyond the whiskers stretch the axis. DrawBoxes must use the same limit, or dots
        // could land outside the plot.
        const bool dotted = column.WithValues() <= kMaxDotted;
        const double low = dotted ? std::min(column.box.lowWhisker, column.sortedValues.front())
                                  : column.box.lowWhisker;
        const double high = dotted ? std::max(column.box.highWhisker, column.sortedValues.back())
                                   : column.box.highWhisker;
        low_ = any ? std::min(low_, low) : low;
        high_ = any ? std::max(high_, high) : high;
        any = true;
    }
    // ValueY divides by the range and Ticks takes its logarithm, so it must be above zero. When
    // every value is 5, the axis becomes 4 to 6.
    if (!any || high_ - low_ <= 0) {
        low_ -= 1;
        high_ += 1;
    }
}

CFont CAttributeBand::Font() {
    return {"Arial", 10, kFontNormal, 0};
}

CFont CAttributeBand::TitleFont() {
    return {"Arial", 12, kFontBold, 0};
}

COLORREF CAttributeBand::CategoryColour(std::size_t k) {
    // Ten colours that stay apart from each other and from the set palette's grey.
    static constexpr std::array<COLORREF, 10> kColours = {
        Rgb(31, 119, 180),  Rgb(255, 127, 14), Rgb(44, 160, 44),   Rgb(214, 39, 40),
        Rgb(148, 103, 189), Rgb(140, 86, 75),  Rgb(227, 119, 194), Rgb(127, 127, 127),
        Rgb(188, 189, 34),  Rgb(23, 190, 207)};
    // The eleventh category gets the first colour again. Plot and legend agree because both pass
    // the category's index.
    return kColours[k % kColours.size()];
}

int CAttributeBand::PlotTop() const {
    return kTitleHeight;
}

int CAttributeBand::LabelsLeft(int cellSize) const {
    return static_cast<int>(columns_.size()) * cellSize + kGap;
}

// Maps low_ to the plot's bottom and high_ to its top, with y growing downward: on an axis from 0
// to 10, the value 2.5 lies a quarter of kPlotHeight above the bottom. Values outside the range
// are not clamped.
int CAttributeBand::ValueY(double value) const {
    const double share = (value - low_) / (high_ - low_);
    return PlotTop() + kPlotHeight - static_cast<int>(std::lround(share * kPlotHeight));
}

// Takes the smallest step of 1, 2, 5 or 10 times a power of ten that cuts the range into at most
// five intervals. For 0 to 10 the magnitude is 1: step 1 gives ten intervals, step 2 gives five,
// so the ticks are 0, 2, 4, 6, 8 and 10.
std::vector<double> CAttributeBand::Ticks() const {
    const double range = high_ - low_;
    const double magnitude = std::pow(10.0, std::floor(std::log10(range / 4)));
    double step = magnitude;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * magnitude;
        if (range / step <= 5) {
            break;
        }
    }
    std::vector<double> ticks;
    // Starts at the first multiple of step not below low_. Repeated addition drifts, so without
    // the small tolerance the tick at high_ could be lost.
    for (double tick = std::ceil(low_ / step) * step; tick <= high_ + step * 1e-9; tick += step) {
        // Drift can leave a tiny remainder where zero is meant, and the label would print it.
        ticks.push_back(std::abs(tick) < step * 1e-9 ? 0.0 : tick);
    }
    return ticks;
}

int CAttributeBand::TickLabelsWidth(CDrawContext& dc) const {
    int width = 0;
    for (const double tick : Ticks()) {
        width = std::max(width, dc.GetTextExtent(ShortNumber(tick), Font()).cx);
    }
    return kTickLength + kTickGap + width;
}

// Tick labels and name stand side by side, so their widths add up; a legend stacks its lines, so
// the widest counts.
int CAttributeBand::LabelsWidth(CDrawContext& dc) const {
    const int name = dc.GetTextExtent(attribute_->name, TitleFont()).cx;
    if (attribute_->IsNumeric()) {
        return TickLabelsWidth(dc) + kGap + name;
    }
    int labels = name;
    for (const std::string& category : attribute_->categories) {
        labels = std::max(labels, kLegendSwatch + kGap + dc.GetTextExtent(category, Font()).cx);
    }
    return labels;
}

void CAttributeBand::Draw(CDrawContext& dc, int cellSize) const {
    DrawPlots(dc, cellSize, 0, 0, ColumnCount());
    DrawLabels(dc, 0, LabelsLeft(cellSize));
}

// end is exclusive, and the range is clamped to the columns present. x counts from column 0 even
// for a partial range, which therefore lands where the full drawing has it.
void CAttributeBand::DrawPlots(CDrawContext& dc, int cellSize, int top, int first, int end) const {
    first = std::max(first, 0);
    end = std::min(end, ColumnCount());
    if (first >= end) {
        return;
    }
    const int bottom = top + PlotTop() + kPlotHeight;
    dc.Line({first * cellSize, bottom}, {end * cellSize, bottom}, CPen::Solid(1, kAxisGrey));
    if (attribute_->IsNumeric()) {
        for (const double tick : Ticks()) {
            const int y = top + ValueY(tick);
            dc.Line({first * cellSize, y}, {end * cellSize, y}, CPen::Solid(1, kGridGrey));
        }
        DrawBoxes(dc, cellSize, top, first, end);
    } else {
        DrawShares(dc, cellSize, top, first, end);
    }
}

void CAttributeBand::DrawLabels(CDrawContext& dc, int top, int labelsX) const {
    if (attribute_->IsNumeric()) {
        DrawAxis(dc, top, labelsX);
    } else {
        DrawLegend(dc, top, labelsX);
    }
}

// The axis line at labelsX with its ticks, the tick values right of it and the name right
// of those, across from the plot's middle, as the size bars carry their title.
void CAttributeBand::DrawAxis(CDrawContext& dc, int top, int labelsX) const {
    dc.Line({labelsX, top + PlotTop()}, {labelsX, top + PlotTop() + kPlotHeight},
            CPen::Solid(1, kAxisGrey));
    const int half = dc.GetTextExtent("0", Font()).cy / 2;
    for (const double tick : Ticks()) {
        const int y = top + ValueY(tick);
        dc.Line({labelsX, y}, {labelsX + kTickLength, y}, CPen::Solid(1, kAxisGrey));
        dc.TextOut(labelsX + kTickLength + kTickGap, y - half, ShortNumber(tick), Font(), kAxisGrey,
                   {HAlign::Left, VAlign::Top});
    }
    const int nameHeight = dc.GetTextExtent(attribute_->name, TitleFont()).cy;
    dc.TextOut(labelsX + TickLabelsWidth(dc) + kGap,
               top + PlotTop() + (kPlotHeight - nameHeight) / 2, attribute_->name, TitleFont(),
               kBlack, {HAlign::Left, VAlign::Top});
}

void CAttributeBand::DrawBoxes(CDrawContext& dc, int cellSize, int top, int first, int end) const {
    const int inset = std::max(1, cellSize / 5);
    const CPen line = CPen::Solid(1, kBoxLine);
    const auto y = [this, top](double value) { return top + ValueY(value); };
    for (int v = first; v < end; ++v) {
        const CColumnAttributeStats& column = columns_[static_cast<std::size_t>(v)];
        if (column.WithValues() == 0) {
            continue;
        }
        const int left = v * cellSize;
        const int centre = left + cellSize / 2;
        const CBoxStatistics& box = column.box;
        dc.Line({centre, y(box.lowWhisker)}, {centre, y(box.highWhisker)}, line);
        for (const double whisker : {box.lowWhisker, box.highWhisker}) {
            // Line leaves out its end pixel, hence the + 1: with an inset of 4 the cap covers 9
            // pixels, centred on the whisker.
            dc.Line({centre - inset, y(whisker)}, {centre + inset + 1, y(whisker)}, line);
        }
        // The box reaches one pixel below its lower quartile, so a flat box still shows.
        dc.Rectangle({left + inset, y(box.q3), left + cellSize - inset, y(box.q1) + 1}, line,
                     CBrush::Solid(kBoxFill));
        const int median = y(box.median);
        dc.Line({left + inset, median}, {left + cellSize - inset, median}, CPen::Solid(2, kBlack));
        if (column.WithValues() <= kMaxDotted) {
            // The excluded right and bottom edges make a dot 2r + 1 pixels across: cells of 20
            // pixels get r = 2 and dots of 5.
            const int r = std::clamp(cellSize / 8, 1, 3);
            for (const double value : column.sortedValues) {
                const int dotY = y(value);
                dc.FillEllipse({centre - r, dotY - r, centre + r + 1, dotY + r + 1},
                               CBrush::Solid(kDot));
            }
        }
        // q counts only for tested columns. The star's foot is just above the plot, within the
        // title height.
        if (column.tested && column.q < kSignificantQ) {
            dc.TextOut(centre, top + PlotTop() - 1, "*", {"Arial", 14, kFontBold, 0}, kStar,
                       {HAlign::Center, VAlign::Bottom});
        }
    }
}

// Stacks the categories upward in index order. Counts are scaled by the column's own number of
// values, so columns compare by proportion, not by size.
void CAttributeBand::DrawShares(CDrawContext& dc, int cellSize, int top, int first, int end) const {
    const int inset = std::max(1, cellSize / 6);
    const int bottom = top + PlotTop() + kPlotHeight;
    for (int v = first; v < end; ++v) {
        const CColumnAttributeStats& column = columns_[static_cast<std::size_t>(v)];
        if (column.WithValues() == 0) {
            continue;
        }
        const int left = v * cellSize + inset;
        const int right = (v + 1) * cellSize - inset;
        // Each share ends where the running total puts it, so rounding never leaves a gap.
        int below = 0;
        int shareTop = bottom;
        for (std::size_t k = 0; k < column.categoryCounts.size(); ++k) {
            below += column.categoryCounts[k];
            // In a plot 50 pixels high, three equal counts end at 17, 33 and 50, giving heights of
            // 17, 16 and 17; shares rounded one by one would need 51.
            const int edge =
                bottom - static_cast<int>(std::lround(static_cast<double>(below) * kPlotHeight /
                                                      column.WithValues()));
            if (edge < shareTop) {
                dc.FillRect({left, edge, right, shareTop}, CBrush::Solid(CategoryColour(k)));
            }
            shareTop = edge;
        }
    }
}

// The name, then a line per category as long as the band has room; the last line says how
// many more there are when not all fit.
void CAttributeBand::DrawLegend(CDrawContext& dc, int top, int labelsX) const {
    const int line = dc.GetTextExtent("Ag", Font()).cy;
    // Clear of the size axis's lowest tick label, which reaches into the band.
    dc.TextOut(labelsX, top + kTitleGap, attribute_->name, TitleFont(), kBlack,
               {HAlign::Left, VAlign::Top});
    int y = top + PlotTop() + kTitleGap;
    const std::size_t categories = attribute_->categories.size();
    // Room is at least one line, even for a tall font: room - 1 below is unsigned and would wrap
    // at zero.
    const auto room =
        static_cast<std::size_t>(std::max(1, (kPlotHeight - kTitleGap) / std::max(1, line)));
    // When not all fit, one line is given up for the remainder: six categories in room for four
    // list three, then "and 3 more".
    const std::size_t listed = categories <= room ? categories : room - 1;
    for (std::size_t k = 0; k < listed; ++k) {
        dc.FillRect({labelsX, y + 2, labelsX + kLegendSwatch, y + 2 + kLegendSwatch},
                    CBrush::Solid(CategoryColour(k)));
        dc.TextOut(labelsX + kLegendSwatch + kGap, y, attribute_->categories[k], Font(), kBlack,
                   {HAlign::Left, VAlign::Top});
        y += line;
    }
    if (listed < categories) {
        dc.TextOut(labelsX, y, "and " + std::to_string(categories - listed) + " more", Font(),
                   kAxisGrey, {HAlign::Left, VAlign::Top});
    }
}

// An empty result means the position is on no column. The counts are read by category index, so
// they need an entry for each category of the attribute.
std::vector<std::string> CAttributeBand::TipLines(int screenColumn) const {
    if (screenColumn < 0 || screenColumn >= static_cast<int>(columns_.size())) {
        return {};
    }
    const CColumnAttributeStats& column = columns_[static_cast<std::size_t>(screenColumn)];
    std::vector<std::string> lines = {attribute_->name + ": " +
                                      std::to_string(column.WithValues()) + " with values"};
    if (column.WithValues() == 0) {
        return lines;
    }
    if (!attribute_->IsNumeric()) {
        for (std::size_t k = 0; k < attribute_->categories.size(); ++k) {
            if (column.categoryCounts[k] > 0) {
                lines.push_back(attribute_->categories[k] + ": " +
                                std::to_string(column.categoryCounts[k]));
            }
        }
        return lines;
    }
    const CBoxStatistics& box = column.box;
    lines.push_back("mean " + ShortNumber(box.mean) + ", median " + ShortNumber(box.median));
    lines.push_back("quartiles " + ShortNumber(box.q1) + " to " + ShortNumber(box.q3));
    if (column.tested) {
        lines.push_back("median difference " + ShortNumber(column.medianDifference) + ", p " +
                        FormatGeneral(column.p, 3) + ", q " + FormatGeneral(column.q, 3));
    }
    return lines;
}

// Gives no band when no attribute is chosen or the chosen name matches no column.
std::optional<CAttributeBand> MatrixAttributeBand(const CWorkspace& workspace) {
    const CElementAttributes& attributes = workspace.attributes;
    const int a = attributes.FindColumn(workspace.bandAttribute);
    if (workspace.bandAttribute.empty() || a < 0) {
        return std::nullopt;
    }
    const CPermMatrix& matrix = workspace.matrix;
    std::vector<CColumnAttributeStats> all = ComputeColumnAttributeStats(
        attributes.Column(a),
        MatrixColumnElements(matrix, workspace.collection.visibleSets, attributes));
    // Shown columns sit in screen order in the order of their indices.
    std::vector<CColumnAttributeStats> shown;
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        if (matrix.IsColumnShown(c)) {
            // The position in shown becomes the screen column that drawing and TipLines index by:
            // with columns 0 and 2 shown, column 2 is screen column 1. Entries of all are moved
            // from here and not read again.
            shown.push_back(std::move(all[static_cast<std::size_t>(c)]));
        }
    }
    return CAttributeBand(attributes.Column(a), std::move(shown));
}
