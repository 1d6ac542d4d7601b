#include "core/matrix/PermMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

#include "core/matrix/MatrixFixture.h"

namespace {

// A = {b, a, c}, B = {c, d}, C = {a, e}: a in A and C, b in A, c in A and B, d in B, e in C.
class PermMatrixTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadSets(workspace, {{"A", {"b", "a", "c"}}, {"B", {"c", "d"}}, {"C", {"a", "e"}}});
        matrix.columnOrder = ColumnOrder::ByName;
        matrix.Rebuild();
    }

    std::vector<std::string> ShownLabels() const {
        std::vector<std::string> shown;
        for (int c = 0; c < matrix.GetColumnCount(); ++c) {
            if (matrix.IsColumnShown(c))
                shown.push_back(matrix.elements[static_cast<std::size_t>(c)]);
        }
        return shown;
    }

    void ExpectConsistent() const {
        const std::size_t n = matrix.elements.size();
        EXPECT_EQ(matrix.membership.size(), n);
        EXPECT_EQ(matrix.membershipCount.size(), n);
        EXPECT_EQ(matrix.columnGroups.size(), n);
        EXPECT_EQ(static_cast<std::size_t>(matrix.visibleColumns), ShownLabels().size());
        std::size_t listed = n;
        for (const CColumnGroup& group : matrix.columnGroups)
            listed += static_cast<std::size_t>(group.extra);
        EXPECT_EQ(listed, matrix.universeNames.size());
    }

    CWorkspace workspace{1};
    CPermMatrix& matrix = workspace.matrix;
};

MembershipBits Bits(std::initializer_list<int> sets) {
    MembershipBits bits;
    for (int k : sets)
        bits.Set(static_cast<std::size_t>(k));
    return bits;
}

}  // namespace

TEST_F(PermMatrixTest, UniverseTakesEachElementFromTheFirstSetHoldingIt) {
    matrix.Reset();
    for (int k = 0; k < 3; ++k)
        matrix.AddSet(*workspace.collection.GetSet(k));
    EXPECT_EQ(matrix.setCount, 3);
    EXPECT_EQ(matrix.universeNames, (std::vector<std::string>{"b", "a", "c", "d", "e"}));
    EXPECT_EQ(matrix.universeBits[1], Bits({0, 2}));
    EXPECT_EQ(matrix.universeCounts[2], 2);
    EXPECT_EQ(matrix.setColours, (std::vector<COLORREF>{workspace.collection.palette[0],
                                                        workspace.collection.palette[1],
                                                        workspace.collection.palette[2]}));
}

TEST_F(PermMatrixTest, AllSetsVisibleGiveOneColumnPerPatternInNameOrder) {
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(matrix.visibleColumns, 5);
    EXPECT_EQ(matrix.maxExtra, 0);
    EXPECT_EQ(matrix.GetMaxMembership(), 2);
    ExpectConsistent();
}

TEST_F(PermMatrixTest, HidingASetMergesColumnsAndHidesColumnsOutsideVisibleSets) {
    workspace.collection.HideSet(2);
    // a is {A, C}, b is {A}: equal on the visible sets, so b joins a's column, which
    // keeps a's full bits and count. e lies only in C and is hidden.
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "c", "d", "e"}));
    EXPECT_EQ(matrix.columnGroups[0], (CColumnGroup{1, 0}));
    EXPECT_EQ(matrix.universeNames[static_cast<std::size_t>(matrix.groupMembers[0])], "b");
    EXPECT_EQ(matrix.membership[0], Bits({0, 2}));
    EXPECT_EQ(matrix.membershipCount[0], 2);
    EXPECT_EQ(matrix.maxExtra, 1);
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a", "c", "d"}));
    ExpectConsistent();

    workspace.collection.ShowAllSets();
    EXPECT_EQ(matrix.visibleColumns, 5);
    workspace.collection.HideAllSets();
    EXPECT_EQ(matrix.GetColumnCount(), 1);
    EXPECT_EQ(matrix.visibleColumns, 0);
    ExpectConsistent();
}

