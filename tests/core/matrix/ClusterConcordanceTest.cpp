/*
 * Checks how clusters from two results are grouped by overlap, and how the matrix columns are then
 * tinted and their bars sized. Grouping reorders the sets so that each group starts with a head,
 * and the tint of a column tells how much of its group's head it covers. Most tests load labelled
 * clusters and let a rebuild do the grouping. The last two instead write group sizes or column
 * groups by hand, to reach values that are easier to state directly.
 */
#include "core/matrix/ClusterConcordance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/matrix/MatrixFixture.h"

namespace {

struct CLabelledList {
    std::string name;
    std::vector<std::string> elements;
    std::string label;
};

// The label names the result a cluster belongs to. The mode is set here, ahead of any Rebuild, so
// that the rebuild works on clusterings.
void LoadClusters(CWorkspace& workspace, const std::vector<CLabelledList>& clusters) {
    for (const CLabelledList& c : clusters) {
        workspace.collection.AddLabelledSet(c.name, c.elements, c.label);
    }
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
}

std::vector<std::string> Names(const CSetCollection& collection) {
    std::vector<std::string> names;
    for (int k = 0; k < collection.GetCount(); ++k)
        names.push_back(collection.GetSet(k)->name);
    return names;
}

// Finds a column by its label, which is one element standing for the whole column. The column of
// c, d and e is found under "c"; "d" gives -1.
int ColumnOf(const CPermMatrix& matrix, const std::string& label) {
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        if (matrix.Elements()[static_cast<std::size_t>(c)] == label)
            return c;
    }
    return -1;
}

// Two results: r1 has c1, c2, c3; r2 has the same c1 and c2 (as k2, k1) and c3 split in two.
class ConcordanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadClusters(workspace, {{"c1", {"a", "b"}, "r1"},
                                 {"c2", {"c", "d", "e"}, "r1"},
                                 {"c3", {"f", "g", "h", "i", "j"}, "r1"},
                                 {"k1", {"c", "d", "e"}, "r2"},
                                 {"k2", {"a", "b"}, "r2"},
                                 {"k3", {"f", "g"}, "r2"},
                                 {"k4", {"h", "i", "j"}, "r2"}});
        // Index 6 is k4 in loading order. It is hidden before the rebuild so that the tests see
        // whether the flag follows its set through the regrouping.
        workspace.collection.HideSet(6);
        workspace.matrix.Rebuild();
    }
    CWorkspace workspace{1};
};

}  // namespace

TEST_F(ConcordanceTest, EqualPairsComeFirstThenTheOtherGroupsInTheOrderFormed) {
    const CSetCollection& collection = workspace.collection;
    // c2 and k1 are equal with three elements, c1 and k2 with two, so these pairs lead. c3 then
    // takes both of its parts, k3 and k4, which gives the sizes 2, 2, 3.
    EXPECT_EQ(Names(collection),
              (std::vector<std::string>{"c2", "k1", "c1", "k2", "c3", "k3", "k4"}));
    EXPECT_EQ(collection.GetGroupCount(), 3);
    EXPECT_EQ(collection.GetGroupSizes(), (std::vector<int>{2, 2, 3}));
    // The labels must move together with the sets, because the colour check below looks each one
    // up by set index.
    EXPECT_EQ(collection.labels,
              (std::vector<std::string>{"r1", "r2", "r1", "r2", "r1", "r2", "r2"}));
    EXPECT_FALSE(collection.IsVisible(6));
    for (int k = 0; k < collection.GetCount(); ++k) {
        EXPECT_EQ(collection.GetSet(k)->color,
                  collection.labels[static_cast<std::size_t>(k)] == "r1" ? kFirstResultColour
                                                                         : kSecondResultColour);
    }
    // A second rebuild regroups the same way.
    workspace.matrix.Rebuild();
    EXPECT_EQ(Names(collection),
              (std::vector<std::string>{"c2", "k1", "c1", "k2", "c3", "k3", "k4"}));
}

TEST_F(ConcordanceTest, TintFollowsTheShareOfTheHeadCluster) {
    const CPermMatrix& matrix = workspace.matrix;
    const int cde = ColumnOf(matrix, "c");
    const int fg = ColumnOf(matrix, "f");
    ASSERT_GE(cde, 0);
    ASSERT_GE(fg, 0);
    // extra counts the elements beyond the first: c, d and e make 3 - 1 = 2.
    EXPECT_EQ(matrix.ColumnGroups()[static_cast<std::size_t>(cde)].extra, 2);
    // c, d, e are all of c2: deepest red in both forms.
    EXPECT_DOUBLE_EQ(ConcordanceTint(matrix, workspace.collection, cde).t, 0.0);
    EXPECT_EQ(ConcordanceTint(matrix, workspace.collection, cde).colour, kConcordanceColour);
    // f, g: two of the five of c3. log10: 1 - log10(3) / log10(6).
    workspace.matrix.SetLogScale(true);
    const CConcordanceTint logTint = ConcordanceTint(matrix, workspace.collection, fg);
    // One is added to both numbers before the logarithm: 2 + 1 over 5 + 1. The result is about
    // 0.387.
    EXPECT_NEAR(logTint.t, 1.0 - std::log10(3.0) / std::log10(6.0), 1e-12);
    workspace.matrix.SetLogScale(false);
    const CConcordanceTint linear = ConcordanceTint(matrix, workspace.collection, fg);
    // The linear form adds one as well: 1 - (2 + 1) / (5 + 1) = 0.5, where the bare share 2/5
    // would give 0.6.
    EXPECT_DOUBLE_EQ(linear.t, 0.5);
    EXPECT_EQ(linear.colour, Rgb(228, 128, 128));
}

