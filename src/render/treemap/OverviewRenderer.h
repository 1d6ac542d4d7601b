#pragma once

#include <vector>

#include "core/model/SetCollection.h"
#include "core/treemap/OverviewLayout.h"
#include "render/draw/DrawContext.h"

// Paints the tab window behind the overview's views: white, and around every shown view a
// frame as wide as the margin that fades from the set's colour to white. Tile i is the
// view of set i. The views paint themselves on top.
class COverviewRenderer {
public:
    explicit COverviewRenderer(const CSetCollection& collection) : collection_(collection) {}

    void DrawFrames(CDrawContext& dc, const CRect& client,
                    const std::vector<COverviewTile>& tiles) const;

private:
    const CSetCollection& collection_;
};