TEST_F(PermMatrixTest, FilterOutHidesColumnsGrayOutKeepsThem) {
    workspace.collection.ApplyFilter(2, -1, FilterMode::Hide);
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(matrix.GetFilterThreshold(), 2);
    EXPECT_EQ(matrix.GetFilterMode(), FilterMode::Hide);
    workspace.collection.ApplyFilter(2, -1, FilterMode::Grey);
    EXPECT_EQ(matrix.visibleColumns, 5);
    EXPECT_EQ(matrix.GetFilterMode(), FilterMode::Grey);
    ExpectConsistent();
}

// e lies only in the hidden C: its column belongs to no row on show in either mode.
TEST_F(PermMatrixTest, ColumnsOutsideVisibleSetsStayHiddenWhenTheFilterChanges) {
    workspace.collection.HideSet(2);
    for (const FilterMode mode : {FilterMode::Grey, FilterMode::Hide, FilterMode::Grey}) {
        SCOPED_TRACE(static_cast<int>(mode));
        workspace.collection.ApplyFilter(1, -1, mode);
        EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a", "c", "d"}));
        EXPECT_EQ(matrix.visibleColumns, 3);
        ExpectConsistent();
    }
}

// Uncheck All and Check All with the pointer off the matrix: no column may stay hovered.
TEST_F(PermMatrixTest, RegroupingForgetsTheHoverButKeepsAFocusedSet) {
    matrix.cellSize = 30;
    matrix.gridTop = 100;
    ASSERT_EQ(matrix.HitAt(95, 50).value_or(CMatrixHit{}).code, HitCode::ColumnHeader);
    matrix.HoverAt(95, 50);
    ASSERT_TRUE(matrix.HoverIsColumn());
    workspace.collection.HideAllSets();
    workspace.collection.ShowAllSets();
    EXPECT_FALSE(matrix.HoverIsColumn());
    EXPECT_EQ(matrix.HoveredColumn(), -1);

    matrix.SetFocusSet(1);
    workspace.collection.HideSet(0);
    EXPECT_EQ(matrix.GetFocusSet(), 1);
    EXPECT_EQ(matrix.HoveredColumn(), matrix.GetColumnCount());
    matrix.Rebuild();
    EXPECT_EQ(matrix.GetFocusSet(), -1);
}

TEST_F(PermMatrixTest, FilterCountsOnlyVisibleSets) {
    workspace.collection.HideSet(1);
    matrix.FilterColumns(2, FilterMode::Hide);
    // c is in A and B, but B is hidden now; only a still lies in two visible sets.
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a"}));
}

TEST_F(PermMatrixTest, ColumnHiddenByTheFilterIsNotCountedOffTwice) {
    matrix.FilterColumns(1, FilterMode::Hide);
    workspace.collection.HideSet(2);
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(matrix.visibleColumns, 3);
    ExpectConsistent();
}

TEST_F(PermMatrixTest, RebuildResetsTheThresholdButKeepsTheFilterMode) {
    matrix.FilterColumns(2, FilterMode::Grey);
    matrix.cellSize = 17;
    matrix.gridTop = 40;
    matrix.Rebuild();
    EXPECT_EQ(matrix.GetFilterThreshold(), 0);
    EXPECT_EQ(matrix.GetFilterMode(), FilterMode::Grey);
    EXPECT_EQ(matrix.cellSize, 17);
    EXPECT_EQ(matrix.gridTop, 0);
    EXPECT_EQ(matrix.columnOrder, ColumnOrder::ByName);
}

TEST_F(PermMatrixTest, ClusterModeKeepsFirstAppearanceOrderAndSkipsTheColumnOrder) {
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    matrix.Rebuild();
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"b", "a", "c", "d", "e"}));
    EXPECT_EQ(matrix.SortColumnsByName(), 1);
    workspace.collection.HideSet(0);  // b holds no visible set, e joins a, d joins c
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"b", "a", "c"}));
}

