/*
 * Exercises how a matrix turns the sets of a workspace into columns: elements with equal
 * membership on the visible sets share one column, and filters, sorts and similarity orders then
 * act on those columns. Hiding or showing sets through the collection reaches the matrix without
 * an explicit rebuild call. The last test runs a deferring matrix beside an immediate one,
 * computes each pending order and applies it under its generation, and expects both to end with
 * the same columns.
 */
#include "core/matrix/PermMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

#include "core/matrix/MatrixFixture.h"

namespace {

class PermMatrixTest : public CThreeSetsMatrixTest {
protected:
    void ExpectConsistent() const {
        const std::size_t n = matrix.Elements().size();
        // These arrays are read by column position next to the labels, so a length that differs
        // would pair a label with another column's data.
        EXPECT_EQ(matrix.Membership().size(), n);
        EXPECT_EQ(matrix.MembershipCounts().size(), n);
        EXPECT_EQ(matrix.ColumnGroups().size(), n);
        EXPECT_EQ(static_cast<std::size_t>(matrix.GetVisibleColumnCount()), ShownLabels().size());
        // A column stands for its labelled element plus its extra ones, so the sum must give back
        // the whole universe, hidden columns included: with C hidden, 4 columns + 1 extra = 5.
        std::size_t listed = n;
        for (const CColumnGroup& group : matrix.ColumnGroups())
            listed += static_cast<std::size_t>(group.extra);
        EXPECT_EQ(listed, matrix.UniverseNames().size());
    }
};

MembershipBits Bits(std::initializer_list<int> sets) {
    MembershipBits bits;
    for (int k : sets)
        bits.Set(static_cast<std::size_t>(k));
    return bits;
}

}  // namespace

TEST_F(PermMatrixTest, UniverseTakesEachElementFromTheFirstSetHoldingIt) {
    // The fixture has already filled the matrix, so it is emptied before the sets are added by
    // hand. A gives b, a, c; B then adds only d, and C only e.
    matrix.Reset();
    for (int k = 0; k < 3; ++k)
        matrix.AddSet(*workspace.collection.GetSet(k));
    EXPECT_EQ(matrix.GetSetCount(), 3);
    EXPECT_EQ(matrix.UniverseNames(), (std::vector<std::string>{"b", "a", "c", "d", "e"}));
    EXPECT_EQ(matrix.UniverseBits()[1], Bits({0, 2}));
    EXPECT_EQ(matrix.UniverseCounts()[2], 2);
    EXPECT_EQ(matrix.SetColours(), (std::vector<COLORREF>{workspace.collection.palette[0],
                                                          workspace.collection.palette[1],
                                                          workspace.collection.palette[2]}));
}

TEST_F(PermMatrixTest, AllSetsVisibleGiveOneColumnPerPatternInNameOrder) {
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(matrix.GetVisibleColumnCount(), 5);
    EXPECT_EQ(matrix.GetMaxExtra(), 0);
    EXPECT_EQ(matrix.GetMaxMembership(), 2);
    ExpectConsistent();
}

TEST_F(PermMatrixTest, HidingASetMergesColumnsAndHidesColumnsOutsideVisibleSets) {
    workspace.collection.HideSet(2);
    // a is {A, C}, b is {A}: equal on the visible sets, so b joins a's column, which
    // keeps a's full bits and count. e lies only in C and is hidden.
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"a", "c", "d", "e"}));
    // One extra member, starting at index 0 of the shared member list. That list holds universe
    // indices, hence the lookup through UniverseNames.
    EXPECT_EQ(matrix.ColumnGroups()[0], (CColumnGroup{1, 0}));
    EXPECT_EQ(matrix.UniverseNames()[static_cast<std::size_t>(matrix.GroupMembers()[0])], "b");
    EXPECT_EQ(matrix.Membership()[0], Bits({0, 2}));
    EXPECT_EQ(matrix.MembershipCounts()[0], 2);
    EXPECT_EQ(matrix.GetMaxExtra(), 1);
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a", "c", "d"}));
    ExpectConsistent();

    workspace.collection.ShowAllSets();
    EXPECT_EQ(matrix.GetVisibleColumnCount(), 5);
    workspace.collection.HideAllSets();
    // With no set visible the five elements look alike and fall into one column, which is hidden;
    // 1 column + 4 extras still account for the universe.
    EXPECT_EQ(matrix.GetColumnCount(), 1);
    EXPECT_EQ(matrix.GetVisibleColumnCount(), 0);
    ExpectConsistent();
}

