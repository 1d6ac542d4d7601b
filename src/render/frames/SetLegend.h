#pragma once

#include <vector>

#include "core/model/SetCollection.h"
#include "render/draw/DrawContext.h"

// The legend of colours beside a figure: one line per set, a swatch of its colour and its
// name in that colour (darkened where it is too pale to read on white). Given a height, a
// legend taller than it flows into further columns, so that a hundred sets do not make a
// figure many times as high as its picture.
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

    // The room the legend needs, padding included; maxHeight 0: one column however tall.
    CSize Measure(CDrawContext& dc, int maxHeight = 0) const;
    // The legend with its top-left corner at (left, top), in the columns Measure gives.
    void Draw(CDrawContext& dc, int left, int top, int maxHeight = 0) const;

private:
    int LinesPerColumn(int maxHeight) const;
    // The swatch, the gap and the widest name.
    int ColumnWidth(CDrawContext& dc) const;

    const CSetCollection& collection_;
    std::vector<int> sets_;
};
