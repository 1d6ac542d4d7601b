#pragma once

#include <vector>

#include "core/diagrams/DiagramShapes.h"
#include "core/model/SetCollection.h"

enum class DiagramKind { kFan, kVenn };

// A part of a diagram: none, one set, the intersection of two or of all three.
enum DiagramRegion {
    kRegionNone = 0,
    kRegionSetA = 1,
    kRegionSetB = 2,
    kRegionSetC = 3,
    kRegionAB = 4,
    kRegionAC = 5,
    kRegionBC = 6,
    kRegionABC = 7,
};

// Which sets a diagram shows, largest first, and the sizes of all their intersections.
struct CDiagramModel {
    DiagramKind kind = DiagramKind::kFan;
    int a = -1;  // collection positions; c = -1 with two sets; a or b = -1: nothing shown
    int b = -1;
    int c = -1;
    long sizeA = 0, sizeB = 0, sizeC = 0;
    long nAB = 0, nAC = 0, nBC = 0, nABC = 0;
    long unionSize = 0;
    int width = 0;  // client size of the view
    int height = 0;
    int highlight = kRegionNone;

    bool HasSets() const { return a >= 0 && b >= 0; }
    bool HasC() const { return c >= 0; }
};

// The model of the diagram of two (third = -1) or three sets: ordered by number of
// elements, largest first, keeping the given order among equal sizes; counts taken from
// the membership masks of A's and B's elements. A position that names no set leaves the
// model without sets. Size and highlight start at 0.
CDiagramModel ComputeDiagramModel(const CSetCollection& collection, DiagramKind kind, int first,
                                  int second, int third);

// The slots whose sets make up a region, in hatch order (A, B, C).
std::vector<DiagramSlot> SlotsOfRegion(int region);
