// The attribute band and the query shares of the bars, as recorded drawing calls.
#include "render/matrix/AttributeBand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "core/attributes/QueryMarks.h"
#include "core/matrix/MatrixFixture.h"
#include "render/matrix/MatrixFigure.h"
#include "render/matrix/MatrixRenderer.h"
#include "render/matrix/MatrixTipText.h"
#include "support/RecordingDrawContext.h"
#include "support/TempDir.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

CColumnAttributeStats StatsOf(std::vector<double> sorted, bool tested = false, double q = 1) {
    CColumnAttributeStats stats;
    stats.sortedValues = sorted;
    stats.box = BoxStatisticsOfSorted(sorted);
    stats.tested = tested;
    stats.q = q;
    return stats;
}

std::vector<Call> Recorded(const CAttributeBand& band, int cellSize) {
    CRecordingDrawContext dc;
    band.Draw(dc, cellSize);
    return dc.DrawingCalls();
}

std::vector<Call> OfKind(const std::vector<Call>& calls, Kind kind) {
    std::vector<Call> result;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                 [kind](const Call& c) { return c.kind == kind; });
    return result;
}

// Column 0: 21 values 0..20 (box only); column 1: 1 2 3 10 (10 beyond the whisker: dots);
// column 2: nothing; column 3: 4 4 4 marked significant.
TEST(AttributeBand, DrawsABoxPerColumnOnAnAxisSpanningWhiskersAndDots) {
    std::vector<double> many(21);
    for (int i = 0; i <= 20; ++i) {
        many[static_cast<std::size_t>(i)] = i;
    }
    CAttributeColumn lfc;
    lfc.name = "lfc";
    const CAttributeBand band(
        lfc, {StatsOf(many), StatsOf({1, 2, 3, 10}), StatsOf({}), StatsOf({4, 4, 4}, true, 0.01)});
    EXPECT_EQ(band.AxisLow(), 0);
    EXPECT_EQ(band.AxisHigh(), 20);
    const int s = 20;
    const std::vector<Call> calls = Recorded(band, s);

    std::vector<CRect> boxes;
    for (const Call& c : OfKind(calls, Kind::Rectangle)) {
        boxes.push_back(c.rect);
    }
    // Boxes from q3 down to q1 (one pixel more), inset by a fifth of the cell.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], (CRect{4, band.ValueY(15), 16, band.ValueY(5) + 1}));
    EXPECT_EQ(boxes[1], (CRect{24, band.ValueY(4.75), 36, band.ValueY(1.75) + 1}));
    EXPECT_EQ(boxes[2].left, 64);
    EXPECT_EQ(band.ValueY(20), 18);
    EXPECT_EQ(band.ValueY(0), 18 + CAttributeBand::kPlotHeight);

    // Dots for the small columns only: 4 + 3.
    EXPECT_EQ(OfKind(calls, Kind::FillEllipse).size(), 7u);
    // The whisker of column 1 ends at 3, 10 lies beyond it (q3 + 1.5 IQR = 9.25).
    const int centre1 = 30;
    bool whiskerToThree = false;
    for (const Call& c : OfKind(calls, Kind::Line)) {
        whiskerToThree |= c.from.x == centre1 && c.to.x == centre1 && c.to.y == band.ValueY(3);
    }
    EXPECT_TRUE(whiskerToThree);
    int stars = 0;
    for (const Call& c : OfKind(calls, Kind::TextOut)) {
        if (c.text == "*") {
            ++stars;
            EXPECT_EQ(c.from.x, 3 * s + s / 2);
        }
    }
    EXPECT_EQ(stars, 1);
    EXPECT_EQ(band.TipLines(1),
              (std::vector<std::string>{"lfc: 4 with values", "mean 4, median 2.5",
                                        "quartiles 1.75 to 4.75"}));
}

