#pragma once

#include <vector>

#include "core/model/SetCollection.h"
#include "render/draw/DrawContext.h"

// The legend of colours beside a figure: one line per set, a swatch of its colour and its
// name in that colour (darkened where it is too pale to read on white).
class CSetLegend {
public:
    static constexpr int kLineHeight = 16;
    static constexpr int kPadding = 8;

    // sets: collection positions, in the order they are listed.
    CSetLegend(const CSetCollection& collection, std::vector<int> sets)
        : collection_(collection), sets_(std::move(sets)) {}

    // The visible sets in collection order.
    static std::vector<int> VisibleSets(const CSetCollection& collection);
    static CFont Font();

    // The room the column needs, padding included.
    CSize Measure(CDrawContext& dc) const;
    // The column with its top-left corner at (left, top).
    void Draw(CDrawContext& dc, int left, int top) const;

private:
    const CSetCollection& collection_;
    std::vector<int> sets_;
};
