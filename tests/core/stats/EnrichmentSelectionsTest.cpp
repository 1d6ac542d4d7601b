/*
 * Checks how a region of a diagram and a column of the matrix turn into lists of element names.
 * The fixture loads four small overlapping sets into a fresh workspace for each test. Region
 * queries go straight to the collection with set positions and letters, while column queries go
 * through the matrix, which must be rebuilt first. Names are sorted before comparison, so the
 * order in which they come back is not pinned.
 */
#include "core/stats/EnrichmentSelections.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/Workspace.h"

namespace {

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Sets a = {1 2 3 4 5}, b = {4 5 6}, c = {5 6 7}, and d = {1} outside every diagram.
class EnrichmentSelectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace.collection.AddSetFromList("a", {"1", "2", "3", "4", "5"});
        workspace.collection.AddSetFromList("b", {"4", "5", "6"});
        workspace.collection.AddSetFromList("c", {"5", "6", "7"});
        workspace.collection.AddSetFromList("d", {"1"});
    }
    CWorkspace workspace{1};
};

TEST_F(EnrichmentSelectionsTest, RegionsHoldTheElementsOfExactlyTheirSets) {
    struct Case {
        std::vector<int> sets;
        const char* letters;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{0, 1, 2}, "a", {"1", "2", "3"}},  // set d does not count
        {{0, 1, 2}, "ab", {"4"}},
        {{0, 1, 2}, "abc", {"5"}},
        {{0, 1, 2}, "bc", {"6"}},
        {{0, 1, 2}, "c", {"7"}},
        {{0, 1, 2}, "ac", {}},
        {{2, 0}, "a", {"6", "7"}},  // letters follow the order given
        {{2, 0}, "ab", {"5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        const auto names = RegionElementNames(workspace.collection, c.sets, c.letters);
        ASSERT_TRUE(names);
        EXPECT_EQ(Sorted(*names), c.names);
    }
    // With two sets only "a", "b" and "ab" name a region. The rest are refused: no letter, letters
    // out of order or repeated, a letter past the second set, a capital.
    for (const char* wrong : {"", "ba", "aa", "abd", "c", "A"}) {
        EXPECT_FALSE(RegionElementNames(workspace.collection, {0, 1}, wrong)) << wrong;
    }
}

TEST_F(EnrichmentSelectionsTest, ColumnsHoldTheirMergedElements) {
    // Set d has position 3. Left visible, it would part element 1 from 2 and 3 and make a sixth
    // column. The rebuild follows both changes so that the columns reflect them.
    workspace.collection.HideSet(3);
    workspace.matrix.SetColumnOrder(ColumnOrder::ByName);
    workspace.matrix.Rebuild();
    // Elements 1, 2 and 3 lie in a alone among the visible sets: one column.
    const std::vector<int> shown = ShownColumns(workspace.matrix);
    ASSERT_EQ(shown.size(), 5u);
    std::vector<std::vector<std::string>> columns;
    for (const int column : shown) {
        EXPECT_EQ(workspace.matrix.ScreenColumn(column), static_cast<int>(columns.size()));
        columns.push_back(Sorted(ColumnElementNames(workspace.matrix, column)));
    }
    std::sort(columns.begin(), columns.end());
    EXPECT_EQ(columns,
              (std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"4"}, {"5"}, {"6"}, {"7"}}));
}

}  // namespace
