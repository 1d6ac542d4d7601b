#pragma once

#include <array>

#include "core/diagrams/Diagram.h"

// The number of elements in a region of the drawing, that is in exactly the region's sets
// among those shown: a set's elements that are in no other shown set, a pair's that are
// not in the third set, or the elements of all three.
long ExclusiveCount(const CDiagramModel& model, int region);

// Where the count of a region of the drawing can be written: the point of the region that
// lies farthest from every edge of it, and how far that is.
struct CRegionAnchor {
    bool found = false;  // false: the drawing shows no area for the region
    CDiagramPoint point;
    int clearance = 0;  // pixels from the point to the nearest edge of the region
};

// The anchors of regions 1 to 7 (index = region code; index 0 is unused), found by sampling
// the regions as drawn (the Fan's sectors end 2 degrees short) on a grid of `step` pixels over its
// client area and measuring each sample's distance to the nearest sample of another region.
std::array<CRegionAnchor, 8> FindRegionAnchors(const CDiagram& diagram, int step = 3);
