/*
 * Checks the strip layout, which fills a box with rows of items in list order, each item's area in
 * proportion to its weight. Small cases are compared with rectangles worked out by hand,
 * degenerate input must end in empty rectangles, and random input is checked against the rules any
 * such tiling must obey. All layouts go through one helper that builds the items, runs the layout
 * and collects the bounds it wrote.
 */
#include "core/treemap/StripTreemap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<TreemapRect> LayOut(const std::vector<double>& weights, TreemapRect box) {
    std::vector<TreemapItem> items(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i) {
        items[i].weight = weights[i];
        // An impossible rectangle, so that an item the layout never writes shows up in the
        // comparison instead of passing as an empty one.
        items[i].bounds = TreemapRect{-1, -1, -1, -1};
    }
    StripTreemap layout;
    // The list only points into items, and the layout writes its results there, so the vector must
    // not be resized before the bounds are read.
    layout.Layout(TreemapItemList{items.data(), static_cast<std::int32_t>(items.size())}, box);
    std::vector<TreemapRect> bounds;
    for (const TreemapItem& item : items)
        bounds.push_back(item.bounds);
    return bounds;
}

void ExpectRect(const TreemapRect& r, double x, double y, double w, double h, int item) {
    constexpr double kEps = 1e-9;
    EXPECT_NEAR(r.x, x, kEps) << "item " << item;
    EXPECT_NEAR(r.y, y, kEps) << "item " << item;
    EXPECT_NEAR(r.w, w, kEps) << "item " << item;
    EXPECT_NEAR(r.h, h, kEps) << "item " << item;
}

}  // namespace

TEST(StripTreemap, Names) {
    StripTreemap layout;
    EXPECT_EQ(layout.GetName(), "StripTreemap");
    EXPECT_EQ(layout.GetDescription(), "An Ordered Squarified Treemap");
}

TEST(StripTreemap, WorkedExamples) {
    struct Case {
        const char* what;
        std::vector<double> weights;
        TreemapRect box;
        std::vector<TreemapRect> expected;
    };
    // A row takes further items while their average aspect ratio improves. For 3 and 1 the first
    // item alone is 100 x 75, ratio 1.33; together they would be 75 x 100 and 25 x 100, average
    // 2.67, so the row ends. For 2 and 2 the ratio is 2 either way, and a tie also ends it. Four
    // equal items give 4, then 1, then 2.25, hence two per row.
    const std::vector<Case> cases = {
        {"one item gets the box", {7}, {5, 6, 30, 40}, {{5, 6, 30, 40}}},
        {"four equal items form a 2 x 2 grid",
         {1, 1, 1, 1},
         {0, 0, 100, 100},
         {{0, 0, 50, 50}, {50, 0, 50, 50}, {0, 50, 50, 50}, {50, 50, 50, 50}}},
        {"3 and 1: the first row holds only the first item",
         {3, 1},
         {0, 0, 100, 100},
         {{0, 0, 100, 75}, {0, 75, 100, 25}}},
        {"an equal average ratio ends the row",
         {2, 2},
         {0, 0, 100, 100},
         {{0, 0, 100, 50}, {0, 50, 100, 50}}},
        {"a zero weight opening a row takes the rest into that row",
         {4, 0, 2},
         {0, 0, 60, 60},
         {{0, 0, 60, 40}, {0, 40, 0, 20}, {0, 40, 60, 20}}},
        {"the box offset moves every rectangle",
         {3, 1},
         {10, 20, 100, 100},
         {{10, 20, 100, 75}, {10, 95, 100, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bounds = LayOut(c.weights, c.box);
        ASSERT_EQ(bounds.size(), c.expected.size());
        for (std::size_t i = 0; i < bounds.size(); ++i) {
            const TreemapRect& e = c.expected[i];
            ExpectRect(bounds[i], e.x, e.y, e.w, e.h, static_cast<int>(i));
        }
    }
}

TEST(StripTreemap, DegenerateInputEndsWithEmptyRectangles) {
    // A total weight of zero, a box without width and a box without height each leave no area to
    // share out. The sizes must be exactly 0, so a NaN or an untouched -1 would fail.
    const std::vector<std::pair<std::vector<double>, TreemapRect>> cases = {
        {{0, 0, 0}, {0, 0, 100, 100}},
        {{1, 2, 3}, {0, 0, 0, 100}},
        {{1, 2, 3}, {0, 0, 100, 0}},
    };
    for (const auto& [weights, box] : cases) {
        for (const TreemapRect& r : LayOut(weights, box)) {
            EXPECT_EQ(r.w, 0.0);
            EXPECT_EQ(r.h, 0.0);
        }
    }
}

// On random weights and boxes: rows span the box width exactly, rows stack to the box
// height, areas are proportional to weights and the list order is kept row by row.
TEST(StripTreemap, RowsTileTheBoxOnRandomInput) {
    // The seed appears in the messages so that a failing case can be rerun. The distributions are
    // not fixed by the C++ standard, so a seed may give other input with another standard library.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        const int count = std::uniform_int_distribution<int>(1, 40)(random);
        std::vector<double> weights;
        double total = 0;
        for (int i = 0; i < count; ++i) {
            // Weights start at 1, which gives every item a positive width and lets a left edge at
            // box.x be read as the start of a row.
            weights.push_back(std::uniform_int_distribution<int>(1, 500)(random));
            total += weights.back();
        }
        // The origin is off zero and differs in x and y, so a dropped or swapped offset is
        // noticed.
        const TreemapRect box{3, 7, std::uniform_real_distribution<double>(20, 900)(random),
                              std::uniform_real_distribution<double>(20, 900)(random)};
        const auto bounds = LayOut(weights, box);
        // The tolerance grows with the box, as rounding errors in the coordinates do.
        const double eps = 1e-6 * (box.w + box.h);
        double rowTop = box.y;
        double rowRight = box.x;
        for (int i = 0; i < count; ++i) {
            const TreemapRect& r = bounds[static_cast<std::size_t>(i)];
            EXPECT_NEAR(r.w * r.h, weights[static_cast<std::size_t>(i)] / total * box.w * box.h,
                        eps * eps + 1e-6)
                << "seed " << seed << " item " << i;
            // A new row may begin only once the previous one has reached the right edge of the
            // box, and its top is the bottom of the item before it. The first item has no row
            // before it and is checked against the box corner.
            if (std::abs(r.x - box.x) < eps) {
                if (i > 0) {
                    EXPECT_NEAR(rowRight, box.x + box.w, eps) << "seed " << seed << " item " << i;
                    rowTop = bounds[static_cast<std::size_t>(i - 1)].y +
                             bounds[static_cast<std::size_t>(i - 1)].h;
                }
            } else {
                // Within a row an item must start where its left neighbour ended, which also
                // proves that the list order is kept.
                EXPECT_NEAR(r.x, rowRight, eps) << "seed " << seed << " item " << i;
            }
            EXPECT_NEAR(r.y, rowTop, eps) << "seed " << seed << " item " << i;
            rowRight = r.x + r.w;
        }
        // No later item closes the last row, so its right edge and the bottom of the whole stack
        // are checked here.
        const TreemapRect& last = bounds.back();
        EXPECT_NEAR(rowRight, box.x + box.w, eps) << "seed " << seed;
        EXPECT_NEAR(last.y + last.h, box.y + box.h, eps) << "seed " << seed;
    }
}
