#pragma once

#include <string>
#include <vector>

#include "render/draw/DrawContext.h"

class CGeneSetEnrichment;
struct CEnrichmentRow;

// One category of the figure: its name, -log10 q and its overlap k with the selection.
struct CEnrichmentFigureRow {
    std::string category;
    double minusLog10Q = 0.0;
    long overlap = 0;
};

// The figure of the top categories of an enrichment: one line per category, best first,
// the name at the left and a dot at its -log10 q on a shared axis, the dot's area growing
// with k and k written beside it; dots at q <= 0.05 are red, the others grey, and a dotted
// line marks q = 0.05. A title line above states the selection and its background.
class CEnrichmentFigure {
public:
    static constexpr int kMargin = 16;
    static constexpr int kRowHeight = 24;
    static constexpr int kTitleBand = 28;
    static constexpr int kAxisBand = 52;
    static constexpr int kLabelWidthLimit = 320;
    static constexpr int kCountRoom = 48;
    static constexpr int kNaturalWidth = 900;
    static constexpr int kSmallestDot = 3;
    static constexpr int kLargestDot = 10;
    static constexpr double kSignificantQ = 0.05;
    static constexpr COLORREF kSignificantDot = Rgb(196, 30, 58);
    static constexpr COLORREF kOtherDot = Rgb(150, 150, 150);

    CEnrichmentFigure(std::string title, std::vector<CEnrichmentFigureRow> rows);

    // The first `top` rows of an enrichment result (all with top < 0).
    static std::vector<CEnrichmentFigureRow> RowsOf(const CGeneSetEnrichment& enrichment,
                                                    const std::vector<CEnrichmentRow>& rows,
                                                    int top);

    // The size at which every row has its line.
    CSize NaturalSize() const;
    // The largest value of the axis: above every row's -log10 q and the 0.05 mark, at a
    // tick.
    double AxisEnd() const;
    // The tick spacing of the axis: 1, 2 or 5 times a power of ten, at most six steps.
    double TickStep() const;

    static CFont TextFont() { return {"", 12, kFontNormal, 0}; }
    static CFont TitleFont() { return {"", 13, kFontBold, 0}; }

    void Draw(CDrawContext& dc, const CRect& rect) const;

private:
    std::string title_;
    std::vector<CEnrichmentFigureRow> rows_;
};
