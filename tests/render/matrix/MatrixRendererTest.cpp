#include "render/matrix/MatrixRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/matrix/ClusterConcordance.h"
#include "core/matrix/MatrixFixture.h"
#include "render/draw/TextElide.h"
#include "render/matrix/MatrixHover.h"
#include "render/matrix/MatrixLayout.h"
#include "render/matrix/SizeAxis.h"
#include "support/RecordingDrawContext.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

constexpr COLORREF kRed = Rgb(255, 0, 0);
constexpr COLORREF kDark = Rgb(50, 50, 50);
constexpr COLORREF kPaleDark = Rgb(214, 214, 214);  // RGB(50, 50, 50) tinted 0.8
constexpr int kCharWidth = 7;
constexpr int kLineHeight = 16;
// The bars' band two cells of 32 high and no set-size bars, as the geometry below counts.
constexpr CMatrixLook kClassicLook{.barBand = 64, .setSizeBars = false};
// The widest title: the size axis (ticks, a gap and "2"), a gap, then "Intersection size
// (exclusive)".
constexpr int kTitlesWidth = 4 + 2 + kCharWidth + 5 + 29 * kCharWidth;

// Three sets over a..f. Columns in name order: "a" (a and d, only in S0), "b" (S0, S1),
// "c" (all three), "e" (S1), "f" (S2). The counts take a line of 5 + 16 + 5 pixels; with
// 7-pixel characters the widest label, "a,...(2)", is 56 wide, so labelBand = 26 +
// trunc(0.9 * 16 + 0.5 * 56) = 68. With 32-pixel cells (wide enough for every label) the
// glyph row is 32 high and the bars' band 64, so the set rows start at 164, the text
// column at x0 = 5 * 32 + 5 = 165 and every text line sits Q = (32 - 16) / 2 = 8 below the
// top of its row.
class MatrixRendererTest : public ::testing::Test {
protected:
    MatrixRendererTest() {
        LoadSets(workspace,
                 {{"S0", {"a", "b", "c", "d"}}, {"S1", {"b", "c", "e"}}, {"S2", {"c", "f"}}});
        matrix.SetColumnOrder(ColumnOrder::ByName);
        matrix.Rebuild();
        layout.SetCellSize(32);
        layout.SetLook(kClassicLook);
    }

    std::vector<Call> Draw(CRect clip = {0, 0, 10000, 10000}) {
        CRecordingDrawContext dc(clip, kCharWidth, kLineHeight);
        renderer.Draw(dc, {0, 0, 800, 10000}, hover.Get());
        return dc.DrawingCalls();
    }

    int Column(const std::string& label) const {
        const auto it = std::find(matrix.Elements().begin(), matrix.Elements().end(), label);
        return it == matrix.Elements().end() ? -1
                                             : static_cast<int>(it - matrix.Elements().begin());
    }

    COLORREF ColourOf(int k) const { return workspace.collection.GetSet(k)->color; }

    CWorkspace workspace{1};
    CPermMatrix& matrix = workspace.matrix;
    CMatrixLayout layout{matrix};
    CMatrixHoverTracker hover{matrix};
    CMatrixRenderer renderer{workspace, layout};
};

std::vector<Call> Of(const std::vector<Call>& calls, Kind kind) {
    std::vector<Call> result;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                 [kind](const Call& c) { return c.kind == kind; });
    return result;
}

std::optional<Call> Text(const std::vector<Call>& calls, const std::string& text) {
    for (const Call& c : calls) {
        if (c.kind == Kind::TextOut && c.text == text)
            return c;
    }
    return std::nullopt;
}

// Rectangles drawn with a solid brush of the colour, in drawing order.
std::vector<CRect> FilledWith(const std::vector<Call>& calls, COLORREF colour) {
    std::vector<CRect> rects;
    for (const Call& c : calls) {
        if (c.kind == Kind::Rectangle && c.brush == CBrush::Solid(colour))
            rects.push_back(c.rect);
    }
    return rects;
}

std::vector<Call> Outlines(const std::vector<Call>& calls, COLORREF colour) {
    std::vector<Call> result;
    for (const Call& c : calls) {
        if (c.kind == Kind::Rectangle && c.brush.style == BrushStyle::Hollow &&
            c.pen == CPen::Solid(2, colour))
            result.push_back(c);
    }
    return result;
}

std::vector<Call> Underlines(const std::vector<Call>& calls) {
    std::vector<Call> result;
    for (const Call& c : calls) {
        if (c.kind == Kind::Line && c.pen.width == 3)
            result.push_back(c);
    }
    return result;
}

}  // namespace

