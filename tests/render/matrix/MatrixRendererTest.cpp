#include "render/matrix/MatrixRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/matrix/ClusterConcordance.h"
#include "core/matrix/MatrixFixture.h"
#include "support/RecordingDrawContext.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

constexpr COLORREF kRed = Rgb(255, 0, 0);
constexpr COLORREF kDark = Rgb(50, 50, 50);
constexpr COLORREF kPaleDark = Rgb(214, 214, 214);  // RGB(50, 50, 50) tinted 0.8
constexpr int kCharWidth = 7;
constexpr int kLineHeight = 16;

// Three sets over a..f. Columns in name order: "a" (a and d, only in S0), "b" (S0, S1),
// "c" (all three), "e" (S1), "f" (S2). With 7-pixel characters the widest label,
// "a,...(2)", is 56 wide, so labelBand = trunc(0.9 * 16 + 0.5 * 56) = 42; with 20-pixel
// cells the set rows start at 82, the text column at x0 = 5 * 20 + 5 = 105 and every
// text line sits Q = (20 - 16) / 2 = 2 below the top of its row.
class MatrixRendererTest : public ::testing::Test {
protected:
    MatrixRendererTest() {
        LoadSets(workspace,
                 {{"S0", {"a", "b", "c", "d"}}, {"S1", {"b", "c", "e"}}, {"S2", {"c", "f"}}});
        matrix.columnOrder = ColumnOrder::ByName;
        matrix.Rebuild();
        matrix.cellSize = 20;
    }

    std::vector<Call> Draw(CRect clip = {0, 0, 10000, 10000}) {
        CRecordingDrawContext dc(clip, kCharWidth, kLineHeight);
        renderer.Draw(dc, 800);
        return dc.DrawingCalls();
    }

    int Column(const std::string& label) const {
        const auto it = std::find(matrix.elements.begin(), matrix.elements.end(), label);
        return it == matrix.elements.end() ? -1 : static_cast<int>(it - matrix.elements.begin());
    }

    COLORREF ColourOf(int k) const { return workspace.collection.GetSet(k)->color; }

    CWorkspace workspace{1};
    CPermMatrix& matrix = workspace.matrix;
    CMatrixRenderer renderer{workspace};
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
    ASSERT_EQ(matrix.elements, (std::vector<std::string>{"a", "b", "c", "e", "f"}));
    const std::vector<Call> calls = Draw();
    EXPECT_EQ(matrix.labelBand, 42);
    EXPECT_EQ(matrix.gridTop, 82);
    EXPECT_EQ(matrix.setLabelWidth, 7 * kCharWidth);  // "[ 4] S0"

    // Column labels rise at 30 degrees from the middle of their column, on the band's foot.
    const std::optional<Call> merged = Text(calls, "a,...(2)");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->from, (CPoint{10, 42}));
    EXPECT_EQ(merged->font, (CFont{"Arial", 12, kFontBold, 300}));
    EXPECT_EQ(merged->align, (CTextAlign{HAlign::Left, VAlign::Bottom}));
    EXPECT_EQ(Text(calls, "f")->from, (CPoint{90, 42}));

    const CFont text{"Arial", 12, kFontBold, 0};
    struct Line {
        std::string text;
        CPoint at;
    };
    for (const Line& line :
         {Line{"Set Membership", {105, 44}}, Line{"Degree of Aggregation (log10)", {105, 64}},
          Line{"[ 4] S0", {105, 84}}, Line{"[ 3] S1", {105, 104}}, Line{"[ 2] S2", {105, 124}}}) {
        const std::optional<Call> c = Text(calls, line.text);
        ASSERT_TRUE(c) << line.text;
        EXPECT_EQ(c->from, line.at) << line.text;
        EXPECT_EQ(c->font, text) << line.text;
    }
    EXPECT_FALSE(Text(calls, "Cluster Concordance"));

    // Counts in the top right corner, placed by the width of the second line.
    const std::string elements = "{ 6 } of { 6 } elements";
    const int x = 800 - kCharWidth * static_cast<int>(elements.size()) - 10;
    EXPECT_EQ(Text(calls, "[ 3 ] of [ 3 ] sets")->from, (CPoint{x, 5}));
    EXPECT_EQ(Text(calls, elements)->from, (CPoint{x, 21}));
    EXPECT_EQ(Text(calls, elements)->color, kBlack);

    // Grid over the header rows and set rows, framed set rows.
    const std::vector<Call> lines = Of(calls, Kind::Line);
    const CPen grey = CPen::Solid(1, Rgb(200, 200, 200));
    std::vector<CPoint> vertical;
    std::vector<CPoint> horizontal;
    for (const Call& c : lines) {
        if (c.pen != grey)
            continue;
        if (c.from.x == c.to.x)
            vertical.push_back(c.from);
        if (c.from.y == c.to.y)
            horizontal.push_back(c.from);
        EXPECT_TRUE(c.from.x == c.to.x ? c.to.y == 42 + 5 * 20 : c.to.x == 100);
    }
    EXPECT_EQ(vertical,
              (std::vector<CPoint>{{0, 42}, {20, 42}, {40, 42}, {60, 42}, {80, 42}, {100, 42}}));
    EXPECT_EQ(horizontal,
              (std::vector<CPoint>{{0, 42}, {0, 62}, {0, 82}, {0, 102}, {0, 122}, {0, 142}}));
    const std::vector<Call> rects = Of(calls, Kind::Rectangle);
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [](const Call& c) {
        return c.rect == CRect{0, 82, 100, 142} && c.pen == CPen::Solid(1, kBlack) &&
               c.brush.style == BrushStyle::Hollow;
    }));
}

