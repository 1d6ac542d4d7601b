#include "render/matrix/MatrixLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/matrix/MatrixFixture.h"
#include "render/matrix/MatrixHover.h"

namespace {

class MatrixLayoutTest : public CThreeSetsMatrixTest {
protected:
    CMatrixLayout layout{matrix};
    CMatrixHoverTracker hover{matrix};
};

}  // namespace

// Uncheck All and Check All with the pointer off the matrix: no column may stay hovered.
TEST_F(MatrixLayoutTest, RegroupingForgetsTheHoverButKeepsAFocusedSet) {
    layout.SetCellSize(30);
    layout.SetGridTop(100);
    ASSERT_EQ(layout.HitAt(95, 50).value_or(CMatrixHit{}).code, HitCode::ColumnHeader);
    hover.MoveTo(layout.HoverAt(95, 50));
    ASSERT_TRUE(hover.IsColumn());
    workspace.collection.HideAllSets();
    workspace.collection.ShowAllSets();
    EXPECT_FALSE(hover.IsColumn());
    EXPECT_EQ(hover.Get().column, -1);

    matrix.SetFocusSet(1);
    workspace.collection.HideSet(0);
    EXPECT_EQ(matrix.GetFocusSet(), 1);
    EXPECT_EQ(hover.Get().column, matrix.GetColumnCount());
    matrix.Rebuild();
    EXPECT_EQ(matrix.GetFocusSet(), -1);
}

// Five columns over three set rows and the glyph row (a concordance row more when
// comparing clusterings) under the sizes' band; the set-size bars take room from the
// columns.
TEST_F(MatrixLayoutTest, CellSizeBeforeAndAfterMeasuring) {
    struct Case {
        int setLabelWidth, labelBand, clusterMode, barBand;
        bool setBars;
        int width, height, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 120, false, 700, 380, 45},     // w = (700 - 200) / 5, h = (300 - 120) / 4
        {100, 80, 0, 120, false, 700, 280, 20},  // w = 585 / 5, h = (200 - 120) / 4
        {100, 80, 0, 60, false, 700, 280, 35},   // the smallest band: h = (200 - 60) / 4
        {100, 80, 0, 300, false, 700, 400, 20},  // the band is at most 240: h = 80 / 4
        {100, 80, 1, 120, false, 700, 400, 40},  // the concordance row: h = 200 / 5
        {100, 80, 0, 120, false, 400, 400, 50},  // w = (300 - 15) / 5 = 57, h = 200 / 4
        // The set-size bars, the texts' gap and margin: w = (300 - 112 - 15) / 5.
        {100, 80, 0, 120, true, 400, 400, 34},
        {0, 0, 0, 120, false, 240, 380, 10},  // w = 8 is at most 10
        {0, 0, 0, 120, false, 150, 380, 10},  // w negative
    };
    for (const Case& c : cases) {
        layout.SetLook({.barBand = c.barBand, .setSizeBars = c.setBars});
        layout.SetSetLabelWidth(c.setLabelWidth);
        layout.SetLabelBand(c.labelBand);
        workspace.clusterComparisonMode =
            c.clusterMode != 0 ? ComparisonMode::kClusterings : ComparisonMode::kNone;
        EXPECT_EQ(layout.ComputeCellSize(c.width, c.height), 2);
        EXPECT_EQ(layout.CellSize(), c.expected) << c.setLabelWidth << " " << c.height;
        EXPECT_EQ(layout.HeaderHeight(), layout.CellSize() + std::min(c.barBand, 240) +
                                             (c.clusterMode != 0 ? layout.CellSize() : 0));
    }
}

// Hiding C leaves two rows and three shown columns (a and b merge, e is hidden), so the
// cells grow: h = (300 - 120) / 4, then (300 - 120) / 3.
TEST_F(MatrixLayoutTest, CellSizeCountsOnlyVisibleSetsAndShownColumns) {
    layout.SetSetLabelWidth(100);
    layout.SetLabelBand(80);
    layout.ComputeCellSize(700, 380);
    EXPECT_EQ(layout.CellSize(), 45);
    workspace.collection.HideSet(2);
    ASSERT_EQ(matrix.GetVisibleColumnCount(), 3);
    layout.ComputeCellSize(700, 380);
    EXPECT_EQ(layout.CellSize(), 60);
}

TEST(MatrixLayoutEmpty, CellSizeIsTenWithoutColumnsOrSets) {
    CWorkspace workspace(1);
    workspace.matrix.Rebuild();
    CMatrixLayout layout(workspace.matrix);
    EXPECT_EQ(layout.ComputeCellSize(1000, 1000), 2);
    EXPECT_EQ(layout.CellSize(), 10);
    EXPECT_EQ(layout.HitAt(5, 5), std::nullopt);
    EXPECT_EQ(layout.HoverAt(5, 5), std::nullopt);
}