// H is the largest cluster and heads the first group. t has the same label as H, so only s, from
// the other result, can join it.
TEST(ClusterGrouping, PartialOverlapJoinsUnlessTheHeadsOwnResultOverlapsMore) {
    struct Case {
        std::vector<std::string> s, t;
        std::vector<std::string> order;
        std::vector<int> sizes;
    };
    const Case cases[] = {
        // overlap(s, H) = 2 = overlap(s, t): s joins H.
        {{"5", "6", "7", "8"}, {"7", "8", "9"}, {"H", "s", "t"}, {2, 1}},
        // overlap(s, t) = 3 > 2: s stays free, heads the next group and takes t.
        {{"5", "6", "7", "8", "9"}, {"7", "8", "9", "10"}, {"H", "s", "t"}, {1, 2}},
    };
    for (const Case& c : cases) {
        CWorkspace workspace(1);
        // t is loaded before s, so the expected order H, s, t cannot come from the loading order.
        LoadClusters(
            workspace,
            {{"H", {"1", "2", "3", "4", "5", "6"}, "r1"}, {"t", c.t, "r1"}, {"s", c.s, "r2"}});
        GroupClusterSets(workspace.collection);
        EXPECT_EQ(Names(workspace.collection), c.order);
        EXPECT_EQ(workspace.collection.GetGroupSizes(), c.sizes);
    }
}

// b contains all of a, yet they do not form a group because both carry the label "run". The larger
// one comes first, and without a partner the columns stay white.
TEST(ClusterGrouping, SameTitlesGiveSingleSetGroupsAndWhiteCells) {
    CWorkspace workspace(1);
    LoadClusters(workspace, {{"a", {"1", "2"}, "run"}, {"b", {"1", "2", "3"}, "run"}});
    workspace.matrix.Rebuild();
    EXPECT_EQ(Names(workspace.collection), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(workspace.collection.GetGroupSizes(), (std::vector<int>{1, 1}));
    for (int c = 0; c < workspace.matrix.GetColumnCount(); ++c) {
        EXPECT_EQ(ConcordanceTint(workspace.matrix, workspace.collection, c).colour, kWhite);
    }
}

TEST(ClusterConcordance, ElementOutsideEveryHeadIsWhiteNegativeTIsClamped) {
    CWorkspace workspace(1);
    LoadSets(workspace, {{"head", {"x"}}, {"other", {"x", "y"}}});
    CSetCollection& collection = workspace.collection;
    // Makes one group of both sets by hand, with set 0 as its head.
    collection.SetGroupSizes({2});
    CPermMatrix& matrix = workspace.matrix;
    // Order by name fixes column 0 as x and column 1 as y, which the index arguments below depend
    // on.
    matrix.SetColumnOrder(ColumnOrder::ByName);
    matrix.Rebuild();
    ASSERT_EQ(matrix.Elements(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(ConcordanceTint(matrix, collection, 1).t, 1.0);  // y lies only in "other"
    // Now the column claims 6 elements against a head of 1. Linear, that is 1 - 7/2 = -2.5, and
    // the log form is negative too; both must come out as 0.
    CPermMatrixTestAccess::ColumnGroups(matrix)[0].extra = 5;  // more elements than the head holds
    for (bool log : {true, false}) {
        matrix.SetLogScale(log);
        EXPECT_EQ(ConcordanceTint(matrix, collection, 0).t, 0.0);
    }
}

TEST(AggregationBar, LinearAndLog10Heights) {
    CWorkspace workspace(1);
    CPermMatrix& matrix = workspace.matrix;
    // The first number is extra, so the columns stand for 1, 2 and 3 elements. They are written
    // directly, without sets or a rebuild.
    CPermMatrixTestAccess::ColumnGroups(matrix) = {{0, 0}, {1, 0}, {2, 1}};
    struct Case {
        bool log;
        int maxExtra, column, height;
    };
    // Linear height is 30 * (extra + 1) / (maxExtra + 1), giving 10, 20 and 30. In log form one
    // element gives log10(1) = 0 and so no bar, and two give 18.9, cut to 18. With maxExtra 0 the
    // log form would divide 0 by 0, so that case is expected at full height.
    const Case cases[] = {
        {false, 2, 0, 10}, {false, 2, 1, 20}, {false, 2, 2, 30},
        {true, 2, 0, 0},   {true, 2, 1, 18},  {true, 2, 2, 30},  // 30 * log10(2) / log10(3)
        {false, 0, 0, 30}, {true, 0, 0, 30},
    };
    for (const Case& c : cases) {
        matrix.SetLogScale(c.log);
        CPermMatrixTestAccess::MaxExtra(matrix) = c.maxExtra;
        EXPECT_EQ(AggregationBarHeight(matrix, c.column, 30), c.height)
            << c.log << " " << c.maxExtra << " " << c.column;
    }
}