TEST(AttributeBand, TicksFallOnRoundStepsInsideTheAxis) {
    struct TickCase {
        std::vector<double> values;
        std::vector<double> ticks;
    };
    const std::vector<TickCase> cases = {
        {{0, 1}, {0, 0.2, 0.4, 0.6, 0.8, 1}},
        {{-2.3, 3.4}, {-2, 0, 2}},
        {{120, 980}, {200, 400, 600, 800}},
        {{5, 5}, {4, 4.5, 5, 5.5, 6}},  // no spread: one either side
    };
    CAttributeColumn attribute;
    for (const TickCase& c : cases) {
        const CAttributeBand band(attribute, {StatsOf(c.values)});
        const std::vector<double> ticks = band.Ticks();
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.values[0];
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
        }
    }
}

TEST(AttributeBand, StacksCategorySharesAndListsThemInTheLegend) {
    CAttributeColumn kind;
    kind.kind = CAttributeColumn::Kind::Categorical;
    kind.name = "kind";
    kind.categories = {"up", "down", "flat"};
    CColumnAttributeStats column;
    column.categoryCounts = {1, 0, 3};
    column.box.count = 4;
    const CAttributeBand band(kind, {column});
    const std::vector<Call> calls = Recorded(band, 30);
    std::vector<std::pair<CRect, COLORREF>> fills;
    for (const Call& c : OfKind(calls, Kind::FillRect)) {
        fills.emplace_back(c.rect, c.brush.color);
    }
    const int bottom = 18 + CAttributeBand::kPlotHeight;
    // A quarter up, none down, the rest flat; then the legend's three swatches.
    ASSERT_EQ(fills.size(), 5u);
    EXPECT_EQ(fills[0],
              std::make_pair(CRect{5, bottom - 30, 25, bottom}, CAttributeBand::CategoryColour(0)));
    EXPECT_EQ(fills[1],
              std::make_pair(CRect{5, 18, 25, bottom - 30}, CAttributeBand::CategoryColour(2)));
    std::vector<std::string> texts;
    for (const Call& c : OfKind(calls, Kind::TextOut)) {
        texts.push_back(c.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"kind", "up", "down", "flat"}));
}

// S0 = {a b c d}, S1 = {b c e}, S2 = {c f}: column "a" holds a and d, "b" only b.
class QuerySharesTest : public ::testing::Test {
protected:
    QuerySharesTest() {
        LoadSets(workspace,
                 {{"S0", {"a", "b", "c", "d"}}, {"S1", {"b", "c", "e"}}, {"S2", {"c", "f"}}});
        workspace.matrix.SetColumnOrder(ColumnOrder::ByName);
        workspace.matrix.Rebuild();
        layout.SetCellSize(32);
        // On the linear scale a column of one element still has a bar to share.
        workspace.matrix.SetLogScale(false);
        const std::string table = dir.Write("v.tsv", "gene\tv\na\t2\nb\t5\nc\t0\nd\t0\nf\t3\n");
        EXPECT_TRUE(std::holds_alternative<CAttributeLoadReport>(
            workspace.attributes.Load({table, "", false}, workspace.matrix.UniverseNames())));
    }
    // The blue bars and the fills of each query colour, in drawing order.
    std::vector<Call> Draw() {
        CRecordingDrawContext dc;
        CMatrixRenderer(workspace, layout).Draw(dc, {0, 0, 800, 10000});
        return dc.DrawingCalls();
    }
    CTempDir dir;
    CWorkspace workspace{1};
    CMatrixLayout layout{workspace.matrix};
};

TEST_F(QuerySharesTest, FillTheirShareOfEachBarFromItsFootInQueryOrder) {
    ASSERT_FALSE(AddQueryMark(workspace.queryMarks, workspace.attributes, "v > 1"));
    ASSERT_FALSE(AddQueryMark(workspace.queryMarks, workspace.attributes, "v == 0"));
    const std::vector<Call> calls = Draw();
    std::vector<CRect> bars;
    for (const Call& c : OfKind(calls, Kind::Rectangle)) {
        if (c.brush == CBrush::Solid(Rgb(0, 0, 255))) {
            bars.push_back(c.rect);
        }
    }
    auto fillsOf = [&](COLORREF colour) {
        std::vector<CRect> rects;
        for (const Call& c : OfKind(calls, Kind::FillRect)) {
            if (c.brush.color == colour) {
                rects.push_back(c.rect);
            }
        }
        return rects;
    };
    const std::vector<CRect> first = fillsOf(QueryMarkColour(0));
    const std::vector<CRect> second = fillsOf(QueryMarkColour(1));
    ASSERT_GE(bars.size(), 2u);
    // Column "a": a matches the first query, d the second: half each, stacked.
    const CRect a = bars[0];
    const int half = a.bottom - static_cast<int>(std::lround(a.Height() / 2.0));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(first[0], (CRect{a.left, half, a.right, a.bottom}));
    EXPECT_EQ(second[0], (CRect{a.left, a.top, a.right, half}));
    // Column "b" is all first query: its whole bar.
    EXPECT_EQ(first[1], bars[1]);
    // c (0) matches the second in column "c"; e has no value and matches neither.
    EXPECT_EQ(first.size(), 3u);   // a, b, f
    EXPECT_EQ(second.size(), 2u);  // a, c
}