TEST_F(MatrixRendererTest, BandsFollowTheMeasuredLabels) {
    ASSERT_EQ(matrix.Elements(), (std::vector<std::string>{"a", "b", "c", "e", "f"}));
    const std::vector<Call> calls = Draw();
    EXPECT_EQ(layout.LabelBand(), 68);
    EXPECT_EQ(layout.GridTop(), 164);
    EXPECT_EQ(layout.SetLabelWidth(), 7 * kCharWidth);  // "[ 4] S0"

    // Column labels rise at 30 degrees from the middle of their column, on the band's foot.
    const std::optional<Call> merged = Text(calls, "a,...(2)");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->from, (CPoint{16, 68}));
    EXPECT_EQ(merged->font, (CFont{"Arial", 12, kFontBold, 300}));
    EXPECT_EQ(merged->align, (CTextAlign{HAlign::Left, VAlign::Bottom}));
    EXPECT_EQ(Text(calls, "f")->from, (CPoint{144, 68}));

    const CFont text{"Arial", 12, kFontBold, 0};
    struct Line {
        std::string text;
        CPoint at;
    };
    // The bars' title is centred in their band.
    for (const Line& line :
         {Line{"Set Membership", {165, 76}}, Line{"Intersection size (exclusive)", {183, 124}},
          Line{"[ 4] S0", {165, 172}}, Line{"[ 3] S1", {165, 204}}, Line{"[ 2] S2", {165, 236}}}) {
        const std::optional<Call> c = Text(calls, line.text);
        ASSERT_TRUE(c) << line.text;
        EXPECT_EQ(c->from, line.at) << line.text;
        EXPECT_EQ(c->font, text) << line.text;
    }
    EXPECT_FALSE(Text(calls, "Cluster Concordance"));

    // The counts share one line above the labels, ending 10 pixels from the right edge.
    const std::string elements = "{ 6 } of { 6 } elements";
    const std::string sets = "[ 3 ] of [ 3 ] sets";
    const int x = 800 - kCharWidth * static_cast<int>(elements.size()) - 10;
    EXPECT_EQ(Text(calls, elements)->from, (CPoint{x, 5}));
    EXPECT_EQ(Text(calls, sets)->from,
              (CPoint{x - 20 - kCharWidth * static_cast<int>(sets.size()), 5}));
    EXPECT_EQ(Text(calls, elements)->color, kBlack);

    // Grid over the header rows and set rows, framed set rows under a black line.
    const CPen grey = CPen::Solid(1, Rgb(200, 200, 200));
    std::vector<std::pair<CPoint, CPoint>> vertical;
    std::vector<CPoint> horizontal;
    for (const Call& c : Of(calls, Kind::Line)) {
        if (c.pen != grey)
            continue;
        if (c.from.x == c.to.x)
            vertical.emplace_back(c.from, c.to);
        if (c.from.y == c.to.y) {
            horizontal.push_back(c.from);
            EXPECT_EQ(c.to.x, 160);
        }
    }
    std::vector<std::pair<CPoint, CPoint>> expectedVertical;
    for (int top : {164, 68}) {
        for (int x = 0; x <= 160; x += 32)
            expectedVertical.push_back({{x, top}, {x, top == 68 ? 164 : 260}});
    }
    EXPECT_EQ(vertical, expectedVertical);
    EXPECT_EQ(horizontal, (std::vector<CPoint>{{0, 196}, {0, 228}, {0, 68}, {0, 100}}));
    const std::vector<Call> rects = Of(calls, Kind::Rectangle);
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const Call& c) {
        return c.rect == CRect{0, 164, 160, 260} && c.pen == CPen::Solid(1, kBlack) &&
               c.brush.style == BrushStyle::Hollow;
    }));
}

// One renderer draws again and again while the columns change under it: every draw writes
// each label as its column now is (its element, its count in the counting mode, its place)
// and measures the band from the labels of that draw.
TEST_F(MatrixRendererTest, LabelsFollowTheirColumnsFromDrawToDraw) {
    const auto labelAt = [](const std::vector<Call>& calls, const std::string& text) {
        const std::optional<Call> c = Text(calls, text);
        return c ? c->from : CPoint{-1, -1};
    };
    EXPECT_EQ(labelAt(Draw(), "a,...(2)"), (CPoint{16, 68}));

    matrix.SetCountMode(CountMode::Inclusive);
    std::vector<Call> calls = Draw();
    EXPECT_EQ(labelAt(calls, "a,...(4)"), (CPoint{16, 68}));
    EXPECT_EQ(labelAt(calls, "e,...(3)"), (CPoint{112, 68}));
    EXPECT_FALSE(Text(calls, "a,...(2)"));

    matrix.SetCountMode(CountMode::Exclusive);
    ASSERT_TRUE(matrix.MoveColumnToEnd(Column("a")));
    calls = Draw();
    EXPECT_EQ(labelAt(calls, "a,...(2)"), (CPoint{144, 68}));
    EXPECT_EQ(labelAt(calls, "b"), (CPoint{16, 68}));
    EXPECT_EQ(layout.LabelBand(), 68);

    // A longer label widens the band: 26 + trunc(0.9 * 16 + 0.5 * 14 * 7) = 89.
    workspace.collection.AddSetFromList("S3", {"a-longer-label"});
    matrix.Rebuild();
    calls = Draw();
    EXPECT_TRUE(Text(calls, "a-longer-label"));
    EXPECT_EQ(layout.LabelBand(), 89);
}

// Labels of neighbouring columns lie s / 2 apart across their slant; at 12-pixel cells
// every third of the 16-pixel high labels is drawn, so that none runs into the next, and
// the hovered column's label is drawn whether or not its turn came. The bars' sizes no
// longer fit the narrow columns.
TEST_F(MatrixRendererTest, SmallCellsUseTheSmallLabelFontAndThinTheLabels) {
    layout.SetCellSize(12);
    hover.Set({-1, Column("b")});
    const std::vector<Call> calls = Draw();
    EXPECT_EQ(Text(calls, "a,...(2)")->font, (CFont{"Arial", 8, kFontBold, 300}));
    // A 12-pixel row is lower than a 16-pixel line of the text font: the label is smaller.
    EXPECT_LT(Text(calls, "[ 4] S0")->font.pixelHeight, 12);
    std::vector<std::string> labels;
    for (const Call& c : Of(calls, Kind::TextOut)) {
        if (c.font.escapement == 300)
            labels.push_back(c.text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"a,...(2)", "e", "b"}));
    EXPECT_EQ(Text(calls, "b")->color, kRed);
    // A count as narrow as the column is written across it.
    EXPECT_EQ(Text(calls, "2")->font, CMatrixRenderer::AxisFont());
}

TEST_F(MatrixRendererTest, HiddenColumnsLeaveNoGapButTheirLabelsStillWidenTheBand) {
    matrix.FilterColumns(2, FilterMode::Hide);  // leaves b and c
    const std::vector<Call> calls = Draw();
    EXPECT_EQ(layout.LabelBand(), 68);
    EXPECT_FALSE(Text(calls, "a,...(2)"));
    EXPECT_EQ(Text(calls, "b")->from, (CPoint{16, 68}));
    EXPECT_EQ(Text(calls, "c")->from, (CPoint{48, 68}));
    EXPECT_EQ(Text(calls, "Set Membership")->from.x, 2 * 32 + 5);
    // Only the shown columns count their elements.
    EXPECT_TRUE(Text(calls, "{ 2 } of { 6 } elements"));
}