TEST_F(MatrixRendererTest, SmallCellsUseTheSmallLabelFont) {
    matrix.cellSize = 12;
    const std::vector<Call> calls = Draw();
    EXPECT_EQ(Text(calls, "b")->font, (CFont{"Arial", 8, kFontBold, 300}));
    EXPECT_EQ(Text(calls, "[ 4] S0")->font.pixelHeight, 12);
}

TEST_F(MatrixRendererTest, HiddenColumnsLeaveNoGapButTheirLabelsStillWidenTheBand) {
    matrix.FilterColumns(2, FilterMode::Hide);  // leaves b and c
    const std::vector<Call> calls = Draw();
    EXPECT_EQ(matrix.labelBand, 42);
    EXPECT_FALSE(Text(calls, "a,...(2)"));
    EXPECT_EQ(Text(calls, "b")->from, (CPoint{10, 42}));
    EXPECT_EQ(Text(calls, "c")->from, (CPoint{30, 42}));
    EXPECT_EQ(Text(calls, "Set Membership")->from.x, 2 * 20 + 5);
    // Only the shown columns count their elements.
    EXPECT_TRUE(Text(calls, "{ 2 } of { 6 } elements"));
}

TEST_F(MatrixRendererTest, HeaderGlyphsBarsAndCellShades) {
    matrix.SetLogScale(false);
    const std::vector<Call> calls = Draw();
    EXPECT_TRUE(Text(calls, "Degree of Aggregation"));

    // Column c is held by all three sets: three pie slices in the set colours, inset by 2.
    const std::vector<Call> pies = Of(calls, Kind::Pie);
    std::vector<COLORREF> columnC;
    for (const Call& p : pies) {
        if (p.rect.left >= 40 && p.rect.right <= 60) {
            EXPECT_EQ(p.rect.top, 44);
            columnC.push_back(p.brush.color);
        }
    }
    EXPECT_EQ(columnC, (std::vector<COLORREF>{ColourOf(0), ColourOf(1), ColourOf(2)}));

    // Linear bars: s * (extra + 1) / (maxExtra + 1), between 35 % and 65 % of the column.
    const std::vector<CRect> bars = FilledWith(calls, Rgb(0, 0, 255));
    EXPECT_EQ(bars.front(), (CRect{7, 62, 13, 82}));
    EXPECT_EQ(bars[1], (CRect{27, 72, 33, 82}));

    // The merged column is the darkest (50), single elements 170.
    EXPECT_EQ(FilledWith(calls, Rgb(50, 50, 50)), (std::vector<CRect>{{2, 84, 18, 100}}));
    EXPECT_EQ(FilledWith(calls, Rgb(170, 170, 170)).size(), 7u);
    EXPECT_EQ(FilledWith(calls, Rgb(170, 170, 170)).front(), (CRect{22, 84, 38, 100}));
}

