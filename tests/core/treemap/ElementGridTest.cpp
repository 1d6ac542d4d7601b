/*
 * Checks how a set's elements are laid out as a grid of cells below a header, and how filtering
 * and sorting change that grid. SetArea settles the header, the number of shown elements and the
 * cell size that suits the set alone; ApplyCellSize then turns a cell size into one rectangle per
 * element. Filtering the whole collection gives its sets one common cell size and notifies
 * listeners, which a small recording listener observes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/SetCollection.h"

namespace {

std::vector<std::string> Names(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

class RecordingListener : public CSetCollectionListener {
public:
    // Left empty, so only filter notifications end up in calls.
    void OnVisibleSetsChanged() override {}
    void OnFilterChanged(int threshold, FilterMode mode) override {
        calls.push_back({threshold, mode == FilterMode::Grey});
    }
    std::vector<std::pair<int, bool>> calls;
};

}  // namespace

TEST(ElementGrid, FourElementsIn100By115) {
    CSetCollection collection(1);
    collection.AddSetFromList("s", {"a", "b", "c", "d"});
    CSet& set = *collection.GetSet(0);
    set.SetArea(100, 115);
    EXPECT_EQ(set.headerHeight, 15);
    EXPECT_EQ(set.gridHeight, 100);
    EXPECT_EQ(set.shownCount, 4);
    EXPECT_DOUBLE_EQ(set.cellWidth, 100.0 / 3);
    EXPECT_DOUBLE_EQ(set.cellHeight, 50.0);
    set.ApplyCellSize(set.cellWidth, set.cellHeight);
    // Three columns by two rows of 33.3 x 50, starting below the header. Edges are cut to whole
    // pixels, 66.7 to 66, and neighbours share them, so no gap opens; the fourth element wraps to
    // the second row.
    const std::vector<CRect> expected = {
        {0, 15, 33, 65}, {33, 15, 66, 65}, {66, 15, 100, 65}, {0, 65, 33, 115}};
    EXPECT_EQ(set.cellRects, expected);
}

TEST(ElementGrid, HeaderAndMinimumCellSide) {
    struct Case {
        int width, height, elements;
        int header;
        double cellWidth, cellHeight;
    };
    // In the last row the 60 x 45 grid has room for only two whole cells, yet they do not shrink
    // to fit 100 elements.
    const std::vector<Case> cases = {
        {100, 30, 1, 15, 100.0 / 3, 30.0},  // a low tile keeps its header; 15 high: at least 30
        {100, 31, 1, 15, 100.0 / 3, 30.0},  // 16 high: at least 30
        {60, 60, 100, 15, 30.0, 30.0},      // too many elements: cells stay 30 x 30
    };
    for (const Case& c : cases) {
        CSetCollection collection(1);
        collection.AddSetFromList("s", Names("e", c.elements));
        CSet& set = *collection.GetSet(0);
        set.SetArea(c.width, c.height);
        EXPECT_EQ(set.headerHeight, c.header) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(set.cellWidth, c.cellWidth) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(set.cellHeight, c.cellHeight) << c.width << "x" << c.height;
    }
}

// Elements: a in all three sets, b in two, c and d only in the first.
class FilteredGrid : public ::testing::Test {
protected:
    void SetUp() override {
        collection.AddSetFromList("first", {"c", "a", "d", "b"});
        collection.AddSetFromList("second", {"a", "b"});
        collection.AddSetFromList("third", {"a"});
    }
    CSetCollection collection{1};
};

TEST_F(FilteredGrid, FilterOutClosesUpAndGreyKeepsEveryCell) {
    CSet& set = *collection.GetSet(0);
    set.SetArea(200, 115);  // 200 x 100 grid
    // Only a and b are in at least two sets. cellRects stays in element order c, a, d, b, so the
    // hidden c and d keep their places as empty rectangles; the right edge of b is 2 * 66.7 =
    // 133.3, cut to 133.
    set.SetFilter(2, FilterMode::Hide, true);
    EXPECT_EQ(set.shownCount, 2);
    // Two shown elements: 3 columns of 66.7, 1 row of 100.
    EXPECT_EQ(
        set.cellRects,
        (std::vector<CRect>{{0, 0, 0, 0}, {0, 15, 66, 115}, {0, 0, 0, 0}, {66, 15, 133, 115}}));
    set.SetFilter(2, FilterMode::Grey, true);
    EXPECT_EQ(set.shownCount, 4);
    for (const CRect& r : set.cellRects)
        EXPECT_FALSE(r.IsEmpty());
    set.SetFilter(0, FilterMode::Hide, true);
    EXPECT_EQ(set.shownCount, 4);
}

TEST_F(FilteredGrid, SortByMembershipIsStableAndMovesEveryArray) {
    // This reference is used again after AddSetFromList below, so adding a set must not move the
    // existing ones.
    CSet& set = *collection.GetSet(0);
    set.SortByMembership();
    EXPECT_EQ(set.elements, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(set.membershipCount, (std::vector<std::uint8_t>{3, 2, 1, 1}));
    // The index is the element's position, the bit is the set's index: a, now first, is in set 2.
    EXPECT_TRUE(set.membership[0].Test(2));
    EXPECT_TRUE(set.membership[1].Test(1));
    EXPECT_FALSE(set.membership[1].Test(2));
    EXPECT_EQ(set.membership[2].Count(), 1);
    // The name ids travel with the names: adding a set holding d marks d, wherever it is.
    collection.AddSetFromList("fourth", {"d"});
    EXPECT_TRUE(set.membership[3].Test(3));
    EXPECT_FALSE(set.membership[2].Test(3));
    // d now counts 2 and ties with b, which already stood before it, so d passes only c.
    set.SortByMembership();
    EXPECT_EQ(set.elements, (std::vector<std::string>{"a", "b", "d", "c"}));
}

TEST_F(FilteredGrid, ApplyFilterToAllSetsSharesTheSmallestCell) {
    RecordingListener listener;
    collection.AddListener(&listener);
    collection.GetSet(0)->SetArea(200, 115);
    collection.GetSet(1)->SetArea(100, 75);
    collection.GetSet(2)->SetArea(5000, 5015);
    // -1 addresses all sets. The minimum is taken for width and height separately: 50 wide comes
    // from the second set, 50 high from the first.
    collection.ApplyFilter(0, -1, FilterMode::Hide);
    // Individual cells: 66.7 x 50, 50 x 60, 2500 x 5000.
    for (int k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(collection.GetSet(k)->cellWidth, 50.0) << k;
        EXPECT_DOUBLE_EQ(collection.GetSet(k)->cellHeight, 50.0) << k;
    }
    collection.GetSet(0)->SetArea(5000, 5015);
    collection.GetSet(1)->SetArea(5000, 5015);
    // At most four elements in 5000 x 5000 leave room for far larger cells; the shared side stops
    // at 1000.
    collection.ApplyFilter(2, -1, FilterMode::Grey);
    EXPECT_DOUBLE_EQ(collection.GetSet(0)->cellWidth, 1000.0);
    EXPECT_DOUBLE_EQ(collection.GetSet(2)->cellHeight, 1000.0);
    EXPECT_EQ(listener.calls, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
}

TEST_F(FilteredGrid, ApplyFilterToOneSetTouchesOnlyThatSet) {
    RecordingListener listener;
    collection.AddListener(&listener);
    for (int k = 0; k < 3; ++k)
        collection.GetSet(k)->SetArea(200, 115);
    // Filtering a single set does not notify listeners. Element 0 is c, which is in one set only,
    // so its rectangle is empty.
    collection.ApplyFilter(2, 0, FilterMode::Hide);
    EXPECT_EQ(collection.GetSet(0)->filterThreshold, 2);
    EXPECT_EQ(collection.GetSet(0)->shownCount, 2);
    EXPECT_TRUE(collection.GetSet(0)->cellRects[0].IsEmpty());
    EXPECT_EQ(collection.GetSet(1)->filterThreshold, 0);
    EXPECT_TRUE(listener.calls.empty());
    collection.ApplyFilter(2, 7, FilterMode::Hide);  // no such set
    EXPECT_TRUE(listener.calls.empty());
}

TEST(ElementGrid, DegenerateTilesDoNotFail) {
    CSetCollection collection(1);
    collection.AddSetFromList("s", Names("e", 5));
    CSet& set = *collection.GetSet(0);
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{-20, -20}, {0, 0}, {5, 40}}) {
        set.SetArea(w, h);
        set.ApplyCellSize(set.cellWidth, set.cellHeight);
        EXPECT_GE(set.cellWidth, 30.0);
        EXPECT_GE(set.cellHeight, 30.0);
        // An infinite or NaN height, as a division by zero rows would give, fails this bound.
        EXPECT_LT(set.cellHeight, 1e9);
    }
    CSet empty;
    empty.SetArea(100, 100);
    empty.ApplyCellSize(empty.cellWidth, empty.cellHeight);
    EXPECT_EQ(empty.shownCount, 0);
    EXPECT_LT(empty.cellHeight, 1e9);
}
