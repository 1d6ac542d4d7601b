#include "render/matrix/AttributeBand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr COLORREF kAxisGrey = Rgb(120, 120, 120);
constexpr COLORREF kGridGrey = Rgb(225, 225, 225);
constexpr COLORREF kBoxFill = Rgb(190, 205, 235);
constexpr COLORREF kBoxLine = Rgb(40, 60, 120);
constexpr COLORREF kDot = Rgb(30, 30, 30);
constexpr COLORREF kStar = Rgb(220, 0, 0);
// Room above the plot for the name of the attribute and the stars.
constexpr int kTitleHeight = 18;
constexpr int kGap = 5;
constexpr int kTickLength = 4;
constexpr int kLegendSwatch = 10;

std::string Printf(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string ShortNumber(double value) {
    return Printf("%.4g", value);
}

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
        const bool dotted = column.WithValues() <= kMaxDotted;
        const double low = dotted ? std::min(column.box.lowWhisker, column.sortedValues.front())
                                  : column.box.lowWhisker;
        const double high = dotted ? std::max(column.box.highWhisker, column.sortedValues.back())
                                   : column.box.highWhisker;
        low_ = any ? std::min(low_, low) : low;
        high_ = any ? std::max(high_, high) : high;
        any = true;
    }
    if (!any || high_ - low_ <= 0) {
        low_ -= 1;
        high_ += 1;
    }
}

CFont CAttributeBand::Font() {
    return {"Arial", 10, kFontNormal, 0};
}

COLORREF CAttributeBand::CategoryColour(std::size_t k) {
    // Ten colours that stay apart from each other and from the set palette's grey.
    static constexpr std::array<COLORREF, 10> kColours = {
        Rgb(31, 119, 180),  Rgb(255, 127, 14), Rgb(44, 160, 44),   Rgb(214, 39, 40),
        Rgb(148, 103, 189), Rgb(140, 86, 75),  Rgb(227, 119, 194), Rgb(127, 127, 127),
        Rgb(188, 189, 34),  Rgb(23, 190, 207)};
    return kColours[k % kColours.size()];
}

int CAttributeBand::PlotTop() const {
    return kTitleHeight;
}

int CAttributeBand::LabelsLeft(int cellSize) const {
    return static_cast<int>(columns_.size()) * cellSize + kGap;
}

int CAttributeBand::ValueY(double value) const {
    const double share = (value - low_) / (high_ - low_);
    return PlotTop() + kPlotHeight - static_cast<int>(std::lround(share * kPlotHeight));
}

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
    for (double tick = std::ceil(low_ / step) * step; tick <= high_ + step * 1e-9; tick += step) {
        ticks.push_back(std::abs(tick) < step * 1e-9 ? 0.0 : tick);
    }
    return ticks;
}

CSize CAttributeBand::Measure(CDrawContext& dc, int cellSize) const {
    int labels = dc.GetTextExtent(attribute_->name, Font()).cx;
    if (attribute_->IsNumeric()) {
        for (const double tick : Ticks()) {
            labels = std::max(labels,
                              kTickLength + kGap + dc.GetTextExtent(ShortNumber(tick), Font()).cx);
        }
    } else {
        for (const std::string& category : attribute_->categories) {
            labels = std::max(labels, kLegendSwatch + kGap + dc.GetTextExtent(category, Font()).cx);
        }
    }
    const int legendHeight = attribute_->IsNumeric()
                                 ? 0
                                 : static_cast<int>(attribute_->categories.size() + 1) *
                                       dc.GetTextExtent("Ag", Font()).cy;
    return {LabelsLeft(cellSize) + labels + kGap,
            PlotTop() + std::max(kPlotHeight + kGap, legendHeight)};
}

void CAttributeBand::Draw(CDrawContext& dc, int cellSize) const {
    dc.TextOut(LabelsLeft(cellSize), 0, attribute_->name, {"Arial", 10, kFontBold, 0}, kBlack,
               {HAlign::Left, VAlign::Top});
    const int width = static_cast<int>(columns_.size()) * cellSize;
    dc.Line({0, PlotTop() + kPlotHeight}, {width, PlotTop() + kPlotHeight},
            CPen::Solid(1, kAxisGrey));
    if (attribute_->IsNumeric()) {
        DrawAxis(dc, cellSize);
        DrawBoxes(dc, cellSize);
    } else {
        DrawShares(dc, cellSize);
        DrawLegend(dc, cellSize);
    }
}