TEST_F(MatrixRendererTest, HeaderGlyphsBarsAndCellShades) {
    const std::vector<Call> calls = Draw();
    EXPECT_TRUE(Text(calls, "Intersection size (exclusive)"));

    // Column c is held by all three sets: three pie slices in the set colours, inset by 2.
    const std::vector<Call> pies = Of(calls, Kind::Pie);
    std::vector<COLORREF> columnC;
    for (const Call& p : pies) {
        if (p.rect.left >= 64 && p.rect.right <= 96) {
            EXPECT_EQ(p.rect.top, 70);
            columnC.push_back(p.brush.color);
        }
    }
    EXPECT_EQ(columnC, (std::vector<COLORREF>{ColourOf(0), ColourOf(1), ColourOf(2)}));

    // Linear bars by default, between 35 % and 65 % of the column, standing on the foot of
    // their 64-pixel band at 164. Room is kept above for the sizes, a line (16) and twice 3
    // pixels of space, so the tallest bar is 64 - 3 - 19 = 42: the merged column's 42,
    // a single element's 42 * 1 / 2.
    const std::vector<CRect> bars = FilledWith(calls, Rgb(0, 0, 255));
    EXPECT_EQ(bars.front(), (CRect{11, 122, 20, 164}));
    EXPECT_EQ(bars[1], (CRect{43, 143, 52, 164}));
    // Each bar carries its count across, centred on the column just above the bar.
    const std::optional<Call> two = Text(calls, "2");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->from, (CPoint{16, 122 - 3}));
    EXPECT_EQ(two->font, CMatrixRenderer::AxisFont());
    EXPECT_EQ(two->align, (CTextAlign{HAlign::Center, VAlign::Bottom}));
    // Labels, sizes, titles, set labels, counts, the axis's ticks 0, 1, 2: no size without
    // its bar.
    EXPECT_EQ(Of(calls, Kind::TextOut).size(), 5u + 5u + 2u + 3u + 2u + 3u);

    // The merged column is the darkest (50), single elements 170.
    EXPECT_EQ(FilledWith(calls, Rgb(50, 50, 50)), (std::vector<CRect>{{2, 166, 30, 194}}));
    EXPECT_EQ(FilledWith(calls, Rgb(170, 170, 170)).size(), 7u);
    EXPECT_EQ(FilledWith(calls, Rgb(170, 170, 170)).front(), (CRect{34, 166, 62, 194}));
}

TEST(MatrixRendererShades, MergedColumnsDarkenInProportionToTheirExtraElements) {
    // Columns of 1, 2 and 4 elements: maxExtra 3, so 170, trunc(170 - 40) and 50.
    CWorkspace workspace(1);
    LoadSets(workspace,
             {{"A", {"a", "b", "c", "d", "e", "f", "g"}}, {"B", {"b", "c"}}, {"C", {"d"}}});
    CPermMatrix& matrix = workspace.matrix;
    matrix.SetColumnOrder(ColumnOrder::ByName);
    matrix.Rebuild();
    CMatrixLayout layout(matrix);
    layout.SetCellSize(20);
    CMatrixRenderer renderer(workspace, layout);
    CRecordingDrawContext dc;
    renderer.Draw(dc, {0, 0, 800, 10000});
    std::vector<int> shades;
    for (const Call& c : dc.CallsOf(Kind::Rectangle)) {
        // Past the aggregation bars, whose foot is gridTop.
        if (c.rect.top >= layout.GridTop() && !c.rect.IsEmpty() &&
            c.brush.style == BrushStyle::Solid)
            shades.push_back(RedOf(c.brush.color));
    }
    EXPECT_EQ(shades, (std::vector<int>{50, 130, 130, 170, 170}));

    // One element per column: all cells 170.
    CWorkspace single(1);
    LoadSets(single, {{"A", {"a", "b"}}, {"B", {"b"}}});
    single.matrix.Rebuild();
    dc.Clear();
    CMatrixLayout singleLayout(single.matrix);
    CMatrixRenderer(single, singleLayout).Draw(dc, {0, 0, 800, 10000});
    ASSERT_FALSE(dc.CallsOf(Kind::Rectangle).empty());
    for (const Call& c : dc.CallsOf(Kind::Rectangle)) {
        if (c.rect.top >= singleLayout.GridTop() && !c.rect.IsEmpty() &&
            c.brush.style == BrushStyle::Solid) {
            EXPECT_EQ(c.brush.color, Rgb(170, 170, 170));
        }
    }
}

TEST_F(MatrixRendererTest, ColumnHover) {
    Draw();
    layout.SetSetLabelWidth(999);
    hover.Set({-1, Column("e")});  // only S1
    const std::vector<Call> calls = Draw();

    EXPECT_EQ(layout.SetLabelWidth(), 999);
    EXPECT_EQ(Text(calls, "[ 3] S1")->color, ColourOf(1));
    EXPECT_EQ(Text(calls, "[ 4] S0")->color, LightenColor(ColourOf(0), 0.8));
    EXPECT_EQ(Text(calls, "[ 2] S2")->color, LightenColor(ColourOf(2), 0.8));

    // The hovered label is written a second time, in red, after all others.
    const std::vector<Call> texts = Of(calls, Kind::TextOut);
    const auto e =
        std::find_if(texts.rbegin(), texts.rend(), [](const Call& c) { return c.text == "e"; });
    EXPECT_EQ(e->color, kRed);
    EXPECT_EQ(e->from, (CPoint{112, 68}));
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(), [](const Call& c) { return c.text == "e"; }), 2);

    const std::vector<Call> rects = Of(calls, Kind::Rectangle);
    const auto band = std::find_if(rects.begin(), rects.end(), [](const Call& c) {
        return c.pen == CPen::Solid(2, Rgb(100, 100, 100));
    });
    ASSERT_NE(band, rects.end());
    EXPECT_EQ(band->rect, (CRect{96, 164, 128, 260}));
    EXPECT_EQ(band->brush, CBrush::Solid(Rgb(240, 240, 240)));
    EXPECT_TRUE(Underlines(calls).empty());
}

TEST_F(MatrixRendererTest, LabelHover) {
    matrix.SetFocusSet(2);  // S2 holds c and f
    const std::vector<Call> calls = Draw();
    for (const char* label : {"c", "f"})
        EXPECT_EQ(Text(calls, label)->color, kDark) << label;
    for (const char* label : {"a,...(2)", "b", "e"})
        EXPECT_EQ(Text(calls, label)->color, kPaleDark) << label;

    const std::vector<Call> rects = Of(calls, Kind::Rectangle);
    const auto band = std::find_if(rects.begin(), rects.end(), [&](const Call& c) {
        return c.pen == CPen::Solid(2, ColourOf(2));
    });
    ASSERT_NE(band, rects.end());
    EXPECT_EQ(band->rect, (CRect{0, 228, 160, 260}));
    EXPECT_EQ(band->brush, CBrush::Solid(LightenColor(ColourOf(2), 0.8)));

    // Under "[ 00 ] S2" (9 characters) at the foot of its text line: 164 + 2 * 32 + 8 + 16.
    const std::vector<Call> lines = Underlines(calls);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (CPoint{165, 252}));
    EXPECT_EQ(lines[0].to, (CPoint{165 + 9 * kCharWidth, 252}));
    EXPECT_EQ(lines[0].pen.color, kRed);
    EXPECT_TRUE(Outlines(calls, kRed).empty());
}

