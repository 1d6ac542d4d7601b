#include "core/treemap/StripTreemap.h"

#include <cmath>
#include <limits>

void StripTreemap::Layout(TreemapItemList list, TreemapRect box) {
    double total = 0.0;
    for (int i = 0; i < list.count; ++i) {
        total += list.items[i].weight;
    }
    // Without weight or without room nothing can be proportional: every item gets an
    // empty rectangle at the box's corner.
    if (!(total > 0.0) || !(box.w > 0.0) || !(box.h > 0.0)) {
        for (int i = 0; i < list.count; ++i) {
            list.items[i].bounds = TreemapRect{box.x, box.y, 0.0, 0.0};
        }
        return;
    }
    const double scale = std::sqrt(box.w * box.h / total);
    list_ = list;
    rowWidth_ = box.w / scale;
    double yOffset = 0.0;
    int start = 0;
    while (start < list.count) {
        const int n = RowLength(start);
        for (int i = start; i < start + n; ++i) {
            Item(i).bounds.y += yOffset;
        }
        yOffset += Item(start).bounds.h;
        start += n;
    }
    for (int i = 0; i < list.count; ++i) {
        TreemapRect& r = Item(i).bounds;
        r = TreemapRect{r.x * scale + box.x, r.y * scale + box.y, r.w * scale, r.h * scale};
    }
}

double StripTreemap::LayoutRow(int start, int n) {
    double rowWeight = 0.0;
    for (int i = start; i < start + n; ++i) {
        rowWeight += Item(i).weight;
    }
    const double h = rowWeight / rowWidth_;
    double x = 0.0;
    for (int i = start; i < start + n; ++i) {
        const double width = Item(i).weight / h;
        Item(i).bounds = TreemapRect{x, 0.0, width, h};
        x += width;
    }
    return h;
}

double StripTreemap::AverageAspect(int start, int n) const {
    double sum = 0.0;
    for (int i = start; i < start + n; ++i) {
        const TreemapRect& r = Item(i).bounds;
        sum += (r.w / r.h > r.h / r.w) ? r.w / r.h : r.h / r.w;
    }
    return sum / static_cast<double>(n);
}

// An undefined ratio (NaN, from a zero-weight item opening the row) never compares as
// greater or equal, so such a row takes every remaining item.
int StripTreemap::RowLength(int start) {
    double prev = std::numeric_limits<double>::max();
    int n = 0;
    while (true) {
        ++n;
        LayoutRow(start, n);
        const double ar = AverageAspect(start, n);
        if (ar >= prev) {
            --n;
            LayoutRow(start, n);
            return n;
        }
        if (start + n >= list_.count) {
            return n;
        }
        prev = ar;
    }
}