// Five columns over three set rows and the glyph row (a concordance row more when
// comparing clusterings) under a bars' band of 60 pixels, or two cells once that is more.
TEST_F(PermMatrixTest, CellSizeBeforeAndAfterMeasuring) {
    struct Case {
        int setLabelWidth, labelBand, clusterMode, width, height, expected;
    };
    const Case cases[] = {
        {0, 0, 0, 700, 380, 50},     // w = (700 - 200) / 5, h = (380 - 80) / (4 + 2)
        {100, 80, 0, 700, 280, 33},  // w = 600 / 5 = 120, h = 200 / 6
        {100, 80, 0, 700, 200, 15},  // h = (120 - 60) / 4: the band stays at 60
        {100, 80, 1, 700, 200, 12},  // the concordance row: h = (120 - 60) / 5
        {0, 0, 0, 240, 380, 10},     // w = 8 is at most 10
        {0, 0, 0, 150, 380, 10},     // w negative
    };
    for (const Case& c : cases) {
        matrix.setLabelWidth = c.setLabelWidth;
        matrix.labelBand = c.labelBand;
        workspace.clusterComparisonMode =
            c.clusterMode != 0 ? ComparisonMode::kClusterings : ComparisonMode::kNone;
        EXPECT_EQ(matrix.ComputeCellSize(c.width, c.height), 2);
        EXPECT_EQ(matrix.cellSize, c.expected) << c.setLabelWidth << " " << c.height;
        EXPECT_EQ(matrix.HeaderHeight(), matrix.cellSize + std::max(60, 2 * matrix.cellSize) +
                                             (c.clusterMode != 0 ? matrix.cellSize : 0));
    }
}

// Hiding C leaves two rows and three shown columns (a and b merge, e is hidden), so the
// cells grow: w = 600 / 3, h = 300 / (3 + 2).
TEST_F(PermMatrixTest, CellSizeCountsOnlyVisibleSetsAndShownColumns) {
    matrix.setLabelWidth = 100;
    matrix.labelBand = 80;
    matrix.ComputeCellSize(700, 380);
    EXPECT_EQ(matrix.cellSize, 50);
    workspace.collection.HideSet(2);
    ASSERT_EQ(matrix.visibleColumns, 3);
    matrix.ComputeCellSize(700, 380);
    EXPECT_EQ(matrix.cellSize, 60);
}

TEST(PermMatrixEmpty, CellSizeIsTenWithoutColumnsOrSets) {
    CWorkspace workspace(1);
    workspace.matrix.Rebuild();
    EXPECT_EQ(workspace.matrix.ComputeCellSize(1000, 1000), 2);
    EXPECT_EQ(workspace.matrix.cellSize, 10);
    EXPECT_EQ(workspace.matrix.HitAt(5, 5), std::nullopt);
    workspace.matrix.HoverAt(5, 5);
    EXPECT_EQ(workspace.matrix.HoveredColumn(), -1);
}

// What lies at a point, and where the hover goes when the pointer is there. Finding what
// lies at a point leaves the hover where it was.
TEST_F(PermMatrixTest, HitTestCodes) {
    matrix.cellSize = 30;
    matrix.gridTop = 100;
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
        matrix.SetHover(77, 77);
        const CMatrixHit hit = matrix.HitAt(c.x, c.y).value_or(CMatrixHit{});
        EXPECT_EQ(hit.code, c.code) << c.x << "," << c.y;
        EXPECT_EQ(hit.set, c.set) << c.x << "," << c.y;
        EXPECT_EQ(hit.column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(matrix.HoveredSet(), 77);
        EXPECT_EQ(matrix.HoveredColumn(), 77);
        matrix.HoverAt(c.x, c.y);
        EXPECT_EQ(matrix.HoveredSet(), c.hoverSet) << c.x << "," << c.y;
        EXPECT_EQ(matrix.HoveredColumn(), c.hoverColumn) << c.x << "," << c.y;
        EXPECT_EQ(matrix.HoverIsColumn(), c.hoverSet == -1 && c.hoverColumn < 5);
    }
}