// One renderer keeps its counts between repaints, yet follows every change they depend on:
// a set hidden and another query in a mark's place.
TEST_F(QuerySharesTest, ARendererFollowsChangedMarksAndSetsFromDrawToDraw) {
    CMatrixRenderer renderer(workspace, layout);
    auto fills = [&] {
        CRecordingDrawContext dc;
        renderer.Draw(dc, {0, 0, 800, 10000});
        int count = 0;
        for (const Call& c : OfKind(dc.DrawingCalls(), Kind::FillRect)) {
            count += c.brush.color == QueryMarkColour(0) ? 1 : 0;
        }
        return count;
    };
    ASSERT_FALSE(AddQueryMark(workspace.queryMarks, workspace.attributes, "v > 1"));
    EXPECT_EQ(fills(), 3);  // columns a, b and f
    // With S2 hidden, f's column goes and c joins b's column.
    workspace.collection.HideSet(2);
    workspace.matrix.Rebuild();
    EXPECT_EQ(fills(), 2);
    workspace.queryMarks.clear();
    ASSERT_FALSE(AddQueryMark(workspace.queryMarks, workspace.attributes, "v == 2"));
    EXPECT_EQ(fills(), 1);  // a alone
    workspace.queryMarks.clear();
    EXPECT_EQ(fills(), 0);
}

// In inclusive mode a bar counts the elements of every column whose sets hold the column's,
// and the shares drawn in it and the tip's "k of n" count the same elements: column e ({S1})
// holds e alone but counts e, b and c, of which b matches the first query and c the second.
TEST_F(QuerySharesTest, InclusiveCountsTakeTheirSharesOverTheInclusiveElements) {
    ASSERT_FALSE(AddQueryMark(workspace.queryMarks, workspace.attributes, "v > 1"));
    ASSERT_FALSE(AddQueryMark(workspace.queryMarks, workspace.attributes, "v == 0"));
    struct Case {
        CountMode mode;
        const char* column;
        int bar;                // screen position, name order: a b c e f
        int firstOf, secondOf;  // the shares as thirds or halves of the bar, from its foot
        int parts;
        std::vector<std::string> tip;
    };
    const Case cases[] = {
        {CountMode::Exclusive, "e", 3, 0, 0, 1, {"v > 1: 0 of 1", "v == 0: 0 of 1"}},
        {CountMode::Inclusive, "e", 3, 1, 1, 3, {"v > 1: 1 of 3", "v == 0: 1 of 3"}},
        {CountMode::Exclusive, "b", 1, 1, 0, 1, {"v > 1: 1 of 1", "v == 0: 0 of 1"}},
        {CountMode::Inclusive, "b", 1, 1, 1, 2, {"v > 1: 1 of 2", "v == 0: 1 of 2"}},
        {CountMode::Inclusive, "a", 0, 2, 2, 4, {"v > 1: 2 of 4", "v == 0: 2 of 4"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.column) +
                     (test.mode == CountMode::Inclusive ? " in" : " ex"));
        workspace.matrix.SetCountMode(test.mode);
        const std::vector<Call> calls = Draw();
        std::vector<CRect> bars;
        for (const Call& c : OfKind(calls, Kind::Rectangle)) {
            if (c.brush == CBrush::Solid(Rgb(0, 0, 255))) {
                bars.push_back(c.rect);
            }
        }
        ASSERT_EQ(bars.size(), 5u);
        const CRect bar = bars[static_cast<std::size_t>(test.bar)];
        const auto edge = [&](int parts) {
            return bar.bottom - static_cast<int>(std::lround(static_cast<double>(parts) *
                                                             bar.Height() / test.parts));
        };
        // The fills of each query within this bar's columns.
        auto fillIn = [&](COLORREF colour) {
            for (const Call& c : OfKind(calls, Kind::FillRect)) {
                if (c.brush.color == colour && c.rect.left == bar.left) {
                    return c.rect;
                }
            }
            return CRect{};
        };
        const int firstTop = edge(test.firstOf);
        const int secondTop = edge(test.firstOf + test.secondOf);
        const CRect firstFill =
            test.firstOf > 0 ? CRect{bar.left, firstTop, bar.right, bar.bottom} : CRect{};
        const CRect secondFill =
            test.secondOf > 0 ? CRect{bar.left, secondTop, bar.right, firstTop} : CRect{};
        EXPECT_EQ(fillIn(QueryMarkColour(0)), firstFill);
        EXPECT_EQ(fillIn(QueryMarkColour(1)), secondFill);

        int column = -1;
        for (int c = 0; c < workspace.matrix.GetColumnCount(); ++c) {
            column = workspace.matrix.Elements()[static_cast<std::size_t>(c)] == test.column
                         ? c
                         : column;
        }
        ASSERT_GE(column, 0);
        CMatrixRenderer renderer(workspace, layout);
        const std::vector<std::string> lines =
            MatrixTipLines(workspace, {HitCode::ColumnHeader, -1, column}, renderer);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), test.tip);
    }
}

