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

// Calls visit(region, name) once for every element of the diagram's sets, with the region
// (kRegionSetA .. kRegionABC) its membership among them puts it in: one walk over the sets'
// elements, each counted with the first of the sets that holds it.
template <typename Visit>
void ForEachDiagramElement(const CSetCollection& collection, const CDiagramModel& model,
                           const Visit& visit) {
    if (!model.HasSets()) {
        return;
    }
    const int sets[3] = {model.a, model.b, model.HasC() ? model.c : -1};
    // The region of a membership among the diagram's sets: A, B, AB, C, AC, BC, ABC.
    static constexpr int kRegionOfSlots[8] = {kRegionNone, kRegionSetA, kRegionSetB, kRegionAB,
                                              kRegionSetC, kRegionAC,   kRegionBC,   kRegionABC};
    for (int slot = 0; slot < 3; ++slot) {
        const CSet* set = sets[slot] >= 0 ? collection.GetSet(sets[slot]) : nullptr;
        if (set == nullptr) {
            continue;
        }
        for (std::size_t j = 0; j < set->elements.size(); ++j) {
            unsigned held = 0;
            bool countedBefore = false;
            for (int other = 0; other < 3; ++other) {
                if (sets[other] >= 0 &&
                    set->membership[j].Test(static_cast<std::size_t>(sets[other]))) {
                    held |= 1u << other;
                    countedBefore = countedBefore || other < slot;
                }
            }
            if (!countedBefore) {
                visit(kRegionOfSlots[held], set->elements[j]);
            }
        }
    }
}

// The slots whose sets make up a region, in hatch order (A, B, C).
std::vector<DiagramSlot> SlotsOfRegion(int region);
