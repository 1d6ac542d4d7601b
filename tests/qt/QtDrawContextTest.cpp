/*
 * Draws primitives through CQtDrawContext into small images and compares exact pixels, which pins
 * down the GDI conventions its callers depend on: excluded right and bottom edges,
 * counter-clockwise pies and lines without their last pixel. Draw runs a callback on a fresh white
 * image, and Is, IsWhite and Row turn the outcome into colour checks. Tests that need painter
 * state, a second pass over one image or an SVG target set up their own painter.
 */
#include "qt/QtDrawContext.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>
#include <functional>
#include <string>

#include "qt/support/GuiApplication.h"

namespace {

// Pure colours make a blended edge pixel equal to neither of them nor to white, so smoothing would
// show up as '#' in Row.
constexpr COLORREF kRed = Rgb(255, 0, 0);
constexpr COLORREF kBlue = Rgb(0, 0, 255);

class QtDrawContextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    // A white image of the given size after one drawing.
    static QImage Draw(const std::function<void(CDrawContext&)>& draw, int w = 20, int h = 20) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        {
            // The inner block destroys the context before the painter ends, so the context does
            // not outlive the painting it refers to.
            CQtDrawContext dc(painter);
            draw(dc);
        }
        painter.end();
        return image;
    }

    // The match is exact, with no tolerance, so a pixel that is only nearly the right colour
    // counts as wrong.
    static bool Is(const QImage& image, int x, int y, COLORREF c) {
        return image.pixel(x, y) == qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    }
    static bool IsWhite(const QImage& image, int x, int y) { return Is(image, x, y, kWhite); }

    // The pixels of one row as a string: 'R' red, 'B' blue, '.' white, '#' anything else.
    static std::string Row(const QImage& image, int y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            row += Is(image, x, y, kRed)    ? 'R'
                   : Is(image, x, y, kBlue) ? 'B'
                   : IsWhite(image, x, y)   ? '.'
                                            : '#';
        }
        return row;
    }
};

// The rectangle {2, 3, 8, 7} covers columns 2 to 7 and rows 3 to 6. Its one-pixel pen takes the
// outermost ring of that area, which leaves columns 3 to 6 of rows 4 and 5 for the brush.
TEST_F(QtDrawContextTest, RectanglesExcludeTheirRightAndBottomEdges) {
    const QImage image = Draw([](CDrawContext& dc) {
        dc.Rectangle({2, 3, 8, 7}, CPen::Solid(1, kRed), CBrush::Solid(kBlue));
        dc.FillRect({10, 3, 13, 5}, CBrush::Solid(kBlue));
        dc.FillSolidRect({15, 3, 16, 4}, kRed);
    });
    EXPECT_EQ(Row(image, 2), "....................");
    EXPECT_EQ(Row(image, 3), "..RRRRRR..BBB..R....");
    EXPECT_EQ(Row(image, 4), "..RBBBBR..BBB.......");
    EXPECT_EQ(Row(image, 5), "..RBBBBR............");
    EXPECT_EQ(Row(image, 6), "..RRRRRR............");
    EXPECT_EQ(Row(image, 7), "....................");
}

TEST_F(QtDrawContextTest, WidePensCentreOnTheOutline) {
    const QImage image = Draw([](CDrawContext& dc) {
        dc.Rectangle({4, 4, 12, 12}, CPen::Solid(3, kRed), CBrush::Hollow());
    });
    // The one-pixel outline lies on columns 4 and 11; a 3-pixel pen adds one on each side.
    EXPECT_EQ(Row(image, 8), "...RRR....RRR.......");
    // The top outline lies on row 4, so row 3 is the extra pen row above it. It spans columns 3 to
    // 12 because the pen widens the corners too.
    EXPECT_EQ(Row(image, 3), "...RRRRRRRRRR.......");
    EXPECT_EQ(Row(image, 2), "....................");
}

// Start and end only give directions from the centre. From top to left the sweep covers the
// top-left quarter; from left to right it goes through the bottom, giving "0011". Equal points
// mean the full ellipse, not an empty one.
TEST_F(QtDrawContextTest, PiesRunCounterClockwiseFromStartToEnd) {
    // Bounds (0, 0, 20, 20) centre on (10, 10); probe one pixel in each quadrant.
    struct Case {
        CPoint start, end;
        std::string quadrants;  // top-left, top-right, bottom-left, bottom-right: 1 filled
    };
    const CPoint top{10, 0}, left{0, 10}, right{20, 10};
    const Case cases[] = {
        {top, left, "1000"},   {right, top, "0100"}, {left, right, "0011"},
        {right, left, "1100"}, {top, right, "1011"}, {top, top, "1111"},
    };
    for (const Case& c : cases) {
        const QImage image = Draw([&](CDrawContext& dc) {
            dc.Pie({0, 0, 20, 20}, c.start, c.end, CPen::Solid(1, kBlue), CBrush::Solid(kBlue));
        });
        std::string got;
        // The probe order must match the order of digits in quadrants. Each probe lies 3 or 4
        // pixels from both axes, clear of the one-pixel outline along the radii and well inside
        // the curve.
        for (auto [x, y] : {std::pair{6, 6}, {13, 6}, {6, 13}, {13, 13}}) {
            got += IsWhite(image, x, y) ? '0' : '1';
        }
        EXPECT_EQ(got, c.quadrants)
            << "start " << c.start.x << "," << c.start.y << " end " << c.end.x << "," << c.end.y;
    }
}

