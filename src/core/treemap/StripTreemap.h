#pragma once

#include "core/treemap/TreemapLayout.h"

// Ordered squarified strip treemap: the items fill full-width rows from top to bottom,
// each row keeping list order from left to right, and a row takes one more item only
// while that strictly lowers the average aspect ratio of its items. Rows are measured
// again from their first item for each candidate length (quadratic in the row length,
// which is fine for the at most 128 tiles of the overview).
class StripTreemap : public TreemapLayout {
public:
    void Layout(TreemapItemList list, TreemapRect box) override;
    std::string GetName() const override { return "StripTreemap"; }
    std::string GetDescription() const override { return "An Ordered Squarified Treemap"; }

private:
    // In scaled units, where an item's area is its weight. LayoutRow lays items start ..
    // start + n - 1 out as one row of the row width at y = 0 and returns its height;
    // RowLength finds how many items the row at start takes and leaves them laid out so.
    double LayoutRow(int start, int n);
    double AverageAspect(int start, int n) const;
    int RowLength(int start);
    TreemapItem& Item(int i) const { return list_.items[i]; }

    TreemapItemList list_;
    double rowWidth_ = 0.0;
};