// What lies at a point, and where the hover goes when the pointer is there. Finding what
// lies at a point leaves the hover where it was.
TEST_F(MatrixLayoutTest, HitTestCodes) {
    layout.SetCellSize(30);
    layout.SetGridTop(100);
    struct Case {
        int x, y;
        HitCode code;
        int set, column, hoverSet, hoverColumn;
    };
    const Case cases[] = {
        {5, 50, HitCode::ColumnHeader, -1, 0, -1, 0},    // above the rows
        {35, 100, HitCode::ColumnHeader, -1, 1, -1, 1},  // y equal to gridTop is no row
        {5, 101, HitCode::Cell, 0, 0, 0, 0},             // a lies in A
        {5, 131, HitCode::Nothing, -1, -1, 1, 0},        // a does not lie in B
        {155, 101, HitCode::SetLabel, 0, -1, 0, 5},      // right of the columns
        {155, 50, HitCode::Nothing, -1, -1, -1, 5},
        {5, 191, HitCode::Nothing, -1, -1, 128, 0},  // below the last row
        {155, 191, HitCode::Nothing, -1, -1, 128, 5},
    };
    for (const Case& c : cases) {
        hover.Set({77, 77});
        const CMatrixHit hit = layout.HitAt(c.x, c.y).value_or(CMatrixHit{});
        EXPECT_EQ(hit.code, c.code) << c.x << "," << c.y;
        EXPECT_EQ(hit.set, c.set) << c.x << "," << c.y;
        EXPECT_EQ(hit.column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(hover.Get().set, 77);
        EXPECT_EQ(hover.Get().column, 77);
        hover.MoveTo(layout.HoverAt(c.x, c.y));
        EXPECT_EQ(hover.Get().set, c.hoverSet) << c.x << "," << c.y;
        EXPECT_EQ(hover.Get().column, c.hoverColumn) << c.x << "," << c.y;
        EXPECT_EQ(hover.IsColumn(), c.hoverSet == -1 && c.hoverColumn < 5);
    }
}

TEST_F(MatrixLayoutTest, HitTestSkipsHiddenSetsAndColumns) {
    layout.SetCellSize(30);
    layout.SetGridTop(100);
    workspace.collection.HideSet(1);            // rows A, C; columns a, b (+c), d (hidden), e
    matrix.FilterColumns(2, FilterMode::Hide);  // shown: a only
    // Row 1 is C, and a lies in C.
    EXPECT_EQ(layout.HitAt(5, 131), (CMatrixHit{HitCode::Cell, 2, 0}));
    EXPECT_EQ(layout.HitAt(35, 131), (CMatrixHit{HitCode::SetLabel, 2, -1}));
    EXPECT_EQ(matrix.RowOfSet(2), 1);
    EXPECT_EQ(matrix.RowOfSet(1), 0);
    EXPECT_EQ(matrix.ScreenColumn(0), 0);
    EXPECT_EQ(matrix.ScreenColumn(3), 0);
    EXPECT_EQ(matrix.ScreenColumn(-1), -1);

    workspace.collection.HideAllSets();
    hover.Set({5, hover.Get().column});
    EXPECT_EQ(layout.HitAt(5, 131), std::nullopt);
    hover.MoveTo(layout.HoverAt(5, 131));
    EXPECT_EQ(hover.Get().set, 5);
    EXPECT_FALSE(hover.IsColumn());
}

TEST_F(MatrixLayoutTest, FocusAndDiagramSets) {
    matrix.SetFocusSet(2);
    EXPECT_EQ(matrix.GetFocusSet(), 2);
    EXPECT_EQ(hover.Get().column, 5);
    matrix.SetDiagramSets(0, 1, -1);
    EXPECT_EQ(matrix.GetDiagramSets(), (std::array<int, 3>{0, 1, -1}));
    EXPECT_EQ(hover.Get().column, -1);
    EXPECT_EQ(matrix.GetFocusSet(), 2);
    matrix.SetDiagramSets(1, -1, -1);
    EXPECT_EQ(matrix.GetFocusSet(), 1);
    EXPECT_EQ(hover.Get().column, 5);
    matrix.Rebuild();
    EXPECT_EQ(matrix.GetDiagramSets(), (std::array<int, 3>{-1, -1, -1}));
}

TEST_F(MatrixLayoutTest, MoveColumnToEndLastsUntilTheNextRegrouping) {
    hover.Set({0, 1});
    EXPECT_EQ(matrix.MoveColumnToEnd(hover.ColumnOfHeader()), 0);
    hover.Set({-1, hover.Get().column});
    matrix.FilterColumns(2, FilterMode::Hide);  // leaves a and c shown
    EXPECT_EQ(matrix.MoveColumnToEnd(hover.ColumnOfHeader()), 1);
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "c", "d", "e", "b"}));
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a", "c"}));  // the flags moved along
    EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::ByName);
    hover.Set({hover.Get().set, 4});
    EXPECT_EQ(matrix.MoveColumnToEnd(hover.ColumnOfHeader()), 1);
    EXPECT_EQ(Labels(matrix).back(), "b");
    hover.Set({hover.Get().set, 5});
    EXPECT_EQ(matrix.MoveColumnToEnd(hover.ColumnOfHeader()), 0);

    workspace.collection.ShowSet(0);
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}
