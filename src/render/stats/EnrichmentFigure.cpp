/*
 * Turns enrichment results into a dot plot with a shared -log10 q axis. RowsOf reduces the results
 * to name, -log10 q and overlap, the constructor keeps those rows, and Draw paints them in the
 * order given, without sorting. TickStep and AxisEnd derive the scale from the stored rows alone,
 * so the axis does not depend on the rectangle drawn into. Draw computes its layout afresh from
 * that rectangle and the measured label widths.
 */
#include "render/stats/EnrichmentFigure.h"

#include <algorithm>
#include <cmath>

#include "core/import/CLocaleNumbers.h"
#include "core/stats/GeneSetEnrichment.h"
#include "render/draw/TextElide.h"

namespace {

constexpr COLORREF kAxisColor = Rgb(60, 60, 60);
constexpr COLORREF kGuideColor = Rgb(225, 225, 225);
constexpr COLORREF kTextColor = Rgb(0, 0, 0);
constexpr int kTickLength = 5;
constexpr int kGap = 10;

// As many decimals as the step needs: 0.5 has one, 2 and 50 none.
std::string TickText(double value, double step) {
    // The 1e-9 absorbs rounding in log10: for a step of 0.01 a result a hair above 2 would
    // otherwise be rounded up to 3 decimals.
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    return FormatFixed(value, decimals);
}

}  // namespace

CEnrichmentFigure::CEnrichmentFigure(std::string title, std::vector<CEnrichmentFigureRow> rows)
    : title_(std::move(title)), rows_(std::move(rows)) {}

std::vector<CEnrichmentFigureRow> CEnrichmentFigure::RowsOf(const CGeneSetEnrichment& enrichment,
                                                            const std::vector<CEnrichmentRow>& rows,
                                                            int top) {
    std::vector<CEnrichmentFigureRow> figureRows;
    // A negative top must be caught before the cast to an unsigned type, which would turn it into
    // a huge number; a top beyond the list is cut to its length.
    const std::size_t shown =
        top < 0 ? rows.size() : std::min(rows.size(), static_cast<std::size_t>(top));
    for (std::size_t r = 0; r < shown; ++r) {
        figureRows.push_back({enrichment.Category(rows[r].category).name, MinusLog10(rows[r].logQ),
                              rows[r].overlap});
    }
    return figureRows;
}

CSize CEnrichmentFigure::NaturalSize() const {
    // An empty figure keeps the height of one row, where Draw writes its message: 32 + 28 + 24 +
    // 52 = 136 pixels.
    const int rows = std::max<int>(1, static_cast<int>(rows_.size()));
    return {kNaturalWidth, 2 * kMargin + kTitleBand + rows * kRowHeight + kAxisBand};
}

