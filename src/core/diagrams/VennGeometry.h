#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/diagrams/DiagramModel.h"
#include "core/diagrams/DiagramShapes.h"

// The Venn diagram: one circle per set with an area proportional to its size, placed by a
// fixed rule set (subsets concentric, disjoint sets side by side, other pairs overlapping
// as deep as the diameter of a circle standing for their intersection), then centred and
// scaled so that the figure plus 30 pixels just fits the view.
struct CVennGeometry {
    bool shown = false;  // false: nothing to draw (no sets, empty union, view too small)
    bool hasC = false;
    int rA = 0, rB = 0, rC = 0;
    int xA = 0, yA = 0, xB = 0, yB = 0, xC = 0, yC = 0;
    int cx = 0, cy = 0;  // centre of the view

    CDiagramCircle Circle(DiagramSlot slot) const;
    // The larger side of the bounding box of the shown circles.
    int Extent() const;
};

CVennGeometry ComputeVennGeometry(const CDiagramModel& model);
// The circles as placed around the view's centre, before the figure is fitted to the view.
CVennGeometry PlaceVennCircles(const CDiagramModel& model);

DiagramRegion VennHitTest(const CVennGeometry& venn, int x, int y);

// The two crossing points of two circles, ordered so that the arc of the first circle from
// P counter-clockwise to Q, followed by the arc of the second from Q to P, encloses the
// lens common to both; nothing when one lies inside the other or they are apart.
std::optional<std::pair<CDiagramPoint, CDiagramPoint>> IntersectCircles(const CDiagramCircle& c1,
                                                                        const CDiagramCircle& c2);

// Everything the Venn drawing consists of, in drawing order: the outlines (pen of width 2
// in the set's colour, A, B, then C) and the hatched highlight region on top.
struct CVennFigure {
    std::vector<std::pair<DiagramSlot, CDiagramCircle>> outlines;
    std::optional<CDiagramFill> highlight;
};

CVennFigure DescribeVenn(const CVennGeometry& venn, const CDiagramModel& model);

// The arc of circle from point `from` counter-clockwise to point `to` (both on it).
CDiagramArc ArcBetween(const CDiagramCircle& circle, CDiagramPoint from, CDiagramPoint to);