TEST(MatrixRendererShades, MergedColumnsDarkenInProportionToTheirExtraElements) {
    // Columns of 1, 2 and 4 elements: maxExtra 3, so 170, trunc(170 - 40) and 50.
    CWorkspace workspace(1);
    LoadSets(workspace,
             {{"A", {"a", "b", "c", "d", "e", "f", "g"}}, {"B", {"b", "c"}}, {"C", {"d"}}});
    CPermMatrix& matrix = workspace.matrix;
    matrix.columnOrder = ColumnOrder::ByName;
    matrix.Rebuild();
    matrix.cellSize = 20;
    CMatrixRenderer renderer(workspace);
    CRecordingDrawContext dc;
    renderer.Draw(dc, 800);
    std::vector<int> shades;
    for (const Call& c : dc.CallsOf(Kind::Rectangle)) {
        // Past the aggregation bars, whose foot is gridTop.
        if (c.rect.top >= matrix.gridTop && !c.rect.IsEmpty() && c.brush.style == BrushStyle::Solid)
            shades.push_back(RedOf(c.brush.color));
    }
    EXPECT_EQ(shades, (std::vector<int>{50, 130, 130, 170, 170}));

    // One element per column: all cells 170.
    CWorkspace single(1);
    LoadSets(single, {{"A", {"a", "b"}}, {"B", {"b"}}});
    single.matrix.Rebuild();
    dc.Clear();
    CMatrixRenderer(single).Draw(dc, 800);
    ASSERT_FALSE(dc.CallsOf(Kind::Rectangle).empty());
    for (const Call& c : dc.CallsOf(Kind::Rectangle)) {
        if (c.rect.top >= single.matrix.gridTop && !c.rect.IsEmpty() &&
            c.brush.style == BrushStyle::Solid) {
            EXPECT_EQ(c.brush.color, Rgb(170, 170, 170));
        }
    }
}

