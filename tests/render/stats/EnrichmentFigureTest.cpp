/*
 * Checks the enrichment figure without a screen: each figure is built from a title and rows of
 * name, -log10 q and count, then asked for its axis or drawn into a recording context. The
 * recorded ellipses, lines and texts are compared with positions worked out again here from the
 * figure's layout constants. An empty figure must still draw its texts.
 */
#include "render/stats/EnrichmentFigure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/RecordingDrawContext.h"

namespace {

using Kind = CRecordingDrawContext::Kind;

// A dot's rectangle excludes its right edge, so a dot of radius r about x spans x - r to x + r +
// 1. Taking 1 off the sum gives 2x: 10 and 21 give 15.
int CentreX(const CRecordingDrawContext::Call& call) {
    return (call.rect.left + call.rect.right - 1) / 2;
}
// The same extra pixel comes off the width: 10 to 21 gives radius 5.
int Radius(const CRecordingDrawContext::Call& call) {
    return (call.rect.right - call.rect.left - 1) / 2;
}

TEST(EnrichmentFigure, AxisEndsAtATickAboveEveryValue) {
    const struct {
        double largest;
        double step;
        double end;
    } cases[] = {
        {9.9, 2.0, 10.0},
        {10.0, 2.0, 12.0},  // a dot on the last tick would sit on the edge
        {0.2, 0.5, 1.5},    // the 0.05 mark (1.30) stays on the axis
        {250.0, 50.0, 300.0},
    };
    for (const auto& c : cases) {
        const CEnrichmentFigure figure("t", {{"A", c.largest, 1}});
        EXPECT_DOUBLE_EQ(figure.TickStep(), c.step) << c.largest;
        EXPECT_DOUBLE_EQ(figure.AxisEnd(), c.end) << c.largest;
    }
}

// Rows top-down in the order given; each dot at its -log10 q on the axis, red at q <= 0.05,
// its size growing with k; the 0.05 mark dotted at -log10 0.05.
TEST(EnrichmentFigure, PlacesADotPerCategoryAtItsQ) {
    const CEnrichmentFigure figure("set A; background: 10 loaded elements",
                                   {{"FIRST", 8.0, 16}, {"SECOND", 2.0, 4}, {"THIRD", 0.5, 0}});
    const CSize size = figure.NaturalSize();
    EXPECT_EQ(size.cy, 2 * CEnrichmentFigure::kMargin + CEnrichmentFigure::kTitleBand +
                           3 * CEnrichmentFigure::kRowHeight + CEnrichmentFigure::kAxisBand);
    CRecordingDrawContext dc;
    // Drawn at exactly the natural size, because the expected right end of the axis below is
    // derived from size.cx.
    figure.Draw(dc, {0, 0, size.cx, size.cy});

    const auto dots = dc.CallsOf(Kind::Ellipse);
    // Stops the test here on a wrong count, as the checks below index three dots.
    ASSERT_EQ(dots.size(), 3u);
    // The axis runs from 0 to 10; the labels take the widest name, "SECOND" (6 x 7 pixels).
    const int left = CEnrichmentFigure::kMargin + 6 * 7 + 10;
    const int right = size.cx - CEnrichmentFigure::kMargin - CEnrichmentFigure::kCountRoom;
    const auto xOf = [&](double value) {
        return left + static_cast<int>(std::lround(value / 10.0 * (right - left)));
    };
    EXPECT_EQ(CentreX(dots[0]), xOf(8.0));
    EXPECT_EQ(CentreX(dots[1]), xOf(2.0));
    EXPECT_EQ(CentreX(dots[2]), xOf(0.5));
    EXPECT_LT(dots[0].rect.top, dots[1].rect.top);
    EXPECT_LT(dots[1].rect.top, dots[2].rect.top);
    EXPECT_EQ(Radius(dots[0]), CEnrichmentFigure::kLargestDot);
    // Half of the span between smallest and largest dot is expected to be 4 pixels, so changing
    // either constant can change this number.
    EXPECT_EQ(Radius(dots[1]), CEnrichmentFigure::kSmallestDot + 4);  // sqrt(4 / 16) of the rest
    EXPECT_EQ(Radius(dots[2]), CEnrichmentFigure::kSmallestDot);
    EXPECT_EQ(dots[0].brush.color, CEnrichmentFigure::kSignificantDot);
    EXPECT_EQ(dots[1].brush.color, CEnrichmentFigure::kSignificantDot);
    // A value of 0.5 means q is about 0.32, above 0.05; the 2.0 before it means 0.01.
    EXPECT_EQ(dots[2].brush.color, CEnrichmentFigure::kOtherDot);

    bool markDrawn = false;
    std::vector<std::string> texts;
    for (const auto& line : dc.CallsOf(Kind::Line)) {
        // One dotted line starting at the mark's x is enough; the other lines may have any style.
        markDrawn |= line.pen.style == PenStyle::Dotted && line.from.x == xOf(-std::log10(0.05));
    }
    for (const auto& text : dc.CallsOf(Kind::TextOut)) {
        texts.push_back(text.text);
    }
    EXPECT_TRUE(markDrawn);
    for (const char* expected : {"set A; background: 10 loaded elements", "FIRST", "16", "THIRD",
                                 "0", "2", "10", "q = 0.05"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
}

TEST(EnrichmentFigure, SaysSoWhenThereIsNothingToShow) {
    const CEnrichmentFigure figure("set A", {});
    CRecordingDrawContext dc;
    figure.Draw(dc, {0, 0, 900, 200});
    EXPECT_TRUE(dc.CallsOf(Kind::Ellipse).empty());
    const auto texts = dc.CallsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "No category to show");
}

}  // namespace