TEST_F(PermMatrixTest, HitTestSkipsHiddenSetsAndColumns) {
    matrix.cellSize = 30;
    matrix.gridTop = 100;
    workspace.collection.HideSet(1);            // rows A, C; columns a, b (+c), d (hidden), e
    matrix.FilterColumns(2, FilterMode::Hide);  // shown: a only
    // Row 1 is C, and a lies in C.
    EXPECT_EQ(matrix.HitAt(5, 131), (CMatrixHit{HitCode::Cell, 2, 0}));
    EXPECT_EQ(matrix.HitAt(35, 131), (CMatrixHit{HitCode::SetLabel, 2, -1}));
    EXPECT_EQ(matrix.RowOfSet(2), 1);
    EXPECT_EQ(matrix.RowOfSet(1), 0);
    EXPECT_EQ(matrix.ScreenColumn(0), 0);
    EXPECT_EQ(matrix.ScreenColumn(3), 0);
    EXPECT_EQ(matrix.ScreenColumn(-1), -1);

    workspace.collection.HideAllSets();
    matrix.SetHover(5, matrix.HoveredColumn());
    EXPECT_EQ(matrix.HitAt(5, 131), std::nullopt);
    matrix.HoverAt(5, 131);
    EXPECT_EQ(matrix.HoveredSet(), 5);
    EXPECT_FALSE(matrix.HoverIsColumn());
}

TEST_F(PermMatrixTest, FocusAndDiagramSets) {
    matrix.SetFocusSet(2);
    EXPECT_EQ(matrix.GetFocusSet(), 2);
    EXPECT_EQ(matrix.HoveredColumn(), 5);
    matrix.SetDiagramSets(0, 1, -1);
    EXPECT_EQ(matrix.GetDiagramSets(), (std::array<int, 3>{0, 1, -1}));
    EXPECT_EQ(matrix.HoveredColumn(), -1);
    EXPECT_EQ(matrix.GetFocusSet(), 2);
    matrix.SetDiagramSets(1, -1, -1);
    EXPECT_EQ(matrix.GetFocusSet(), 1);
    EXPECT_EQ(matrix.HoveredColumn(), 5);
    matrix.Rebuild();
    EXPECT_EQ(matrix.GetDiagramSets(), (std::array<int, 3>{-1, -1, -1}));
}

TEST(PermMatrixSorts, KeysAndTheirDirections) {
    CWorkspace workspace(1);
    // Zeta: 3 sets; alpha: 1 set, merged with beta in S0 only; mid: 2 sets.
    LoadSets(workspace,
             {{"S0", {"alpha", "Zeta", "mid", "beta"}}, {"S1", {"Zeta", "mid"}}, {"S2", {"Zeta"}}});
    CPermMatrix& matrix = workspace.matrix;
    matrix.columnOrder = ColumnOrder::ByMembership;
    matrix.Rebuild();
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"Zeta", "mid", "alpha"}));
    EXPECT_EQ(matrix.SortColumnsByName(), 1);
    EXPECT_EQ(matrix.columnOrder, ColumnOrder::ByName);
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"Zeta", "alpha", "mid"}));
    EXPECT_EQ(matrix.SortColumnsByAggregation(), 1);
    EXPECT_EQ(matrix.columnOrder, ColumnOrder::ByAggregation);
    EXPECT_EQ(Labels(matrix)[0], "alpha");
    EXPECT_EQ(matrix.columnGroups[0].extra, 1);
    EXPECT_EQ(matrix.SortColumnsByMembership(), 1);
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"Zeta", "mid", "alpha"}));
    EXPECT_EQ(matrix.columnGroups[2].extra, 1);

    // Hidden sets still count toward a column's membership count.
    workspace.collection.HideSet(2);
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"Zeta", "alpha"}));
    EXPECT_EQ(matrix.membershipCount[0], 3);
}

TEST(PermMatrixSorts, NoColumnsReturnZero) {
    CWorkspace workspace(1);
    CPermMatrix& matrix = workspace.matrix;
    matrix.Rebuild();
    EXPECT_EQ(matrix.SortColumnsByName(), 0);
    EXPECT_EQ(matrix.SortColumnsByMembership(), 0);
    EXPECT_EQ(matrix.SortColumnsByAggregation(), 0);
    EXPECT_EQ(matrix.OrderColumnsByClustering(), 0);
    EXPECT_EQ(matrix.OrderColumnsBySpanningTree(), 0);
    EXPECT_EQ(matrix.columnOrder, ColumnOrder::Clustering);
}