// The band is a header row under the size bars, in the window's drawing as in the figure:
// the boxes sit between the bars' foot and the first set row, which moves down by the
// band, one per shown column in its cell; the name stands right of the columns.
TEST_F(QuerySharesTest, TheBandRunsUnderTheSizeBarsInTheWindowAndTheFigure) {
    const int plainTop = [&] {
        Draw();
        return layout.GridTop();
    }();
    workspace.bandAttribute = "v";
    const std::vector<Call> calls = Draw();
    ASSERT_EQ(layout.AttributeBandHeight(), CAttributeBand::kHeight);
    EXPECT_EQ(layout.GridTop(), plainTop + CAttributeBand::kHeight);
    const int s = layout.CellSize();
    const int barsFoot = layout.LabelBand() + s + layout.BarBandHeight();
    std::vector<CRect> boxes;
    for (const Call& c : OfKind(calls, Kind::Rectangle)) {
        if (c.brush == CBrush::Solid(Rgb(190, 205, 235))) {
            boxes.push_back(c.rect);
        }
    }
    // Columns a (2, 0), b (5), c (0), e (none), f (3), in name order: four boxes.
    ASSERT_EQ(boxes.size(), 4u);
    for (const CRect& box : boxes) {
        EXPECT_GE(box.top, barsFoot);
        EXPECT_LE(box.bottom, layout.GridTop());
        EXPECT_EQ(box.left % s, s / 5);
    }
    const int shown = workspace.matrix.GetVisibleColumnCount();
    bool named = false;
    for (const Call& c : OfKind(calls, Kind::TextOut)) {
        named |= c.text == "v" && c.from.x > shown * s && c.from.y > barsFoot &&
                 c.from.y < layout.GridTop();
    }
    EXPECT_TRUE(named);

    // The figure draws the same band at the same place, moved by its margin.
    CRecordingDrawContext dc;
    CMatrixFigure figure(workspace, s, false);
    figure.Measure(dc);
    dc.Clear();
    figure.Draw(dc);
    std::vector<CRect> figureBoxes;
    for (const Call& c : dc.CallsOf(Kind::Rectangle)) {
        if (c.brush == CBrush::Solid(Rgb(190, 205, 235))) {
            const int m = CMatrixFigure::kMargin;
            figureBoxes.push_back(
                {c.rect.left - m, c.rect.top - m, c.rect.right - m, c.rect.bottom - m});
        }
    }
    EXPECT_EQ(figureBoxes, boxes);

    workspace.bandAttribute.clear();
    Draw();
    EXPECT_EQ(layout.GridTop(), plainTop);
}

}  // namespace