// Threshold 2 keeps a (A and C) and c (A and B), since b, d and e lie in one set each. Grey takes
// the same threshold but leaves all five columns shown.
TEST_F(PermMatrixTest, FilterOutHidesColumnsGrayOutKeepsThem) {
    workspace.collection.ApplyFilter(2, -1, FilterMode::Hide);
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(matrix.GetFilterThreshold(), 2);
    EXPECT_EQ(matrix.GetFilterMode(), FilterMode::Hide);
    workspace.collection.ApplyFilter(2, -1, FilterMode::Grey);
    EXPECT_EQ(matrix.GetVisibleColumnCount(), 5);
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
        EXPECT_EQ(matrix.GetVisibleColumnCount(), 3);
        ExpectConsistent();
    }
}

TEST_F(PermMatrixTest, FilterCountsOnlyVisibleSets) {
    workspace.collection.HideSet(1);
    matrix.FilterColumns(2, FilterMode::Hide);
    // c is in A and B, but B is hidden now; only a still lies in two visible sets.
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a"}));
}

// Hiding C leaves the columns a, c, d and e, with only e off show. Taking e off the count twice
// would give 2 instead of 3.
TEST_F(PermMatrixTest, ColumnHiddenByTheFilterIsNotCountedOffTwice) {
    matrix.FilterColumns(1, FilterMode::Hide);
    workspace.collection.HideSet(2);
    EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(matrix.GetVisibleColumnCount(), 3);
    ExpectConsistent();
}

TEST_F(PermMatrixTest, RebuildResetsTheThresholdButKeepsTheFilterMode) {
    matrix.FilterColumns(2, FilterMode::Grey);
    matrix.Rebuild();
    EXPECT_EQ(matrix.GetFilterThreshold(), 0);
    EXPECT_EQ(matrix.GetFilterMode(), FilterMode::Grey);
    EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::ByName);
}

// The fixture chose ByName, but in this mode a rebuild leaves columns in the order the universe
// first met them. An explicit sort still returns 1, yet its order is gone after the rebuild that
// hiding A sets off.
TEST_F(PermMatrixTest, ClusterModeKeepsFirstAppearanceOrderAndSkipsTheColumnOrder) {
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    matrix.Rebuild();
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"b", "a", "c", "d", "e"}));
    EXPECT_EQ(matrix.SortColumnsByName(), 1);
    workspace.collection.HideSet(0);  // b holds no visible set, e joins a, d joins c
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(PermMatrixSorts, KeysAndTheirDirections) {
    CWorkspace workspace(1);
    // Zeta: 3 sets; alpha: 1 set, merged with beta in S0 only; mid: 2 sets.
    LoadSets(workspace,
             {{"S0", {"alpha", "Zeta", "mid", "beta"}}, {"S1", {"Zeta", "mid"}}, {"S2", {"Zeta"}}});
    CPermMatrix& matrix = workspace.matrix;
    matrix.SetColumnOrder(ColumnOrder::ByMembership);
    matrix.Rebuild();
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"Zeta", "mid", "alpha"}));
    EXPECT_EQ(matrix.SortColumnsByName(), 1);
    EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::ByName);
    // Name order is case-sensitive: capitals come before small letters, so Zeta precedes alpha.
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"Zeta", "alpha", "mid"}));
    EXPECT_EQ(matrix.SortColumnsByAggregation(), 1);
    EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::ByAggregation);
    EXPECT_EQ(Labels(matrix)[0], "alpha");
    EXPECT_EQ(matrix.ColumnGroups()[0].extra, 1);
    EXPECT_EQ(matrix.SortColumnsByMembership(), 1);
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"Zeta", "mid", "alpha"}));
    EXPECT_EQ(matrix.ColumnGroups()[2].extra, 1);

    // Hidden sets still count toward a column's membership count.
    workspace.collection.HideSet(2);
    // On S0 and S1 alone mid looks like Zeta and joins its column, whose count stays 3 although
    // only two of its sets are visible.
    EXPECT_EQ(Labels(matrix), (std::vector<std::string>{"Zeta", "alpha"}));
    EXPECT_EQ(matrix.MembershipCounts()[0], 3);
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
    // The last request was for the spanning tree, so finding Clustering here shows that a request
    // returning 0 is not recorded as the chosen order.
    EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::Clustering);
}