TEST_F(MatrixRendererTest, ColumnHover) {
    Draw();
    matrix.setLabelWidth = 999;
    matrix.SetHover(-1, Column("e"));  // only S1
    const std::vector<Call> calls = Draw();

    EXPECT_EQ(matrix.setLabelWidth, 999);
    EXPECT_EQ(Text(calls, "[ 3] S1")->color, ColourOf(1));
    EXPECT_EQ(Text(calls, "[ 4] S0")->color, LightenColor(ColourOf(0), 0.8));
    EXPECT_EQ(Text(calls, "[ 2] S2")->color, LightenColor(ColourOf(2), 0.8));

    // The hovered label is written a second time, in red, after all others.
    const std::vector<Call> texts = Of(calls, Kind::TextOut);
    const auto e =
        std::find_if(texts.rbegin(), texts.rend(), [](const Call& c) { return c.text == "e"; });
    EXPECT_EQ(e->color, kRed);
    EXPECT_EQ(e->from, (CPoint{70, 42}));
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(), [](const Call& c) { return c.text == "e"; }), 2);

    const std::vector<Call> rects = Of(calls, Kind::Rectangle);
    const auto band = std::find_if(rects.begin(), rects.end(), [](const Call& c) {
        return c.pen == CPen::Solid(2, Rgb(100, 100, 100));
    });
    ASSERT_NE(band, rects.end());
    EXPECT_EQ(band->rect, (CRect{60, 82, 80, 142}));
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
    EXPECT_EQ(band->rect, (CRect{0, 122, 100, 142}));
    EXPECT_EQ(band->brush, CBrush::Solid(LightenColor(ColourOf(2), 0.8)));

    // Under "[ 00 ] S2" (9 characters) at the foot of its text line: 82 + 2 * 20 + 2 + 16.
    const std::vector<Call> lines = Underlines(calls);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (CPoint{105, 140}));
    EXPECT_EQ(lines[0].to, (CPoint{105 + 9 * kCharWidth, 140}));
    EXPECT_EQ(lines[0].pen.color, kRed);
    EXPECT_TRUE(Outlines(calls, kRed).empty());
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
    matrix.membership[static_cast<std::size_t>(f)] = matrix.membership[static_cast<std::size_t>(c)];
    matrix.SetHover(1, c);
    const std::vector<Call> calls = Draw();

    const std::vector<Call> lines = Underlines(calls);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].from, (CPoint{105, 120}));
    EXPECT_EQ(lines[0].pen.color, kRed);
    EXPECT_EQ(lines[1].from, (CPoint{105, 100}));
    EXPECT_EQ(lines[2].from, (CPoint{105, 140}));
    EXPECT_EQ(lines[1].pen.color, Rgb(255, 165, 165));
    EXPECT_EQ(lines[2].pen.color, Rgb(255, 165, 165));

    std::vector<CRect> red;
    for (const Call& o : Outlines(calls, kRed))
        red.push_back(o.rect);
    EXPECT_EQ(red, (std::vector<CRect>{{41, 83, 59, 101}, {41, 103, 59, 121}, {41, 123, 59, 141}}));
    std::vector<CRect> black;
    for (const Call& o : Outlines(calls, kBlack))
        black.push_back(o.rect);
    EXPECT_EQ(black,
              (std::vector<CRect>{{81, 83, 99, 101}, {81, 103, 99, 121}, {81, 123, 99, 141}}));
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
    EXPECT_EQ(FilledWith(calls, Rgb(214, 214, 214)), (std::vector<CRect>{{2, 84, 18, 100}}));
    // The glyph of the greyed column e in S1's pale colour; c's in full colours.
    for (const Call& p : Of(calls, Kind::Pie)) {
        const bool inE = p.rect.left >= 60 && p.rect.right <= 80;
        if (inE) {
            EXPECT_EQ(p.brush.color, LightenColor(ColourOf(1), 0.8));
        }
        if (p.rect.left >= 40 && p.rect.right <= 60) {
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
                  {21, 83, 39, 101}, {21, 103, 39, 121}, {41, 83, 59, 101}, {41, 103, 59, 121}}));

    // A cell hover takes precedence.
    matrix.SetHover(1, Column("e"));
    for (const Call& o : Outlines(Draw(), kRed))
        EXPECT_EQ(o.rect.left, 61);
}

TEST_F(MatrixRendererTest, NothingVisibleDrawsNothingAndKeepsTheMeasurements) {
    Draw();
    for (int k = 0; k < 3; ++k)
        workspace.collection.HideSet(k);
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(matrix.labelBand, 42);
    EXPECT_EQ(matrix.setLabelWidth, 7 * kCharWidth);
}

TEST_F(MatrixRendererTest, ClippedDrawKeepsEveryShapeThatReachesTheClip) {
    matrix.SetHover(0, Column("c"));
    const std::vector<Call> full = Draw();
    const CRect clip{45, 90, 75, 130};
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
    workspace.clusterComparisonMode = 1;
    workspace.collection.HideSet(6);
    CPermMatrix& matrix = workspace.matrix;
    matrix.Rebuild();
    matrix.cellSize = 20;
    matrix.SetLogScale(false);
    CMatrixRenderer renderer(workspace);
    CRecordingDrawContext dc({0, 0, 10000, 10000}, kCharWidth, kLineHeight);
    renderer.Draw(dc, 800);
    const std::vector<Call> calls = dc.DrawingCalls();

    const int top = matrix.labelBand;
    EXPECT_EQ(matrix.gridTop, top + 3 * 20);
    const std::optional<Call> title = Text(calls, "Cluster Concordance");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->from.y, top + 2 * 20 + 2);

    auto concordanceCell = [&](const std::string& label) -> std::optional<Call> {
        const auto it = std::find(matrix.elements.begin(), matrix.elements.end(), label);
        const int v = matrix.ScreenColumn(static_cast<int>(it - matrix.elements.begin()));
        const CRect cell{v * 20, top + 40, v * 20 + 20, top + 60};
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
            EXPECT_EQ(c.to.x, matrix.visibleColumns * 20);
            groupLines.push_back(c.from.y);
        }
    }
    EXPECT_EQ(groupLines, (std::vector<int>{top + 5 * 20, top + 7 * 20, top + 10 * 20}));
}
