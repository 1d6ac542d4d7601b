/*
 * Checks colour lightening, the fading frame and the data tip by drawing into a recording context
 * and comparing the recorded calls. The frame tests use LightenColor for their expected colours,
 * so its own test comes first and pins its rounding with literal values. The layout tests of the
 * data tip give the recorder fixed metrics, 7 pixels a character and 16 a line, from which the
 * expected sizes and positions follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/Color.h"
#include "render/frames/DataTipPainter.h"
#include "render/frames/FadingFrame.h"
#include "support/RecordingDrawContext.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

// Each channel c becomes c + t * (255 - c): at 0.8, 100 gives 224, 149 gives 233.8 and so 234, and
// 237 gives 251.4 and so 251.
TEST(LightenColor, MovesEachChannelTowardWhiteRoundingHalvesUp) {
    struct Case {
        COLORREF color;
        double t;
        COLORREF expected;
    };
    const Case cases[] = {
        {Rgb(0, 100, 255), 0.0, Rgb(0, 100, 255)},
        {Rgb(0, 100, 255), 1.0, kWhite},
        {Rgb(0, 1, 254), 0.5, Rgb(128, 128, 255)},  // 127.5 goes up to 128
        {Rgb(100, 149, 237), 0.8, Rgb(224, 234, 251)},
        {Rgb(10, 20, 30), 0.9, Rgb(231, 232, 233)},  // 230.5 -> 231
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LightenColor(c.color, c.t), c.expected) << c.t;
    }
}

TEST(FadingFrame, RingsFadeFromTheColourOutsideToWhiteInside) {
    CRecordingDrawContext dc;
    const COLORREF color = Rgb(0, 128, 200);
    DrawFadingFrame(dc, {100, 50, 160, 90}, 10, color);
    const std::vector<Call> fills = dc.DrawingCalls();
    // Ten rings of four sides each; the indexing below relies on this count, so a mismatch ends
    // the test here.
    ASSERT_EQ(fills.size(), 40u);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        // Ring i is inset by i, not i - 1: the first is {101, 51, 159, 89}, which leaves the
        // rectangle's outermost pixels unpainted.
        const CRect ring{100 + i, 50 + i, 160 - i, 90 - i};
        const CRect sides[] = {
            {ring.left, ring.top, ring.right, ring.top + 1},
            {ring.right - 1, ring.top, ring.right, ring.bottom},
            {ring.left, ring.bottom - 1, ring.right, ring.bottom},
            {ring.left, ring.top, ring.left + 1, ring.bottom},
        };
        for (int s = 0; s < 4; ++s) {
            // Sides are recorded ring by ring in the order top, right, bottom, left, so the bottom
            // of ring 3 is call 4 * 2 + 2 = 10.
            const Call& fill = fills[static_cast<std::size_t>(4 * (i - 1) + s)];
            EXPECT_EQ(fill.kind, Kind::FillRect);
            EXPECT_EQ(fill.rect, sides[s]) << s;
            EXPECT_EQ(fill.brush, CBrush::Solid(fill.color));
        }
    }
    // Outermost ring closest to the colour, innermost white.
    EXPECT_EQ(fills.front().color, LightenColor(color, 0.1f));
    EXPECT_EQ(fills.back().color, kWhite);
    // Four calls back is the same side of the next ring outward. Green climbs from 128 by about
    // 12.7 a ring, so it must rise strictly even after rounding.
    for (std::size_t k = 4; k < fills.size(); ++k) {
        EXPECT_GE(RedOf(fills[k].color), RedOf(fills[k - 4].color));
        EXPECT_GT(GreenOf(fills[k].color), GreenOf(fills[k - 4].color));
    }
}

TEST(FadingFrame, RingFractionIsSinglePrecision) {
    // 7 / 10 is 0.69999999 in single precision and 0.7 in double: 178.5 rounds either way.
    CRecordingDrawContext dc;
    DrawFadingFrame(dc, {0, 0, 40, 40}, 10, kBlack);
    // Call 24 is the top side of ring 7, 4 * (7 - 1). In single precision 255 * 0.69999999 stays
    // just under 178.5 and rounds down.
    EXPECT_EQ(dc.Calls()[24].color, Rgb(178, 178, 178));
    EXPECT_EQ(LightenColor(kBlack, 7.0 / 10.0), Rgb(179, 179, 179));
}

TEST(FadingFrame, NoRingsForAnEmptyMargin) {
    CRecordingDrawContext dc;
    DrawFadingFrame(dc, {0, 0, 40, 40}, 0, kBlack);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST(DataTipPainter, WindowFitsTheWidestLineAndAllLineHeights) {
    CRecordingDrawContext dc({0, 0, 500, 500}, 7, 16);
    CDataTipPainter painter;
    const std::vector<std::string> lines = {"gene", "two sets"};
    // The widest line has 8 characters, 8 * 7 = 56, and two lines take 2 * 16 = 32. The window
    // adds 8 and 4 to these, which is all that remains for an empty list.
    EXPECT_EQ(painter.MeasureText(dc, lines), (CSize{56, 32}));
    EXPECT_EQ(painter.MeasureWindow(dc, lines), (CSize{64, 36}));
    EXPECT_EQ(painter.MeasureWindow(dc, {}), (CSize{8, 4}));
}

TEST(DataTipPainter, PaintsOutlineThenFirstLineCentredOthersLeft) {
    CRecordingDrawContext dc({0, 0, 64, 36}, 7, 16);
    CDataTipPainter painter;
    const COLORREF background = Rgb(255, 255, 225);
    const COLORREF text = Rgb(10, 20, 30);
    painter.Paint(dc, {0, 0, 64, 36}, {"gene", "two sets"}, text, background);
    const std::vector<Call> calls = dc.DrawingCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::FillRect);
    EXPECT_EQ(calls[0].color, background);
    EXPECT_EQ(calls[1].kind, Kind::Polyline);
    // Right and bottom are exclusive, so the outline runs along 63 and 35; the first point is
    // repeated to close it.
    EXPECT_EQ(calls[1].points, (std::vector<CPoint>{{0, 0}, {63, 0}, {63, 35}, {0, 35}, {0, 0}}));
    EXPECT_EQ(calls[1].pen, CPen::Solid(1, kBlack));
    EXPECT_EQ(calls[2].text, "gene");
    // Both text rectangles run from 2 to the window's right edge, and each line starts 16 below
    // the last, from 1.
    EXPECT_EQ(calls[2].rect, (CRect{2, 1, 64, 17}));
    EXPECT_EQ(calls[2].hAlign, HAlign::Center);
    EXPECT_EQ(calls[3].text, "two sets");
    EXPECT_EQ(calls[3].rect, (CRect{2, 17, 64, 33}));
    EXPECT_EQ(calls[3].hAlign, HAlign::Left);
    EXPECT_EQ(calls[3].color, text);
}

TEST(DataTipPainter, MeasuresEachLineOnce) {
    CRecordingDrawContext dc;
    CDataTipPainter painter;
    const std::vector<std::string> lines = {"a", "bb", "a"};
    painter.MeasureWindow(dc, lines);
    painter.Paint(dc, {0, 0, 30, 40}, lines, kBlack, kWhite);
    painter.MeasureWindow(dc, lines);
    // Three lines hold two distinct texts, so a width is kept by text and reused by the later
    // Paint and MeasureWindow.
    EXPECT_EQ(dc.CallsOf(Kind::GetTextExtent).size(), 2u);
}

}  // namespace