TEST(PermMatrixSimilarity, EveryRebuildReappliesTheChosenOrderingExceptInClusterMode) {
    CWorkspace workspace(1);
    // Columns by name: a {S0, S1}, b {S2}, c {S0, S1, S2}.
    LoadSets(workspace, {{"S0", {"a", "c"}}, {"S1", {"a", "c"}}, {"S2", {"b", "c"}}});
    CPermMatrix& matrix = workspace.matrix;
    matrix.Rebuild();
    EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::Clustering);
    const std::vector<std::string> clustered = Labels(matrix);
    // If clustering gave name order, the comparison after SortColumnsByName below could pass
    // without any reordering.
    EXPECT_NE(clustered, (std::vector<std::string>{"a", "b", "c"}));

    // The spanning tree starts at c, the column in most sets, then takes a.
    EXPECT_EQ(matrix.OrderColumnsBySpanningTree(), 1);
    EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::SpanningTree);
    // c lies in all three sets; a shares two of them with c and b only one, so a comes second.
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
    // The request is accepted and recorded even in cluster mode, but the next rebuild goes back to
    // first appearance: a and c from S0, then b from S2.
    EXPECT_EQ(matrix.OrderColumnsByClustering(), 1);
    EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::Clustering);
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
        // 37 is odd, so the 400 products differ mod 4096 and no two elements share a full pattern.
        // Element 1 gets 37 = 32 + 4 + 1, so it lies in S5, S2 and S0; element 0 gets no bit and
        // enters no set.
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

// Maps merged elements as well as labelled ones to their column. A group with firstMember 5 and
// extra 2 owns entries 5 and 6 of GroupMembers, each an index into UniverseNames.
std::map<std::string, int> PositionOfElements(const CPermMatrix& matrix) {
    std::map<std::string, int> position;
    for (std::size_t c = 0; c < matrix.Elements().size(); ++c) {
        position[matrix.Elements()[c]] = static_cast<int>(c);
        const CColumnGroup& group = matrix.ColumnGroups()[c];
        for (int m = 0; m < group.extra; ++m) {
            const int member =
                matrix.GroupMembers()[static_cast<std::size_t>(group.firstMember + m)];
            position[matrix.UniverseNames()[static_cast<std::size_t>(member)]] =
                static_cast<int>(c);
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
    // Both matrices have clustered at once by now and start from equal columns. Deferral is
    // switched on only here, so the counter sees just the changes below.
    matrix.SetDeferOrderingFrom(1);
    int deferrals = 0;
    matrix.SetOrderingDeferred([&deferrals] { ++deferrals; });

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
        // INT_MAX is a starting value for the minimum; each column has at least its labelled
        // element, so it gets replaced by a real earlier position.
        std::vector<int> earliest(matrix.Elements().size(), INT_MAX);
        for (const auto& [name, column] : PositionOfElements(matrix)) {
            earliest[static_cast<std::size_t>(column)] =
                std::min(earliest[static_cast<std::size_t>(column)], before.at(name));
        }
        // Equal keys are allowed: when ShowAllSets splits a column, its parts share one earlier
        // position and stand side by side.
        for (int key : earliest) {
            EXPECT_GE(key, last) << "step " << step;
            last = key;
        }
        // Copied, because applying the order clears the pending state, and the generation and
        // input must belong to the same rebuild.
        const CPendingColumnOrder pending = *matrix.PendingColumnOrder();
        const auto order = ComputeColumnOrder(pending, {});
        ASSERT_TRUE(order);
        ASSERT_TRUE(matrix.ApplyPendingColumnOrder(pending.generation, *order));
        EXPECT_FALSE(matrix.PendingColumnOrder());
        EXPECT_EQ(matrix.Elements(), immediate.matrix.Elements()) << "step " << step;
        EXPECT_EQ(matrix.Membership(), immediate.matrix.Membership()) << "step " << step;
        EXPECT_EQ(ShownFlags(matrix), ShownFlags(immediate.matrix)) << "step " << step;
        EXPECT_EQ(matrix.ColumnGroups(), immediate.matrix.ColumnGroups()) << "step " << step;
        EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::Clustering);
    }

    // An order for a rebuild that was followed by another one, or by a reordering, is stale.
    deferred.collection.HideSet(1);
    // The order is computed in time but offered after a second rebuild has replaced the pending
    // state. The older generation must be refused with the columns left as they are.
    const CPendingColumnOrder first = *matrix.PendingColumnOrder();
    const auto firstOrder = ComputeColumnOrder(first, {});
    deferred.collection.HideSet(2);
    const std::vector<std::string> shown = matrix.Elements();
    EXPECT_FALSE(matrix.ApplyPendingColumnOrder(first.generation, *firstOrder));
    EXPECT_EQ(matrix.Elements(), shown);
    const std::uint64_t second = matrix.PendingColumnOrder()->generation;
    const auto secondOrder = ComputeColumnOrder(*matrix.PendingColumnOrder(), {});
    // No rebuild follows here: the sort alone must make the pending order stale, or a late
    // clustering would overwrite the order just chosen.
    matrix.SortColumnsByMembership();
    const std::vector<std::string> sorted = matrix.Elements();
    EXPECT_FALSE(matrix.ApplyPendingColumnOrder(second, *secondOrder));
    EXPECT_EQ(matrix.Elements(), sorted);
    EXPECT_EQ(matrix.GetColumnOrder(), ColumnOrder::ByMembership);
}