// Rows lower than a line of text (10 pixels against 16): each underline stays inside the
// row of its own set, whatever the row's height, so none strikes the label below.
TEST_F(MatrixRendererTest, UnderlinesStayInTheirSetsRows) {
    const int c = Column("c");
    hover.Set({1, c});
    for (int cell : {32, 16, 10, 6}) {
        SCOPED_TRACE(cell);
        layout.SetCellSize(cell);
        const std::vector<Call> calls = Draw();
        const std::vector<Call> lines = Underlines(calls);
        ASSERT_EQ(lines.size(), 3u);
        // The hovered set first, then the other holders in row order.
        const int rows[] = {1, 0, 2};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int rowTop = layout.GridTop() + rows[i] * cell;
            EXPECT_GE(lines[i].from.y - 1, rowTop) << i;
            EXPECT_LE(lines[i].from.y + 1, rowTop + cell - 1) << i;
        }
    }
}

// A set label and the title of the glyph row take a full line of their font, descenders and
// underscores included, inside their row at every cell size: rows lower than the text font
// get a smaller one, rows that hold it keep it.
TEST_F(MatrixRendererTest, RowTextsFitTheirRowsAtEveryCellSize) {
    for (const int cell : {6, 10, 16, 32}) {
        SCOPED_TRACE(cell);
        layout.SetCellSize(cell);
        CRecordingDrawContext dc({0, 0, 10000, 10000}, kCharWidth, kLineHeight);
        dc.MeasureLinesByFont();
        renderer.Draw(dc, {0, 0, 800, 10000}, hover.Get());
        const std::vector<Call> calls = dc.DrawingCalls();
        int labels = 0;
        for (const Call& c : Of(calls, Kind::TextOut)) {
            const bool setLabel = c.text.find("] S") != std::string::npos;
            if (!setLabel && c.text != "Set Membership") {
                continue;
            }
            const int line = dc.GetTextExtent(c.text, c.font).cy;
            const int rowTop =
                setLabel ? layout.GridTop() + (c.text.back() - '0') * cell : layout.LabelBand();
            EXPECT_LE(line, cell) << c.text;
            EXPECT_GE(c.from.y, rowTop) << c.text;
            EXPECT_LE(c.from.y + line, rowTop + cell) << c.text;
            EXPECT_EQ(c.font.pixelHeight, cell >= 15 ? 12 : (cell * 4) / 5) << c.text;
            labels += setLabel ? 1 : 0;
        }
        EXPECT_EQ(labels, 3);
    }
}

TEST_F(MatrixRendererTest, HiddenFocusSetHasNoRowToHighlight) {
    workspace.collection.HideSet(2);
    matrix.SetFocusSet(2);
    const std::vector<Call> calls = Draw();
    EXPECT_TRUE(Underlines(calls).empty());
    const std::vector<Call> rects = Of(calls, Kind::Rectangle);
    EXPECT_TRUE(
        std::none_of(rects.begin(), rects.end(), [](const Call& c) { return c.pen.width == 2; }));
}

TEST_F(MatrixRendererTest, CellHoverUnderlinesTheHoldersAndOutlinesEqualColumns) {
    const int c = Column("c");
    const int f = Column("f");
    // Give f the same full mask as c, as a column of the same pattern would have.
    CPermMatrixTestAccess::Membership(matrix)[static_cast<std::size_t>(f)] =
        matrix.Membership()[static_cast<std::size_t>(c)];
    hover.Set({1, c});
    const std::vector<Call> calls = Draw();

    const std::vector<Call> lines = Underlines(calls);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].from, (CPoint{165, 220}));
    EXPECT_EQ(lines[0].pen.color, kRed);
    EXPECT_EQ(lines[1].from, (CPoint{165, 188}));
    EXPECT_EQ(lines[2].from, (CPoint{165, 252}));
    EXPECT_EQ(lines[1].pen.color, Rgb(255, 165, 165));
    EXPECT_EQ(lines[2].pen.color, Rgb(255, 165, 165));

    std::vector<CRect> red;
    for (const Call& o : Outlines(calls, kRed))
        red.push_back(o.rect);
    EXPECT_EQ(red,
              (std::vector<CRect>{{65, 165, 95, 195}, {65, 197, 95, 227}, {65, 229, 95, 259}}));
    std::vector<CRect> black;
    for (const Call& o : Outlines(calls, kBlack))
        black.push_back(o.rect);
    EXPECT_EQ(black, (std::vector<CRect>{
                         {129, 165, 159, 195}, {129, 197, 159, 227}, {129, 229, 159, 259}}));
    EXPECT_EQ(Text(calls, "[ 4] S0")->color, ColourOf(0));
}

TEST_F(MatrixRendererTest, GreyedColumnsArePale) {
    matrix.FilterColumns(2, FilterMode::Grey);  // grey out a, e, f (one set each)
    const std::vector<Call> calls = Draw();
    EXPECT_EQ(Text(calls, "a,...(2)")->color, kPaleDark);
    EXPECT_EQ(Text(calls, "f")->color, kPaleDark);
    EXPECT_EQ(Text(calls, "b")->color, kDark);

    const COLORREF paleBlue = Rgb(204, 204, 255);
    EXPECT_EQ(FilledWith(calls, paleBlue).size(), 3u);
    EXPECT_EQ(FilledWith(calls, Rgb(0, 0, 255)).size(), 2u);
    EXPECT_EQ(FilledWith(calls, Rgb(214, 214, 214)), (std::vector<CRect>{{2, 166, 30, 194}}));
    // The glyph of the greyed column e in S1's pale colour; c's in full colours.
    for (const Call& p : Of(calls, Kind::Pie)) {
        const bool inE = p.rect.left >= 96 && p.rect.right <= 128;
        if (inE) {
            EXPECT_EQ(p.brush.color, LightenColor(ColourOf(1), 0.8));
        }
        if (p.rect.left >= 64 && p.rect.right <= 96) {
            EXPECT_NE(p.brush.color, LightenColor(ColourOf(1), 0.8));
        }
    }
    // Filtering out (mode 0) hides instead and greys nothing.
    matrix.FilterColumns(2, FilterMode::Hide);
    EXPECT_TRUE(FilledWith(Draw(), paleBlue).empty());
}