TEST_F(PermMatrixTest, MoveColumnToEndLastsUntilTheNextRegrouping) {
    matrix.SetHover(0, 1);
    EXPECT_EQ(matrix.MoveColumnToEnd(), 0);
    matrix.SetHover(-1, matrix.HoveredColumn());
    matrix.FilterColumns(2, FilterMode::Hide);  // leaves a and c shown
    EXPECT_EQ(matrix.MoveColumnToEnd(), 1);
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "c", "d", "e", "b"}));
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a", "c"}));  // the flags moved along
    EXPECT_EQ(matrix.columnOrder, ColumnOrder::ByName);
    matrix.SetHover(matrix.HoveredSet(), 4);
    EXPECT_EQ(matrix.MoveColumnToEnd(), 1);
    EXPECT_EQ(Labels(matrix).back(), "b");
    matrix.SetHover(matrix.HoveredSet(), 5);
    EXPECT_EQ(matrix.MoveColumnToEnd(), 0);

    workspace.collection.ShowSet(0);
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(PermMatrixSimilarity, EveryRebuildReappliesTheChosenOrderingExceptInClusterMode) {
    CWorkspace workspace(1);
    // Columns by name: a {S0, S1}, b {S2}, c {S0, S1, S2}.
    LoadSets(workspace, {{"S0", {"a", "c"}}, {"S1", {"a", "c"}}, {"S2", {"b", "c"}}});
    CPermMatrix& matrix = workspace.matrix;
    matrix.Rebuild();
    EXPECT_EQ(matrix.columnOrder, ColumnOrder::Clustering);
    const std::vector<std::string> clustered = Labels(matrix);
    EXPECT_NE(clustered, (std::vector<std::string>{"a", "b", "c"}));

    // The spanning tree starts at c, the column in most sets, then takes a.
    EXPECT_EQ(matrix.OrderColumnsBySpanningTree(), 1);
    EXPECT_EQ(matrix.columnOrder, ColumnOrder::SpanningTree);
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"c", "a", "b"}));
    matrix.SortColumnsByName();
    EXPECT_EQ(matrix.OrderColumnsByClustering(), 1);
    EXPECT_EQ(Labels(matrix), clustered);
    matrix.OrderColumnsBySpanningTree();
    workspace.collection.ShowAllSets();
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"c", "a", "b"}));

    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    matrix.Rebuild();
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "c", "b"}));  // first appearance
    EXPECT_EQ(matrix.OrderColumnsByClustering(), 1);
    EXPECT_EQ(matrix.columnOrder, ColumnOrder::Clustering);
    matrix.Rebuild();
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "c", "b"}));
}

namespace {

// Twelve sets over 400 elements, element i in the sets of the bits of i * 37 mod 4096, so
// hiding a set merges columns and showing it splits them again.
void LoadWideSets(CWorkspace& workspace) {
    std::vector<CNamedList> sets(12);
    for (int k = 0; k < 12; ++k) {
        sets[static_cast<std::size_t>(k)].name = "S" + std::to_string(k);
    }
    for (int i = 0; i < 400; ++i) {
        const int bits = (i * 37) % 4096;
        for (int k = 0; k < 12; ++k) {
            if ((bits >> k) & 1)
                sets[static_cast<std::size_t>(k)].elements.push_back("e" + std::to_string(i));
        }
    }
    LoadSets(workspace, sets);
}

// Every element's column position.
std::vector<bool> ShownFlags(const CPermMatrix& matrix) {
    std::vector<bool> shown;
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        shown.push_back(matrix.IsColumnShown(c));
    }
    return shown;
}

std::map<std::string, int> PositionOfElements(const CPermMatrix& matrix) {
    std::map<std::string, int> position;
    for (std::size_t c = 0; c < matrix.elements.size(); ++c) {
        position[matrix.elements[c]] = static_cast<int>(c);
        const CColumnGroup& group = matrix.columnGroups[c];
        for (int m = 0; m < group.extra; ++m) {
            const int member = matrix.groupMembers[static_cast<std::size_t>(group.firstMember + m)];
            position[matrix.universeNames[static_cast<std::size_t>(member)]] = static_cast<int>(c);
        }
    }
    return position;
}

}  // namespace

