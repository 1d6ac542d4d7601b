#pragma once

#include <vector>

#include "core/model/Rect.h"
#include "core/model/SetCollection.h"

// Where the view of one tab goes. A view that is not placed keeps its position.
struct COverviewTile {
    bool shown = false;
    bool placed = false;
    CRect rect;  // the view's new rectangle when placed
};

// Margin around every view of the overview; neighbouring tiles stand twice as far apart.
inline constexpr int kOverviewMargin = 10;

// Tiles the overview: area is the tab window's client area, tab i hosts the view of set i.
// Every visible set gets a tile proportional to its number of elements (strip treemap in
// tab order, even rows mirrored so that the tiles read as a serpentine), shrunk by the
// margin. Each visible set's elements are sorted by membership and laid out as a grid
// with the smallest cell of all visible sets (at most 1000 pixels), so that cells are
// equally large in every tile. With a single tab its view fills the area less the margin
// and keeps its own cell size. Returns one entry per tab.
std::vector<COverviewTile> LayoutOverview(CSetCollection& collection, const CRect& area,
                                          int tabCount);

// A set shown alone in the tab window: square cells as large as lets every shown element
// fit the area (between kAloneMinCell and kAloneMaxCell pixels); when even the smallest do
// not fit, the view runs taller than the area, less the scroll bar's width, and scrolls.
inline constexpr int kAloneMinCell = 4;
inline constexpr int kAloneMaxCell = 60;
struct CAloneLayout {
    int viewWidth = 0;
    int viewHeight = 0;  // taller than the area when it has to scroll
    int cellSide = 0;
    bool scrolls = false;
};
// Lays the set's cells out for a view in area (already less its margins).
CAloneLayout LayoutSetAlone(CSet& set, int areaWidth, int areaHeight, int scrollBarWidth);

// The strip treemap of the weights in box, as integer rectangles (truncated), with every
// even-numbered row of more than one rectangle re-placed from right to left.
std::vector<CRect> SerpentineTiles(const std::vector<double>& weights, const CRect& box);
