/*
 * Checks the overview, where the visible sets share an area as tiles weighted by their element
 * counts. SerpentineTiles is tested alone for the order and edges of the rows; LayoutOverview is
 * tested through the tiles it returns and through the state it leaves in the sets, namely their
 * area, cell size and element order. Tiles come back indexed by set, hidden ones included, so
 * expectations can be written by position.
 */
#include "core/treemap/OverviewLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const std::string& prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

// The set's own name is part of its element names, as in s0_0 and s1_0, so no element is shared
// and the membership sort leaves the order alone.
void AddSets(CSetCollection& collection, const std::vector<int>& sizes) {
    for (std::size_t s = 0; s < sizes.size(); ++s) {
        collection.AddSetFromList("s" + std::to_string(s),
                                  Names("s" + std::to_string(s) + "_", sizes[s]));
    }
}

// Besides converting, this checks that exactly the shown tiles were placed. An unplaced tile
// becomes a rectangle of -1s, which keeps the positions aligned with the set indices.
std::vector<CRect> PlacedRects(const std::vector<COverviewTile>& tiles) {
    std::vector<CRect> rects;
    for (const COverviewTile& tile : tiles) {
        EXPECT_EQ(tile.placed, tile.shown);
        rects.push_back(tile.placed ? tile.rect : CRect{-1, -1, -1, -1});
    }
    return rects;
}

}  // namespace