// A rebuild that leaves its clustering to the caller shows the columns in their earlier
// order at once; the order computed from what it left pending then gives exactly the
// columns of a rebuild that clusters at once, and an order that came too late is refused.
TEST(PermMatrixDeferred, PendingOrderGivesTheColumnsOfAnImmediateOne) {
    CWorkspace immediate(1);
    CWorkspace deferred(1);
    LoadWideSets(immediate);
    LoadWideSets(deferred);
    immediate.matrix.Rebuild();
    deferred.matrix.Rebuild();
    CPermMatrix& matrix = deferred.matrix;
    matrix.deferOrderingFrom = 1;
    int deferrals = 0;
    matrix.orderingDeferred = [&deferrals] { ++deferrals; };

    const std::vector<std::function<void(CWorkspace&)>> changes = {
        [](CWorkspace& w) { w.collection.HideSet(3); },
        [](CWorkspace& w) { w.collection.HideSet(7); },
        [](CWorkspace& w) { w.collection.ShowAllSets(); },
        [](CWorkspace& w) { w.matrix.Rebuild(); },
    };
    for (std::size_t step = 0; step < changes.size(); ++step) {
        const std::map<std::string, int> before = PositionOfElements(matrix);
        changes[step](immediate);
        changes[step](deferred);
        ASSERT_EQ(deferrals, static_cast<int>(step) + 1);
        ASSERT_TRUE(matrix.PendingColumnOrder());
        // Shown at once: each column where the earliest of its elements was.
        int last = -1;
        std::vector<int> earliest(matrix.elements.size(), INT_MAX);
        for (const auto& [name, column] : PositionOfElements(matrix)) {
            earliest[static_cast<std::size_t>(column)] =
                std::min(earliest[static_cast<std::size_t>(column)], before.at(name));
        }
        for (int key : earliest) {
            EXPECT_GE(key, last) << "step " << step;
            last = key;
        }
        const CPendingColumnOrder pending = *matrix.PendingColumnOrder();
        const auto order = ComputeColumnOrder(pending, {});
        ASSERT_TRUE(order);
        ASSERT_TRUE(matrix.ApplyPendingColumnOrder(pending.generation, *order));
        EXPECT_FALSE(matrix.PendingColumnOrder());
        EXPECT_EQ(matrix.elements, immediate.matrix.elements) << "step " << step;
        EXPECT_EQ(matrix.membership, immediate.matrix.membership) << "step " << step;
        EXPECT_EQ(ShownFlags(matrix), ShownFlags(immediate.matrix)) << "step " << step;
        EXPECT_EQ(matrix.columnGroups, immediate.matrix.columnGroups) << "step " << step;
        EXPECT_EQ(matrix.columnOrder, ColumnOrder::Clustering);
    }

    // An order for a rebuild that was followed by another one, or by a reordering, is stale.
    deferred.collection.HideSet(1);
    const CPendingColumnOrder first = *matrix.PendingColumnOrder();
    const auto firstOrder = ComputeColumnOrder(first, {});
    deferred.collection.HideSet(2);
    const std::vector<std::string> shown = matrix.elements;
    EXPECT_FALSE(matrix.ApplyPendingColumnOrder(first.generation, *firstOrder));
    EXPECT_EQ(matrix.elements, shown);
    const std::uint64_t second = matrix.PendingColumnOrder()->generation;
    const auto secondOrder = ComputeColumnOrder(*matrix.PendingColumnOrder(), {});
    matrix.SortColumnsByMembership();
    const std::vector<std::string> sorted = matrix.elements;
    EXPECT_FALSE(matrix.ApplyPendingColumnOrder(second, *secondOrder));
    EXPECT_EQ(matrix.elements, sorted);
    EXPECT_EQ(matrix.columnOrder, ColumnOrder::ByMembership);
}