// Bounds of {2, 2, 14, 14} allow columns and rows 2 to 13, so the outline must touch 2 and 13
// while 14 stays white. The second ellipse ends at column 18 in the same way.
TEST_F(QtDrawContextTest, EllipsesStayInsideTheirBounds) {
    const QImage image = Draw([](CDrawContext& dc) {
        dc.Ellipse({2, 2, 14, 14}, CPen::Solid(1, kRed), CBrush::Solid(kBlue));
        dc.FillEllipse({15, 15, 19, 19}, CBrush::Solid(kRed));
    });
    EXPECT_TRUE(Is(image, 2, 8, kRed));
    EXPECT_TRUE(Is(image, 13, 8, kRed));
    EXPECT_TRUE(Is(image, 8, 13, kRed));
    EXPECT_TRUE(IsWhite(image, 14, 8));
    EXPECT_TRUE(IsWhite(image, 8, 14));
    EXPECT_TRUE(Is(image, 8, 8, kBlue));
    EXPECT_TRUE(Is(image, 17, 17, kRed));
    EXPECT_TRUE(IsWhite(image, 19, 17));
}

TEST_F(QtDrawContextTest, HatchesDrawTheirLineDirection) {
    struct Case {
        BrushStyle style;
        // Image rows count downward, so a rising line goes one right and one up, which is (1, -1).
        int dx, dy;  // from a hatch pixel, the neighbour on the same hatch line
    };
    for (const Case& c :
         {Case{BrushStyle::HatchRising, 1, -1}, Case{BrushStyle::HatchFalling, 1, 1},
          Case{BrushStyle::HatchVertical, 0, 1}}) {
        const QImage image = Draw([&](CDrawContext& dc) {
            dc.FillRect({0, 0, 20, 20}, CBrush::Hatch(c.style, kRed));
        });
        int lit = 0;
        // Skips the border pixels so that the neighbour, one step away at most, is still inside
        // the filled 20 x 20 area. That leaves 18 x 18 = 324 pixels, an eighth of which is about
        // 40, so 32 to 48 lit pixels pass.
        for (int y = 1; y < 19; ++y) {
            for (int x = 1; x < 19; ++x) {
                if (!IsWhite(image, x, y)) {
                    ++lit;
                    EXPECT_TRUE(Is(image, x, y, kRed));
                    EXPECT_TRUE(Is(image, x + c.dx, y + c.dy, kRed))
                        << static_cast<int>(c.style) << " at " << x << "," << y;
                }
            }
        }
        // Lines 8 pixels apart cover an eighth of the area, and the gaps stay untouched.
        EXPECT_NEAR(lit, 18 * 18 / 8, 8) << static_cast<int>(c.style);
    }
}

// The line from x = 2 to x = 10 paints columns 2 to 9. In the polyline only the very last point is
// left out: the corner (6, 5) is painted, the second leg reaches (6, 8), and (6, 9) stays white.
TEST_F(QtDrawContextTest, LinesLeaveOutTheirLastPixel) {
    const QImage image = Draw([](CDrawContext& dc) {
        dc.Line({2, 2}, {10, 2}, CPen::Solid(1, kRed));
        dc.Polyline({{2, 5}, {6, 5}, {6, 9}}, CPen::Solid(1, kBlue));
    });
    EXPECT_EQ(Row(image, 2), "..RRRRRRRR..........");
    EXPECT_EQ(Row(image, 5), "..BBBBB.............");
    EXPECT_TRUE(Is(image, 6, 8, kBlue));
    EXPECT_TRUE(IsWhite(image, 6, 9));
}

// Inverting flips each colour channel, so red becomes cyan and white becomes black. The second
// inversion covers the same rect and must bring both back; the halftone goes to a separate corner
// that is still plain red, so the two checks do not disturb each other.
TEST_F(QtDrawContextTest, InvertingTwiceRestoresThePixels) {
    QImage image = Draw([](CDrawContext& dc) {
        dc.FillSolidRect({0, 0, 10, 20}, kRed);
        dc.InvertRect({5, 5, 15, 15}, InvertPattern::Full);
    });
    EXPECT_TRUE(Is(image, 6, 6, Rgb(0, 255, 255)));
    EXPECT_TRUE(Is(image, 12, 6, kBlack));
    EXPECT_TRUE(IsWhite(image, 15, 6));
    QPainter painter(&image);
    {
        CQtDrawContext dc(painter);
        dc.InvertRect({5, 5, 15, 15}, InvertPattern::Full);
        dc.InvertRect({0, 0, 4, 4}, InvertPattern::Halftone);
    }
    painter.end();
    EXPECT_TRUE(Is(image, 6, 6, kRed));
    EXPECT_TRUE(IsWhite(image, 12, 6));
    // The halftone inverts every other pixel.
    EXPECT_NE(Is(image, 0, 0, kRed), Is(image, 1, 0, kRed));
    // Exactly one of two neighbours may still be red. Checked across and down, this tells a
    // checkerboard from stripes.
    EXPECT_NE(Is(image, 0, 0, kRed), Is(image, 0, 1, kRed));
}