TEST(OverviewLayout, TilesInSerpentineRowsLessTheMargin) {
    struct Case {
        const char* what;
        std::vector<int> sizes;
        std::vector<int> hidden;
        CRect area;
        std::vector<CRect> expected;
    };
    // Raw tiles lose 10 pixels on each side. Weights 3 and 1 split 400 x 400 into rows 300 and 100
    // high, giving 10..290 and 310..390 vertically. With four equal sets the third tile is the
    // right one of the second row. In the last case the visible weights are 1, 3, 1: the first row
    // takes 4/5 of the height, 320, and is divided 100 to 300, while the last set gets the
    // remaining 80.
    const std::vector<Case> cases = {
        {"3 and 1 in 400 x 400: two full-width rows",
         {3, 1},
         {},
         {0, 0, 400, 400},
         {{10, 10, 390, 290}, {10, 310, 390, 390}}},
        {"the second row runs right to left",
         {1, 1, 1, 1},
         {},
         {0, 0, 400, 400},
         {{10, 10, 190, 190}, {210, 10, 390, 190}, {210, 210, 390, 390}, {10, 210, 190, 390}}},
        {"hidden sets take no tile",
         {1, 5, 3, 1},
         {1},
         {0, 0, 400, 400},
         {{10, 10, 90, 310}, {-1, -1, -1, -1}, {110, 10, 390, 310}, {10, 330, 390, 390}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSetCollection collection(1);
        AddSets(collection, c.sizes);
        for (int k : c.hidden)
            collection.HideSet(k);
        const auto tiles = LayoutOverview(collection, c.area, collection.GetCount());
        EXPECT_EQ(PlacedRects(tiles), c.expected);
    }
}

TEST(OverviewLayout, SerpentineMirrorsOnlyEvenRowsOfSeveralTiles) {
    // Odd rows read left to right, even rows right to left, each spanning the box width
    // up to the truncation of its tiles.
    const std::vector<double> weights = {9, 1, 1, 1, 2, 2, 1, 1, 1};
    const CRect box{0, 0, 300, 300};
    const auto tiles = SerpentineTiles(weights, box);
    std::vector<std::vector<CRect>> rows;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Tiles are returned in input order whatever the direction of their row, so a change of
        // top edge marks a new row.
        if (i == 0 || tiles[i].top != tiles[i - 1].top)
            rows.emplace_back();
        rows.back().push_back(tiles[i]);
    }
    // Without a second row of at least two tiles the checks of the mirrored direction would pass
    // without testing anything.
    ASSERT_GE(rows.size(), 3u);
    ASSERT_GT(rows[1].size(), 1u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        for (std::size_t i = 1; i < row.size(); ++i) {
            // r counts from 0, so r % 2 == 1 picks the second, fourth and further even rows, where
            // the next tile lies to the left. Neighbours must share the same integer edge, with
            // neither gap nor overlap.
            if (r % 2 == 1) {
                EXPECT_EQ(row[i].right, row[i - 1].left) << "row " << r + 1;
            } else {
                EXPECT_EQ(row[i].left, row[i - 1].right) << "row " << r + 1;
            }
        }
        // In a mirrored row the first tile is the rightmost, so the span runs from its right edge
        // back to the left edge of the last.
        const int span = row.size() == 1 ? row[0].Width()
                                         : (r % 2 == 1 ? row.front().right - row.back().left
                                                       : row.back().right - row.front().left);
        EXPECT_LE(span, 300) << "row " << r + 1;
        // Truncation may cost up to a pixel per tile: a row of three may span 297 to 300.
        EXPECT_GE(span, 300 - static_cast<int>(row.size())) << "row " << r + 1;
    }
}

TEST(OverviewLayout, NoVisibleSetHidesEveryViewAndChangesNoGrid) {
    CSetCollection collection(1);
    AddSets(collection, {4, 2});
    // An area that no layout of 400 x 400 would produce by chance, so that the last check shows
    // the grid was left alone.
    collection.GetSet(0)->SetArea(77, 99);
    collection.HideAllSets();
    const auto tiles = LayoutOverview(collection, {0, 0, 400, 400}, 2);
    ASSERT_EQ(tiles.size(), 2u);
    for (const COverviewTile& tile : tiles) {
        EXPECT_FALSE(tile.shown);
        EXPECT_FALSE(tile.placed);
    }
    EXPECT_EQ(collection.GetSet(0)->areaWidth, 77);
}

TEST(OverviewLayout, OneTabFillsTheAreaWithItsOwnCellSize) {
    CSetCollection collection(1);
    AddSets(collection, {1});
    // Less the margins the tile is 3000 x 3015, and less the header the grid is 3000 square. The
    // single element gets half the width, 1500, and the full height.
    const auto tiles = LayoutOverview(collection, {0, 0, 3020, 3035}, 1);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_TRUE(tiles[0].shown);
    EXPECT_EQ(tiles[0].rect, (CRect{10, 10, 3010, 3025}));
    const CSet& set = *collection.GetSet(0);
    EXPECT_EQ(set.areaWidth, 3000);
    EXPECT_EQ(set.gridHeight, 3000);
    EXPECT_DOUBLE_EQ(set.cellWidth, 1500.0);  // no cap of 1000 with a single tab
    // Cell rectangles start at the tile's own corner, so the margin of 10 does not appear in them.
    EXPECT_EQ(set.cellRects[0], (CRect{0, 15, 1500, 3015}));

    // A hidden set still has its entry in the result, marked as not shown.
    collection.HideSet(0);
    const auto hidden = LayoutOverview(collection, {0, 0, 100, 100}, 1);
    EXPECT_FALSE(hidden[0].shown);
}

TEST(OverviewLayout, VisibleSetsShareTheSmallestCellCappedAt1000) {
    CSetCollection collection(1);
    AddSets(collection, {1, 1});
    // Two equal weights stack into two full-width rows, with own cells of 2990 x 2965, so the cap
    // decides both sides.
    LayoutOverview(collection, {0, 0, 6000, 6000}, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_DOUBLE_EQ(collection.GetSet(k)->cellWidth, 1000.0);
        EXPECT_DOUBLE_EQ(collection.GetSet(k)->cellHeight, 1000.0);
    }
    CSetCollection mixed(1);
    // The first set gets 2/14 of the width, 114.3, which truncates to 114 and leaves 94 inside the
    // margins.
    AddSets(mixed, {2, 12});
    LayoutOverview(mixed, {0, 0, 800, 400}, 2);
    // One row 399.99... high, truncated to 399: tiles 94 x 379 and 666 x 379, own cells
    // 94 x 182 and 133.2 x 121.3; the narrower column comes from the first set, the lower
    // row from the second.
    for (int k = 0; k < 2; ++k) {
        EXPECT_DOUBLE_EQ(mixed.GetSet(k)->cellWidth, 94.0) << k;
        // The tile height of 379 less the 15 pixel header is 364, divided among the three rows of
        // the second set.
        EXPECT_DOUBLE_EQ(mixed.GetSet(k)->cellHeight, 364.0 / 3) << k;
    }
}

TEST(OverviewLayout, SortsVisibleSetsByMembership) {
    CSetCollection collection(1);
    collection.AddSetFromList("a", {"x", "y", "shared"});
    collection.AddSetFromList("b", {"shared", "z"});
    collection.AddSetFromList("c", {"u", "shared"});
    // The hidden set still counts towards the membership of "shared", but its own elements must
    // keep their order.
    collection.HideSet(2);
    LayoutOverview(collection, {0, 0, 400, 400}, 3);
    EXPECT_EQ(collection.GetSet(0)->elements, (std::vector<std::string>{"shared", "x", "y"}));
    EXPECT_EQ(collection.GetSet(2)->elements, (std::vector<std::string>{"u", "shared"}));
}

// A set file that cannot be read leaves an empty, visible set: its tile has no area, and
// no other tile may lose its place because of it.
TEST(OverviewLayout, EmptySetsGetEmptyTilesInsideTheArea) {
    const CRect box{0, 0, 400, 300};
    // Zero weights stand at the start, in the middle, at the end and alone, since a row may open,
    // continue or close with one.
    for (const std::vector<double>& weights :
         {std::vector<double>{0, 1}, {1, 0}, {0}, {0, 0, 3}, {2, 0, 0, 1}}) {
        const std::vector<CRect> tiles = SerpentineTiles(weights, box);
        ASSERT_EQ(tiles.size(), weights.size());
        long area = 0;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const CRect& t = tiles[i];
            // Edges must lie inside the box and not be reversed, even for tiles without area.
            EXPECT_TRUE(t.left >= box.left && t.right <= box.right && t.top >= box.top &&
                        t.bottom <= box.bottom && t.left <= t.right && t.top <= t.bottom)
                << i << ": " << t.left << "," << t.top << "," << t.right << "," << t.bottom;
            if (weights[i] == 0) {
                EXPECT_TRUE(t.IsEmpty()) << i;
            }
            area += static_cast<long>(t.Width()) * t.Height();
        }
        // Looking at both ends is enough, because every list here with more than one weight has a
        // nonzero one first or last.
        const bool anyWeight = weights.size() > 1 && (weights[0] + weights.back()) > 0;
        if (anyWeight) {
            EXPECT_GT(area, 0);
        }
    }
    CSetCollection collection(1);
    // The unreadable file becomes set 0 with no elements, so the set of three elements is tile 1
    // and must still get a real width.
    collection.AddSetFromFile("/nonexistent");
    AddSets(collection, {3});
    const auto tiles = LayoutOverview(collection, CRect{0, 0, 400, 300}, 2);
    EXPECT_TRUE(tiles[1].placed);
    EXPECT_GT(tiles[1].rect.Width(), 0);
}