TEST_F(MatrixRendererTest, DiagramRegionOutlinesTheSetsOfTheGroupInMatchingColumns) {
    workspace.collection.groupMask = MembershipBits{};
    workspace.collection.groupMask.Set(0);
    workspace.collection.groupMask.Set(1);
    matrix.SetDiagramSets(0, 1, -1);
    std::vector<CRect> red;
    for (const Call& o : Outlines(Draw(), kRed))
        red.push_back(o.rect);
    // Columns b and c hold both S0 and S1.
    EXPECT_EQ(red,
              (std::vector<CRect>{
                  {33, 165, 63, 195}, {33, 197, 63, 227}, {65, 165, 95, 195}, {65, 197, 95, 227}}));

    // A cell hover takes precedence.
    hover.Set({1, Column("e")});
    for (const Call& o : Outlines(Draw(), kRed))
        EXPECT_EQ(o.rect.left, 97);
}

TEST_F(MatrixRendererTest, NothingVisibleDrawsNothingAndKeepsTheMeasurements) {
    Draw();
    for (int k = 0; k < 3; ++k)
        workspace.collection.HideSet(k);
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(layout.LabelBand(), 68);
    EXPECT_EQ(layout.SetLabelWidth(), 7 * kCharWidth);
}

TEST_F(MatrixRendererTest, ClippedDrawKeepsEveryShapeThatReachesTheClip) {
    hover.Set({0, Column("c")});
    const std::vector<Call> full = Draw();
    const CRect clip{70, 150, 120, 210};
    const std::vector<Call> clipped = Draw(clip);
    auto reaches = [&](const CRect& r) {
        return r.left < clip.right && clip.left < r.right && r.top < clip.bottom &&
               clip.top < r.bottom;
    };
    std::size_t expected = 0;
    for (const Call& c : full) {
        if (c.kind != Kind::Rectangle || !reaches(c.rect))
            continue;
        ++expected;
        EXPECT_TRUE(std::any_of(clipped.begin(), clipped.end(),
                                [&](const Call& k) {
                                    return k.kind == Kind::Rectangle && k.rect == c.rect &&
                                           k.brush == c.brush && k.pen == c.pen;
                                }))
            << c.rect.left << "," << c.rect.top;
    }
    EXPECT_GT(expected, 3u);
    EXPECT_LT(Of(clipped, Kind::Rectangle).size(), Of(full, Kind::Rectangle).size());
}

// Two compared clusterings: groups (c2, k1), (c1, k2), (c3, k3, k4) with k4 hidden.
TEST(MatrixRendererClusters, ConcordanceRowAndGroupLines) {
    CWorkspace workspace(1);
    for (const auto& [name, elements, label] :
         std::vector<std::tuple<std::string, std::vector<std::string>, std::string>>{
             {"c1", {"a", "b"}, "r1"},
             {"c2", {"c", "d", "e"}, "r1"},
             {"c3", {"f", "g", "h", "i", "j"}, "r1"},
             {"k1", {"c", "d", "e"}, "r2"},
             {"k2", {"a", "b"}, "r2"},
             {"k3", {"f", "g"}, "r2"},
             {"k4", {"h", "i", "j"}, "r2"}}) {
        workspace.collection.AddLabelledSet(name, elements, label);
    }
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    workspace.collection.HideSet(6);
    CPermMatrix& matrix = workspace.matrix;
    matrix.Rebuild();
    CMatrixLayout layout(matrix);
    layout.SetCellSize(20);
    layout.SetLook({.barBand = 60, .setSizeBars = false});
    matrix.SetLogScale(false);
    CMatrixRenderer renderer(workspace, layout);
    CRecordingDrawContext dc({0, 0, 10000, 10000}, kCharWidth, kLineHeight);
    renderer.Draw(dc, {0, 0, 800, 10000});
    const std::vector<Call> calls = dc.DrawingCalls();

    // Glyphs 20, bars 60, concordance 20 pixels high.
    const int top = layout.LabelBand();
    EXPECT_EQ(layout.GridTop(), top + 100);
    const std::optional<Call> title = Text(calls, "Cluster Concordance");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->from.y, top + 80 + 2);

    auto concordanceCell = [&](const std::string& label) -> std::optional<Call> {
        const auto it = std::find(matrix.Elements().begin(), matrix.Elements().end(), label);
        const int v = matrix.ScreenColumn(static_cast<int>(it - matrix.Elements().begin()));
        const CRect cell{v * 20, top + 80, v * 20 + 20, top + 100};
        for (const Call& c : calls) {
            if (c.kind == Kind::Rectangle && c.rect == cell)
                return c;
        }
        return std::nullopt;
    };
    const std::optional<Call> cde = concordanceCell("c");
    ASSERT_TRUE(cde);
    EXPECT_EQ(cde->brush, CBrush::Solid(kConcordanceColour));
    EXPECT_EQ(cde->pen, CPen::Solid(1, kConcordanceColour));
    EXPECT_EQ(concordanceCell("f")->brush, CBrush::Solid(Rgb(228, 128, 128)));

    std::vector<int> groupLines;
    for (const Call& c : dc.CallsOf(Kind::Line)) {
        if (c.pen == CPen::Solid(1, kBlack)) {
            EXPECT_EQ(c.from.x, 0);
            EXPECT_EQ(c.to.x, matrix.GetVisibleColumnCount() * 20);
            groupLines.push_back(c.from.y);
        }
    }
    // After each group of rows, then under the header.
    const int grid = layout.GridTop();
    EXPECT_EQ(groupLines, (std::vector<int>{grid + 2 * 20, grid + 4 * 20, grid + 7 * 20, grid}));
}