double CEnrichmentFigure::TickStep() const {
    // Starting from the 0.05 mark, about 1.301, keeps the logarithm below defined and the mark on
    // the axis even without rows.
    double largest = -std::log10(kSignificantQ);
    for (const CEnrichmentFigureRow& row : rows_) {
        largest = std::max(largest, row.minusLog10Q);
    }
    // The power of ten at or below a sixth of the range, then the first factor that covers the
    // range in six steps. For 12, the power is 1 and factor 2 gives exactly 6 steps; for 1.301,
    // the power is 0.1 and factor 5 gives a step of 0.5.
    const double power = std::pow(10.0, std::floor(std::log10(largest / 6.0)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (largest / (factor * power) <= 6.0) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

double CEnrichmentFigure::AxisEnd() const {
    double largest = -std::log10(kSignificantQ);
    for (const CEnrichmentFigureRow& row : rows_) {
        largest = std::max(largest, row.minusLog10Q);
    }
    // Must use the same largest value as TickStep. With 12 and a step of 2 the axis ends at 14, so
    // it can span seven steps.
    const double step = TickStep();
    // A dot on the last tick would sit on the edge of the plot.
    return (std::floor(largest / step) + 1.0) * step;
}

void CEnrichmentFigure::Draw(CDrawContext& dc, const CRect& rect) const {
    dc.FillSolidRect(rect, kWhite);
    const CFont font = TextFont();
    dc.TextOut(rect.left + kMargin, rect.top + kMargin, title_, TitleFont(), kTextColor,
               {HAlign::Left, VAlign::Top});
    const int top = rect.top + kMargin + kTitleBand;
    if (rows_.empty()) {
        dc.TextOut(rect.left + kMargin, top, "No category to show", font, kTextColor,
                   {HAlign::Left, VAlign::Top});
        return;
    }
    int labelWidth = 0;
    for (const CEnrichmentFigureRow& row : rows_) {
        labelWidth = std::max(labelWidth, dc.GetTextExtent(row.category, font).cx);
    }
    labelWidth = std::min(labelWidth, kLabelWidthLimit);
    const int plotLeft = rect.left + kMargin + labelWidth + kGap;
    // Keeps the plot at least one pixel wide when the rectangle is too narrow for labels and
    // counts.
    const int plotRight = std::max(plotLeft + 1, rect.right - kMargin - kCountRoom);
    const int plotBottom = top + static_cast<int>(rows_.size()) * kRowHeight;
    const double axisEnd = AxisEnd();
    const auto xOf = [&](double value) {
        return plotLeft + static_cast<int>(std::lround(std::min(value, axisEnd) / axisEnd *
                                                       (plotRight - plotLeft)));
    };
    // Ticks with their guides, then the axis and the 0.05 mark.
    const double step = TickStep();
    // Multiplying t by the step, rather than adding it up, keeps rounding errors from accumulating
    // along the axis.
    for (int t = 0; t * step <= axisEnd + step * 1e-9; ++t) {
        const int x = xOf(t * step);
        dc.Line({x, top}, {x, plotBottom}, CPen::Solid(1, kGuideColor));
        dc.Line({x, plotBottom}, {x, plotBottom + kTickLength}, CPen::Solid(1, kAxisColor));
        dc.TextOut(x, plotBottom + kTickLength + 2, TickText(t * step, step), font, kTextColor,
                   {HAlign::Center, VAlign::Top});
    }
    dc.Line({plotLeft, plotBottom}, {plotRight + 1, plotBottom}, CPen::Solid(1, kAxisColor));
    const int mark = xOf(-std::log10(kSignificantQ));
    dc.Line({mark, top}, {mark, plotBottom}, CPen::Dotted(kSignificantDot));
    dc.TextOut(mark + 3, top, "q = 0.05", font, kSignificantDot, {HAlign::Left, VAlign::Top});
    dc.TextOut((plotLeft + plotRight) / 2, plotBottom + kAxisBand - 4,
               "-log10 q; dot area and number: k, the selected elements in the category", font,
               kTextColor, {HAlign::Center, VAlign::Bottom});

    // Starting at 1 avoids a division by zero when every overlap is 0.
    long largestOverlap = 1;
    for (const CEnrichmentFigureRow& row : rows_) {
        largestOverlap = std::max(largestOverlap, row.overlap);
    }
    const double significant = -std::log10(kSignificantQ);
    const int halfLine = dc.GetTextExtent("Ag", font).cy / 2;
    // Rows come after the guides and the mark so that the dots cover those lines.
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const CEnrichmentFigureRow& row = rows_[r];
        const int middle = top + static_cast<int>(r) * kRowHeight + kRowHeight / 2;
        const std::string label = ElideInMiddle(dc, "", row.category, "", font, labelWidth);
        dc.TextOut(plotLeft - kGap, middle - halfLine, label, font, kTextColor,
                   {HAlign::Right, VAlign::Top});
        // The square root ties area rather than radius to k: with a largest overlap of 100, k = 25
        // gives 3 + round(7 * 0.5) = 7 and k = 100 gives 10.
        const int radius =
            kSmallestDot + static_cast<int>(std::lround(
                               (kLargestDot - kSmallestDot) *
                               std::sqrt(static_cast<double>(row.overlap) / largestOverlap)));
        const int x = xOf(row.minusLog10Q);
        // The tolerance keeps a q of exactly 0.05 red despite rounding in its logarithm.
        const COLORREF colour =
            row.minusLog10Q >= significant - 1e-12 ? kSignificantDot : kOtherDot;
        dc.Ellipse({x - radius, middle - radius, x + radius + 1, middle + radius + 1},
                   CPen::Solid(1, kAxisColor), CBrush::Solid(colour));
        dc.TextOut(x + radius + 4, middle - halfLine, std::to_string(row.overlap), font, kTextColor,
                   {HAlign::Left, VAlign::Top});
    }
}