// The box is reported in the painter's logical coordinates. After a shift by (30, 10) the image's
// corner is at (-30, -10) and its far edge at (100 - 30, 50 - 10) = (70, 40). The clip rect is set
// after the shift, so it comes back unchanged.
TEST_F(QtDrawContextTest, ClipBoxFollowsThePaintersClipAndTransform) {
    QImage image(100, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    EXPECT_EQ(CQtDrawContext(painter).GetClipBox(), (CRect{0, 0, 100, 50}));
    painter.translate(30, 10);
    EXPECT_EQ(CQtDrawContext(painter).GetClipBox(), (CRect{-30, -10, 70, 40}));
    painter.setClipRect(QRect(0, 0, 20, 15));
    EXPECT_EQ(CQtDrawContext(painter).GetClipBox(), (CRect{0, 0, 20, 15}));
}

TEST_F(QtDrawContextTest, TextIsMeasuredAlignedAndClipped) {
    const CFont arial{"Arial", 14, kFontBold, 0};
    QImage probe(10, 10, QImage::Format_RGB32);
    QPainter painter(&probe);
    CQtDrawContext dc(painter);
    const CSize one = dc.GetTextExtent("W", arial);
    const CSize three = dc.GetTextExtent("WWW", arial);
    EXPECT_GT(one.cx, 5);
    EXPECT_NEAR(three.cx, 3 * one.cx, 2);  // advances are fractional
    EXPECT_GE(one.cy, 14);
    EXPECT_LE(one.cy, 20);
    EXPECT_LT(dc.GetTextExtent("W", CFont{"Arial", 8, kFontBold, 0}).cx, one.cx);

    // Top-aligned text hangs below its reference point; bottom-aligned sits above it.
    auto inkRows = [&](VAlign v) {
        const QImage image = Draw(
            [&](CDrawContext& d) {
                d.TextOut(5, 30, "Wg", arial, kBlack, {HAlign::Left, v});
            },
            60, 60);
        // A first row of -1 means no ink has been seen yet, so it is set once, while last moves on
        // with each inked row. "Wg" has both a tall letter and one that reaches below the
        // baseline, so the rows span the text's real height.
        int first = -1, last = -1;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                if (!IsWhite(image, x, y)) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            }
        }
        return std::pair{first, last};
    };
    EXPECT_GE(inkRows(VAlign::Top).first, 30);
    EXPECT_LT(inkRows(VAlign::Bottom).second, 30);

    // Text in a rectangle never paints outside it.
    const QImage clipped = Draw(
        [&](CDrawContext& d) {
            // The text is far wider than 25 pixels and its line higher than 8, so it would spill
            // over both edges if it were not clipped.
            d.DrawText({0, 0, 25, 8}, "WWWWWWWW", arial, kBlack, HAlign::Left);
        },
        60, 30);
    bool inside = false;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (!IsWhite(clipped, x, y)) {
                EXPECT_TRUE(x < 25 && y < 8) << x << "," << y;
                inside = true;
            }
        }
    }
    // Without any ink the loop above would check nothing and pass, so some must have been found.
    EXPECT_TRUE(inside);
}

TEST_F(QtDrawContextTest, PaintsIntoAnSvgGenerator) {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(40, 40));
    svg.setViewBox(QRect(0, 0, 40, 40));
    {
        // The block destroys the context and then the painter, and that completes the SVG document
        // before the buffer is read below.
        QPainter painter(&svg);
        CQtDrawContext dc(painter);
        EXPECT_EQ(dc.GetClipBox(), (CRect{0, 0, 40, 40}));
        dc.Pie({0, 0, 40, 40}, {20, 0}, {0, 20}, CPen::Solid(1, kRed), CBrush::Solid(kRed));
        // Only the pie's red and the label are looked for afterwards, so this call just has to
        // leave the rest of the drawing intact.
        dc.InvertRect({0, 0, 10, 10}, InvertPattern::Full);
        dc.TextOut(2, 2, "label", CFont{"Arial", 12, kFontNormal, 0}, kBlack, {});
    }
    const QString text = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(text.contains("#ff0000")) << text.toStdString();
    EXPECT_TRUE(text.contains("label"));
}

}  // namespace
