/*
 * Computes where the views of the sets go and how large their cells are. The overview runs in two
 * passes: the first gives each visible set its tile and asks for the cell size that suits it, the
 * second applies the smallest width and height to all of them. SerpentineTiles turns the treemap's
 * real-valued rectangles into pixel tiles and mirrors alternate rows. A set shown alone takes a
 * separate path that searches for a square cell and decides whether to scroll.
 */
#include "core/treemap/OverviewLayout.h"

#include <algorithm>
#include <cmath>

#include "core/model/ParallelFor.h"
#include "core/treemap/StripTreemap.h"

namespace {

constexpr double kMaxCommonCell = 1000.0;

// Truncates toward zero as the layout's conversion to pixels does. A row opened by an
// empty set divides zero by zero, and that tile has no pixels rather than an undefined size.
int TruncateToPixel(double v) {
    if (!std::isfinite(v)) {
        return 0;
    }
    // The clamp keeps the value within int's range, since converting a larger double would be
    // undefined.
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// Re-places the rectangles first .. last - 1 of one row from right to left, keeping
// their widths: the first ends where the row's span ends.
void MirrorRow(std::vector<CRect>& tiles, std::size_t first, std::size_t last) {
    // Widths 30, 20 and 10 from left edge 0 give a span of 60, so the tiles become 30..60, 10..30
    // and 0..10. Summing the integer widths keeps the mirrored row on exactly the pixels it had.
    int span = 0;
    for (std::size_t i = first; i < last; ++i) {
        span += tiles[i].Width();
    }
    int right = tiles[first].left + span;
    for (std::size_t i = first; i < last; ++i) {
        const int width = tiles[i].Width();
        tiles[i].right = right;
        tiles[i].left = right - width;
        right -= width;
    }
}

std::vector<COverviewTile> LayoutSingleTab(CSetCollection& collection, const CRect& area) {
    std::vector<COverviewTile> tiles(1);
    const CRect inner = area.Shrunk(kOverviewMargin);
    // The view is placed even when its set is hidden or absent; only shown and the cell size
    // depend on a visible set.
    tiles[0].placed = true;
    tiles[0].rect = inner;
    CSet* set = collection.GetSet(0);
    if (set != nullptr) {
        set->SetArea(inner.Width(), inner.Height());
    }
    if (set != nullptr && collection.IsVisible(0)) {
        tiles[0].shown = true;
        double width = 0.0;
        double height = 0.0;
        set->GetCellSize(width, height);
        set->ApplyCellSize(width, height);
    }
    return tiles;
}

}  // namespace

std::vector<CRect> SerpentineTiles(const std::vector<double>& weights, const CRect& box) {
    std::vector<TreemapItem> items(weights.size());
    for (std::size_t i = 0; i < weights.size(); ++i) {
        items[i].weight = weights[i];
    }
    StripTreemap layout;
    layout.Layout(TreemapItemList{items.data(), static_cast<std::int32_t>(items.size())},
                  TreemapRect{static_cast<double>(box.left), static_cast<double>(box.top),
                              static_cast<double>(box.Width()), static_cast<double>(box.Height())});
    std::vector<CRect> tiles;
    tiles.reserve(items.size());
    for (const TreemapItem& item : items) {
        const TreemapRect& b = item.bounds;
        const int left = TruncateToPixel(b.x);
        const int top = TruncateToPixel(b.y);
        // The far edge is truncated from the sum, not from the width, so neighbours meet: x 10.6
        // and w 5.6 end at 16, where the next tile starts, while 10 + 5 would leave a gap.
        const int right = std::isfinite(b.w) ? TruncateToPixel(b.x + b.w) : left;
        const int bottom = std::isfinite(b.h) ? TruncateToPixel(b.y + b.h) : top;
        tiles.push_back(CRect{left, top, right, bottom});
    }
    // A row is a run of rectangles of equal top.
    int rowNumber = 0;
    for (std::size_t first = 0; first < tiles.size();) {
        std::size_t last = first + 1;
        while (last < tiles.size() && tiles[last].top == tiles[first].top) {
            ++last;
        }
        ++rowNumber;
        // Rows count from 1, so the second, fourth and so on are mirrored. A row of one tile still
        // counts.
        if (rowNumber % 2 == 0 && last - first > 1) {
            MirrorRow(tiles, first, last);
        }
        first = last;
    }
    return tiles;
}

std::vector<COverviewTile> LayoutOverview(CSetCollection& collection, const CRect& area,
                                          int tabCount) {
    if (collection.CountVisible() == 0) {
        return std::vector<COverviewTile>(static_cast<std::size_t>(std::max(tabCount, 0)));
    }
    if (tabCount == 1) {
        return LayoutSingleTab(collection, area);
    }
    std::vector<COverviewTile> tiles(static_cast<std::size_t>(std::max(tabCount, 0)));
    // These three lists run in parallel and skip hidden sets; shownTabs leads back to the tab.
    // With tabs 0 and 2 visible, entry 1 belongs to tab 2.
    std::vector<int> shownTabs;
    std::vector<CSet*> shownSets;
    std::vector<double> weights;
    for (int i = 0; i < tabCount; ++i) {
        CSet* set = collection.GetSet(i);
        if (set != nullptr && collection.IsVisible(static_cast<unsigned>(i))) {
            tiles[static_cast<std::size_t>(i)].shown = true;
            shownTabs.push_back(i);
            shownSets.push_back(set);
            weights.push_back(static_cast<double>(set->GetElementCount()));
        }
    }
    const std::vector<CRect> rects = SerpentineTiles(weights, area);
    // Each set's grid depends on its own elements and tile only, so the sets are laid out
    // side by side; the common cell is the smallest of all.
    const int shownCount = static_cast<int>(shownSets.size());
    std::vector<double> widths(shownSets.size());
    std::vector<double> heights(shownSets.size());
    // Each call writes only its own set, tile and slots of widths and heights, so no lock is
    // needed.
    ParallelFor(0, shownCount, ParallelThreads(), [&](int t) {
        const std::size_t s = static_cast<std::size_t>(t);
        CSet& set = *shownSets[s];
        set.SortByMembership();
        const CRect inner = rects[s].Shrunk(kOverviewMargin);
        COverviewTile& tile = tiles[static_cast<std::size_t>(shownTabs[s])];
        tile.placed = true;
        tile.rect = inner;
        set.SetArea(inner.Width(), inner.Height());
        set.GetCellSize(widths[s], heights[s]);
    });
    // Width and height are minimised separately, so the result may mix two sets: 12 x 8 and 9 x 10
    // give 9 x 8.
    double commonWidth = kMaxCommonCell;
    double commonHeight = kMaxCommonCell;
    for (std::size_t s = 0; s < shownSets.size(); ++s) {
        commonWidth = std::min(commonWidth, widths[s]);
        commonHeight = std::min(commonHeight, heights[s]);
    }
    ParallelFor(0, shownCount, ParallelThreads(), [&](int t) {
        shownSets[static_cast<std::size_t>(t)]->ApplyCellSize(commonWidth, commonHeight);
    });
    return tiles;
}

namespace {

// Rows of a grid of square cells of this side holding count cells across width.
int GridHeight(int count, int width, int side) {
    // At least one column avoids dividing by zero when the width is below one cell. Ten cells of
    // side 10 in width 35 take 3 columns and 4 rows, height 40.
    const int columns = std::max(1, width / side);
    return (count + columns - 1) / columns * side;
}

}  // namespace

CAloneLayout LayoutSetAlone(CSet& set, int areaWidth, int areaHeight, int scrollBarWidth) {
    CAloneLayout layout;
    set.SetArea(areaWidth, areaHeight);
    const int count = set.shownCount;
    const int header = set.headerHeight;
    int side = kAloneMaxCell;
    // Ten elements in a 100 x 100 area with a header of 20 stop at side 25, where 4 columns and 3
    // rows need 75 of the 80 pixels left; side 26 would need 104.
    while (side > kAloneMinCell && GridHeight(count, areaWidth, side) > areaHeight - header) {
        --side;
    }
    layout.viewWidth = areaWidth;
    // The loop also ends at the smallest side without a fit, so the fit is tested again here.
    if (header + GridHeight(count, areaWidth, side) > areaHeight) {
        layout.scrolls = true;
        layout.viewWidth = std::max(1, areaWidth - scrollBarWidth);
        set.SetArea(layout.viewWidth, areaHeight);
    }
    layout.cellSide = side;
    // Measured with the final width, because room given to the scroll bar can cost a column and
    // add rows.
    layout.viewHeight = std::max(areaHeight, header + GridHeight(count, layout.viewWidth, side));
    set.ApplyCellSize(side, side);
    return layout;
}