void CAttributeBand::DrawAxis(CDrawContext& dc, int cellSize) const {
    const int width = static_cast<int>(columns_.size()) * cellSize;
    const int axisX = width + 1;
    dc.Line({axisX, PlotTop()}, {axisX, PlotTop() + kPlotHeight}, CPen::Solid(1, kAxisGrey));
    for (const double tick : Ticks()) {
        const int y = ValueY(tick);
        dc.Line({0, y}, {width, y}, CPen::Solid(1, kGridGrey));
        dc.Line({axisX, y}, {axisX + kTickLength, y}, CPen::Solid(1, kAxisGrey));
        dc.TextOut(axisX + kTickLength + 2, y, ShortNumber(tick), Font(), kAxisGrey,
                   {HAlign::Left, VAlign::Top});
    }
}

void CAttributeBand::DrawBoxes(CDrawContext& dc, int cellSize) const {
    const int inset = std::max(1, cellSize / 5);
    const CPen line = CPen::Solid(1, kBoxLine);
    for (std::size_t v = 0; v < columns_.size(); ++v) {
        const CColumnAttributeStats& column = columns_[v];
        if (column.WithValues() == 0) {
            continue;
        }
        const int left = static_cast<int>(v) * cellSize;
        const int centre = left + cellSize / 2;
        const CBoxStatistics& box = column.box;
        dc.Line({centre, ValueY(box.lowWhisker)}, {centre, ValueY(box.highWhisker)}, line);
        for (const double whisker : {box.lowWhisker, box.highWhisker}) {
            dc.Line({centre - inset, ValueY(whisker)}, {centre + inset + 1, ValueY(whisker)}, line);
        }
        // The box reaches one pixel below its lower quartile, so a flat box still shows.
        dc.Rectangle({left + inset, ValueY(box.q3), left + cellSize - inset, ValueY(box.q1) + 1},
                     line, CBrush::Solid(kBoxFill));
        const int median = ValueY(box.median);
        dc.Line({left + inset, median}, {left + cellSize - inset, median}, CPen::Solid(2, kBlack));
        if (column.WithValues() <= kMaxDotted) {
            const int r = std::clamp(cellSize / 8, 1, 3);
            for (const double value : column.sortedValues) {
                const int y = ValueY(value);
                dc.FillEllipse({centre - r, y - r, centre + r + 1, y + r + 1}, CBrush::Solid(kDot));
            }
        }
        if (column.tested && column.q < kSignificantQ) {
            dc.TextOut(centre, PlotTop() - 1, "*", {"Arial", 14, kFontBold, 0}, kStar,
                       {HAlign::Center, VAlign::Bottom});
        }
    }
}

void CAttributeBand::DrawShares(CDrawContext& dc, int cellSize) const {
    const int inset = std::max(1, cellSize / 6);
    const int bottom = PlotTop() + kPlotHeight;
    for (std::size_t v = 0; v < columns_.size(); ++v) {
        const CColumnAttributeStats& column = columns_[v];
        if (column.WithValues() == 0) {
            continue;
        }
        const int left = static_cast<int>(v) * cellSize + inset;
        const int right = static_cast<int>(v + 1) * cellSize - inset;
        // Each share ends where the running total puts it, so rounding never leaves a gap.
        int below = 0;
        int top = bottom;
        for (std::size_t k = 0; k < column.categoryCounts.size(); ++k) {
            below += column.categoryCounts[k];
            const int edge =
                bottom - static_cast<int>(std::lround(static_cast<double>(below) * kPlotHeight /
                                                      column.WithValues()));
            if (edge < top) {
                dc.FillRect({left, edge, right, top}, CBrush::Solid(CategoryColour(k)));
            }
            top = edge;
        }
    }
}

void CAttributeBand::DrawLegend(CDrawContext& dc, int cellSize) const {
    const int x = LabelsLeft(cellSize);
    const int line = dc.GetTextExtent("Ag", Font()).cy;
    int y = PlotTop();
    for (std::size_t k = 0; k < attribute_->categories.size(); ++k) {
        dc.FillRect({x, y + 2, x + kLegendSwatch, y + 2 + kLegendSwatch},
                    CBrush::Solid(CategoryColour(k)));
        dc.TextOut(x + kLegendSwatch + kGap, y, attribute_->categories[k], Font(), kBlack,
                   {HAlign::Left, VAlign::Top});
        y += line;
    }
}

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
                        Printf("%.3g", column.p) + ", q " + Printf("%.3g", column.q));
    }
    return lines;
}