namespace {

// The box a recorded text covers, from the fixed metrics, turned as its font says: 30
// degrees for the column labels, upright for the bars' sizes.
CRect TextBox(const Call& c) {
    const int w = kCharWidth * static_cast<int>(c.text.size());
    const int h = kLineHeight;
    if (c.font.escapement == 300) {
        return {c.from.x - h / 2 - 1, c.from.y - w / 2 - (h * 7 + 7) / 8, c.from.x + w + 1,
                c.from.y};
    }
    if (c.font.escapement == 900) {
        return {c.from.x - h, c.from.y - w, c.from.x, c.from.y};
    }
    return {c.from.x, c.from.y, c.from.x + w, c.from.y + h};
}

bool Intersect(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// A hundred sets over 280 elements, drawn in windows scrolled every way, pinned or not:
// the two counts overlap no label, title or bar size, and the column labels drawn do not
// run into each other.
TEST(MatrixRendererAtScale, CountsAndLabelsNeverOverlap) {
    CWorkspace workspace(1);
    std::vector<CNamedList> sets;
    for (int k = 0; k < 100; ++k) {
        CNamedList set{"gene" + std::to_string(k), {}};
        for (int i = 0; i < 280; ++i) {
            if ((i * 37 + k * 11) % (3 + k % 5) == 0)
                set.elements.push_back("sample" + std::to_string(i));
        }
        sets.push_back(set);
    }
    LoadSets(workspace, sets);
    CPermMatrix& matrix = workspace.matrix;
    matrix.Rebuild();
    CMatrixLayout layout(matrix);
    for (int cellSize : {10, 14, 24}) {
        layout.SetCellSize(cellSize);
        CMatrixRenderer renderer(workspace, layout);
        CRecordingDrawContext measuring({0, 0, 10000, 10000}, kCharWidth, kLineHeight);
        const CSize whole = renderer.Measure(measuring);
        ASSERT_GT(whole.cx, 1200);
        for (const CMatrixWindow& window :
             {CMatrixWindow{0, 0, 1200, 800}, CMatrixWindow{700, 0, 1200, 800},
              CMatrixWindow{0, 900, 1200, 600}, CMatrixWindow{whole.cx - 900, 300, 900, 700},
              renderer.WholeWindow()}) {
            SCOPED_TRACE(testing::Message()
                         << "cells " << cellSize << " window " << window.left << "," << window.top);
            CRecordingDrawContext dc(
                {window.left, window.top, window.left + window.width, window.top + window.height},
                kCharWidth, kLineHeight);
            renderer.Draw(dc, window);
            std::vector<CRect> counts;
            std::vector<CRect> labels;
            std::vector<int> slanted;
            for (const Call& c : dc.CallsOf(Kind::TextOut)) {
                const bool isCount = c.text.find(" ] sets") != std::string::npos ||
                                     c.text.find(" } elements") != std::string::npos;
                (isCount ? counts : labels).push_back(TextBox(c));
                if (c.font.escapement == 300 && c.color != kRed)
                    slanted.push_back(c.from.x);
            }
            ASSERT_EQ(counts.size(), 2u);
            EXPECT_FALSE(Intersect(counts[0], counts[1]));
            for (const CRect& count : counts) {
                EXPECT_GE(count.right, window.left);
                EXPECT_LE(count.right, window.left + window.width);
                for (const CRect& label : labels)
                    EXPECT_FALSE(Intersect(count, label))
                        << label.left << "," << label.top << " " << count.left << "," << count.top;
            }
            // Across their 30-degree slant, neighbouring labels lie half their distance
            // apart; a line of text is 16 pixels high.
            ASSERT_GT(slanted.size(), 10u);
            for (std::size_t i = 1; i < slanted.size(); ++i)
                EXPECT_GE((slanted[i] - slanted[i - 1]) / 2, kLineHeight);
        }
    }
}

// The whole picture, as a figure takes it: the size of the content, nothing pinned, the
// counts ending at its right edge.
TEST_F(MatrixRendererTest, WholePictureHoldsEveryPartInPlace) {
    CRecordingDrawContext dc({0, 0, 10000, 10000}, kCharWidth, kLineHeight);
    const CSize size = renderer.DrawWhole(dc);
    const int titles = kTitlesWidth;
    EXPECT_EQ(size, (CSize{165 + titles + 10, 164 + 3 * 32}));
    EXPECT_EQ(renderer.WholeWindow(), (CMatrixWindow{0, 0, size.cx, size.cy}));
    const std::vector<Call> calls = dc.DrawingCalls();
    EXPECT_EQ(Text(calls, "[ 2] S2")->from, (CPoint{165, 236}));
    const std::string elements = "{ 6 } of { 6 } elements";
    EXPECT_EQ(Text(calls, elements)->from.x,
              size.cx - 10 - kCharWidth * static_cast<int>(elements.size()));
    EXPECT_TRUE(Of(calls, Kind::FillRect).empty());
}

// Scrolled down and narrower than the picture: the header moves down with the window on a
// white band, the rows under it lose their labels, and the labels sit at the window's right
// edge; points there hit the labels and the header.
TEST_F(MatrixRendererTest, ScrolledWindowPinsTheHeaderAndTheSetLabels) {
    Draw();
    const CMatrixWindow window{20, 60, 300, 200};
    CRecordingDrawContext dc({20, 60, 320, 260}, kCharWidth, kLineHeight);
    renderer.Draw(dc, window);
    const std::vector<Call> calls = dc.DrawingCalls();
    const int textX = 20 + 300 - kTitlesWidth - 5;
    EXPECT_EQ(Text(calls, "Set Membership")->from, (CPoint{textX, 60 + 76}));
    EXPECT_EQ(Text(calls, "a,...(2)")->from, (CPoint{16, 60 + 68}));
    EXPECT_FALSE(Text(calls, "[ 4] S0"));  // its row lies under the header
    EXPECT_EQ(Text(calls, "[ 2] S2")->from, (CPoint{textX, 236}));
    const std::vector<Call> fills = Of(calls, Kind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (CRect{20, 60, 320, 60 + 164}));
    EXPECT_EQ(fills[1].rect, (CRect{textX - 5, 60, 320, 260}));

    EXPECT_EQ(renderer.ToPicture({290, 180}, window), (CPoint{165, 240}));  // on S2's label
    EXPECT_EQ(renderer.ToPicture({50, 80}, window), (CPoint{70, 80}));      // on a glyph
    EXPECT_EQ(renderer.ToPicture({50, 180}, window), (CPoint{70, 240}));    // on a cell
}

// The scale of the bars: linear by default, log10(1 + n) on request, where a count of 1 of
// a thousand still stands; ticks at round counts.
TEST(SizeAxis, HeightsAndTicks) {
    struct Case {
        int largest, full;
        bool log;
        int count, height;
    };
    const Case cases[] = {
        {1000, 100, false, 1000, 100}, {1000, 100, false, 500, 50},
        {1000, 100, false, 1, 1},  // at least a pixel
        {1000, 100, true, 1, 10},  // log10(2) / log10(1001)
        {1000, 100, true, 0, 0},       {1, 100, true, 1, 100},
        {0, 100, false, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CSizeAxis(c.largest, c.full, c.log).HeightOf(c.count), c.height)
            << c.largest << " " << c.log << " " << c.count;
    }
    EXPECT_EQ(CSizeAxis(342, 100, false).Ticks(), (std::vector<int>{0, 100, 200, 300}));
    EXPECT_EQ(CSizeAxis(7, 100, false).Ticks(), (std::vector<int>{0, 2, 4, 6}));
    EXPECT_EQ(CSizeAxis(2, 100, false).Ticks(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CSizeAxis(3881, 100, true).Ticks(), (std::vector<int>{0, 1, 10, 100, 1000}));
}

// On the log scale the single elements' columns keep a bar, and the axis says how it counts.
TEST_F(MatrixRendererTest, LogScaleKeepsABarForACountOfOne) {
    matrix.SetLogScale(true);
    const std::vector<Call> calls = Draw();
    const std::vector<CRect> bars = FilledWith(calls, Rgb(0, 0, 255));
    ASSERT_EQ(bars.size(), 5u);
    for (const CRect& bar : bars) {
        EXPECT_GT(bar.Height(), 0);
    }
    // The merged column's 2 is the full 42; 1 is 42 * log10(2) / log10(3) = 26.499.
    EXPECT_EQ(bars[0].Height(), 42);
    EXPECT_EQ(bars[1].Height(), 26);
    EXPECT_TRUE(Text(calls, "Intersection size (exclusive, log10(1 + n))"));
}

// The size axis's labels stay within the bars' band: the 0 at the foot sits above it rather
// than reaching into the row below (the category row, the deviation band or the first set).
TEST_F(MatrixRendererTest, SizeAxisLabelsStayAboveTheBarsFoot) {
    const std::vector<Call> calls = Draw();
    const std::vector<CRect> bars = FilledWith(calls, Rgb(0, 0, 255));
    ASSERT_FALSE(bars.empty());
    int foot = 0;
    for (const CRect& bar : bars) {
        foot = std::max(foot, bar.bottom);
    }
    const std::vector<Call> texts = Of(calls, Kind::TextOut);
    const auto top = std::find_if(texts.begin(), texts.end(), [](const Call& c) {
        return c.text == "2" && c.align == CTextAlign{};
    });
    ASSERT_NE(top, texts.end());
    std::vector<std::string> ticks;
    for (const Call& c : texts) {
        if (c.from.x == top->from.x && c.align == CTextAlign{}) {
            ticks.push_back(c.text);
            EXPECT_LE(c.from.y + kLineHeight, foot) << c.text;
        }
    }
    EXPECT_EQ(ticks, (std::vector<std::string>{"0", "1", "2"}));
}

// A hidden set's colour appears in no glyph: the legends list the visible sets only.
TEST_F(MatrixRendererTest, GlyphsUseOnlyTheVisibleSetsColours) {
    workspace.collection.HideSet(1);
    const std::vector<Call> calls = Draw();
    const std::vector<Call> pies = Of(calls, Kind::Pie);
    ASSERT_FALSE(pies.empty());
    for (const Call& pie : pies) {
        EXPECT_NE(pie.brush.color, ColourOf(1));
    }
    for (const Call& c : Of(calls, Kind::Ellipse)) {
        EXPECT_NE(c.brush.color, ColourOf(1));
    }
}

// Names longer than the labels' maximum width are cut in their middle to fit it; the width
// the layout records is the drawn one.
TEST(MatrixRendererLabels, LongNamesStayWithinTheirMaximumWidth) {
    CWorkspace workspace(1);
    const std::string longName = "NEGATIVE_REGULATION_OF_" + std::string(10000, 'X') + "_END";
    LoadSets(workspace, {{longName, {"a", "b"}}, {"short", {"b"}}});
    workspace.matrix.Rebuild();
    CMatrixLayout layout(workspace.matrix);
    layout.SetCellSize(20);
    layout.SetLook({.maxSetLabelWidth = 200});
    CMatrixRenderer renderer(workspace, layout);
    CRecordingDrawContext dc({0, 0, 10000, 10000}, kCharWidth, kLineHeight);
    renderer.Draw(dc, {0, 0, 1200, 800});
    int labels = 0;
    for (const Call& c : dc.CallsOf(Kind::TextOut)) {
        if (c.text.front() != '[' || c.text.find(" of [") != std::string::npos)
            continue;
        ++labels;
        EXPECT_LE(dc.GetTextExtent(c.text, c.font).cx, 200) << c.text.substr(0, 40);
    }
    EXPECT_EQ(labels, 2);
    EXPECT_LE(layout.SetLabelWidth(), 200);
    const std::optional<Call> cut =
        Text(dc.DrawingCalls(), ElideInMiddle(dc, "[ 2] ", longName, "", renderer.TextFont(), 200));
    ASSERT_TRUE(cut);
    EXPECT_NE(cut->text.find("\u2026"), std::string::npos);
    EXPECT_EQ(cut->text.rfind("[ 2] NEGATIVE", 0), 0u);
    EXPECT_LT(renderer.ContentSize().cx, 2 * 20 + 200 + 400);
}

// Dots and lines: a dot in every visible row of every shown column, dark where the column's
// sets hold it, light elsewhere; a line joins the first and last dark dot; every other row
// is shaded; the grey squares are gone.
TEST_F(MatrixRendererTest, DotStyleDrawsADotPerRowAndJoinsTheMembers) {
    CMatrixLook look = kClassicLook;
    look.cells = MatrixCellStyle::kDotsAndLines;
    layout.SetLook(look);
    const std::vector<Call> calls = Draw();
    const std::vector<Call> dots = Of(calls, Kind::FillEllipse);
    ASSERT_EQ(dots.size(), 5u * 3u);
    int dark = 0;
    for (const Call& d : dots) {
        dark += d.brush.color == Rgb(50, 50, 50) ? 1 : 0;
    }
    EXPECT_EQ(dark, 1 + 2 + 3 + 1 + 1);  // a, b, c, e, f
    // Column c (the third) lies in all three rows: a line from row 0's centre to row 2's.
    bool joined = false;
    for (const Call& l : Of(calls, Kind::Line)) {
        joined |= l.from == CPoint{2 * 32 + 16, 164 + 16} && l.to == CPoint{2 * 32 + 16, 164 + 80};
    }
    EXPECT_TRUE(joined);
    EXPECT_TRUE(FilledWith(calls, Rgb(170, 170, 170)).empty());
    bool shaded = false;
    for (const Call& c : Of(calls, Kind::FillRect)) {
        shaded |= c.rect == CRect{0, 164 + 32, 5 * 32, 164 + 64};
    }
    EXPECT_TRUE(shaded);
}

// The deviation band under the sizes: the shown columns' observed minus expected counts, up
// from its middle in red where the sets share more than independence gives, down in blue
// where fewer, the largest reaching the band's edge; the header grows by the band.
TEST_F(MatrixRendererTest, DeviationBandDivergesFromItsMiddle) {
    const int gridTop = (Draw(), layout.GridTop());
    CMatrixLook look = kClassicLook;
    look.deviationBand = true;
    layout.SetLook(look);
    const std::vector<Call> calls = Draw();
    EXPECT_EQ(layout.GridTop(), gridTop + CMatrixLook::kDeviationBand);
    EXPECT_TRUE(Text(calls, "Deviation from independence"));
    const int middle = 68 + 32 + 64 + CMatrixLook::kDeviationBand / 2;
    double largest = 0;
    for (int c = 0; c < matrix.GetColumnCount(); ++c)
        largest = std::max(largest, std::abs(matrix.ShownDeviation(c)));
    ASSERT_GT(largest, 0);
    int bars = 0;
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        const double deviation = matrix.ShownDeviation(c);
        const int v = matrix.ScreenColumn(c);
        const COLORREF colour = deviation > 0 ? Rgb(178, 24, 43) : Rgb(33, 102, 172);
        for (const Call& fill : Of(calls, Kind::FillRect)) {
            const CRect& r = fill.rect;
            if (fill.brush != CBrush::Solid(colour) || r.left < v * 32 || r.right > (v + 1) * 32)
                continue;
            ++bars;
            EXPECT_EQ(deviation > 0 ? r.bottom : r.top, middle) << c;
            if (std::abs(deviation) == largest) {
                EXPECT_EQ(r.Height(), CMatrixLook::kDeviationBand / 2 - 2) << c;
            }
        }
    }
    EXPECT_GT(bars, 0);
}

// The set-size bars right of the labels: each as long as its set's share of the largest
// visible set, however few columns the filter and the narrowing leave; hidden sets neither
// get a bar nor set the scale. The axis over the first row runs from 0 to the largest.
TEST_F(MatrixRendererTest, SetSizeBarsFollowTheWholeSetsWhateverIsShown) {
    constexpr COLORREF kBarGrey = Rgb(90, 90, 90);
    CMatrixLook look = kClassicLook;
    look.setSizeBars = true;
    layout.SetLook(look);
    const auto barsAndAxis = [this] {
        const std::vector<Call> calls = Draw();
        std::vector<CRect> bars;
        for (const Call& c : Of(calls, Kind::FillRect)) {
            if (c.brush == CBrush::Solid(kBarGrey))
                bars.push_back(c.rect);
        }
        return std::pair{bars, calls};
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<int> lengths;  // per visible row, in row order
        std::string largest;
    };
    const Case cases[] = {
        {"all shown", [] {}, {80, 60, 40}, "4"},
        {"one column left",
         [this] {
             matrix.SetNarrowing({.largest = 1});
             matrix.FilterColumns(3, FilterMode::Hide);
         },
         {80, 60, 40},
         "4"},
        {"largest set hidden",
         [this] {
             matrix.SetNarrowing({});
             matrix.FilterColumns(0, FilterMode::Hide);
             workspace.collection.HideSet(0);
         },
         {80, 53},
         "3"},
    };
    for (const Case& c : cases) {
        c.change();
        const auto [bars, calls] = barsAndAxis();
        const int rowTop = layout.GridTop();
        // The texts start right of the shown columns.
        const int textX = matrix.GetVisibleColumnCount() * 32 + 5;
        const int axisLeft = textX + layout.SetLabelWidth() + CMatrixLayout::kSetBarGap;
        ASSERT_EQ(bars.size(), c.lengths.size()) << c.what;
        for (std::size_t r = 0; r < bars.size(); ++r) {
            EXPECT_EQ(bars[r].left, axisLeft) << c.what;
            EXPECT_EQ(bars[r].Width(), c.lengths[r]) << c.what << " row " << r;
            // Inside their own row.
            EXPECT_GE(bars[r].top, rowTop + static_cast<int>(r) * 32) << c.what;
            EXPECT_LE(bars[r].bottom, rowTop + static_cast<int>(r + 1) * 32) << c.what;
        }
        // The axis: a line over the first row as long as the largest bar, ticked at both ends.
        const int y = layout.GridTop() - 2;
        bool axis = false;
        for (const Call& l : Of(calls, Kind::Line)) {
            axis |= l.from == CPoint{axisLeft, y} && l.to == CPoint{axisLeft + 80, y};
        }
        EXPECT_TRUE(axis) << c.what;
        const std::optional<Call> end = Text(calls, c.largest);
        ASSERT_TRUE(end) << c.what;
        EXPECT_EQ(end->from.x, axisLeft + 80) << c.what;
        EXPECT_LT(end->from.y, y) << c.what;
    }
    // Turned off, nothing of them is drawn and the texts are no wider than the labels.
    look.setSizeBars = false;
    layout.SetLook(look);
    EXPECT_TRUE(barsAndAxis().first.empty());
}
