#pragma once

#include <optional>
#include <vector>

#include "core/diagrams/DiagramModel.h"
#include "core/diagrams/DiagramShapes.h"

// Angle constants of the Fan diagram, in radians: the full turn cut after nine decimals
// and everything derived from it.
inline constexpr double kFullTurn = 6.283185307;
inline constexpr double kSectorGap = kFullTurn / 180;  // 2 degrees
inline constexpr double kQuarterTurn = 1.57079632675;
inline constexpr double kThreeQuarterTurn = 4.71238898025;

// The Fan diagram: a disc cut into one sector per set, each sector's angle proportional to
// the set's elements outside the all-sets intersection, consecutive sectors overlapping by
// their pair's share, and a central disc for the elements common to all shown sets. Spans
// are in radians, counter-clockwise on screen from the right; C's span may run past the
// full turn onto the start of A.
struct CFanGeometry {
    int R = 0;  // outer radius; 0 when there is nothing to draw
    int rA = 0, rB = 0, rC = 0;
    double startA = 0, endA = 0, startB = 0, endB = 0, startC = 0, endC = 0;
    int r0 = 0;  // radius of the central disc
    int cx = 0, cy = 0;

    int Radius(DiagramSlot slot) const;
    double Start(DiagramSlot slot) const;
    double End(DiagramSlot slot) const;
};

CFanGeometry ComputeFanGeometry(const CDiagramModel& model);

// The region under a client point; the full spans count, not the shortened drawn ones.
DiagramRegion FanHitTest(const CFanGeometry& fan, const CDiagramModel& model, int x, int y);

// The outline of one set: a full circle, or a pie (the arc plus both radii to the centre)
// ending 2 degrees before the span's end so that neighbouring outlines stay apart.
struct CFanOutline {
    DiagramSlot slot = kSlotA;
    bool fullCircle = false;
    CDiagramCircle circle;  // fullCircle
    CDiagramArc arc;        // otherwise
};

// Everything the Fan drawing consists of, in drawing order: the outlines (pen of width 2
// in the set's colour), the hatched sector of the highlight, the central disc (white,
// dotted outline) and its hatching for the highlight.
struct CFanFigure {
    std::vector<CFanOutline> outlines;
    std::optional<CDiagramFill> highlightSector;
    std::optional<CDiagramCircle> disc;
    std::optional<CDiagramFill> discHatch;
};

CFanFigure DescribeFan(const CFanGeometry& fan, const CDiagramModel& model);

// The point at angle a (radians) on radius r around the centre, rounded half up.
CDiagramPoint FanPoint(const CFanGeometry& fan, double angle, int radius);
