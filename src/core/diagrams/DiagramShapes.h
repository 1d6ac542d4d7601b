#pragma once

#include <vector>

// Plain descriptions of what a diagram consists of, in client pixels. Angles are in
// degrees, 0 pointing right and growing counter-clockwise on screen (y grows downward);
// every arc runs counter-clockwise from `from` to `to`.

struct CDiagramPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CDiagramPoint&, const CDiagramPoint&) = default;
};

struct CDiagramCircle {
    CDiagramPoint centre;
    int radius = 0;
    friend bool operator==(const CDiagramCircle&, const CDiagramCircle&) = default;
};

struct CDiagramArc {
    CDiagramPoint centre;
    int radius = 0;
    double startDegrees = 0.0;
    double sweepDegrees = 0.0;  // positive: counter-clockwise
    CDiagramPoint from;         // the pixel points where the arc starts and ends
    CDiagramPoint to;
};

// One step of a path: a straight line to a point, or an arc (which begins where the path
// stands, at arc.from).
struct CDiagramSegment {
    enum class Kind { kLine, kArc };
    Kind kind = Kind::kLine;
    CDiagramPoint to;  // kLine
    CDiagramArc arc;   // kArc
};

// A closed path: from start through every segment and back to start.
struct CDiagramPath {
    CDiagramPoint start;
    std::vector<CDiagramSegment> segments;
};

// A region to fill: a circle or a closed path.
struct CDiagramShape {
    enum class Kind { kCircle, kPath };
    Kind kind = Kind::kCircle;
    CDiagramCircle circle;
    CDiagramPath path;
};

// The shown sets by their place in the diagram (A largest), e.g. to pick hatch brushes:
// A rising diagonals, B falling diagonals, C vertical lines, each in its set's colour.
enum DiagramSlot { kSlotA = 0, kSlotB = 1, kSlotC = 2 };

// A region filled with the hatches of the named slots, one after the other.
struct CDiagramFill {
    CDiagramShape shape;
    std::vector<DiagramSlot> hatches;
};
