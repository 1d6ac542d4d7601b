/*
 * Works out which set takes which place in a diagram and how large their intersections are. The
 * counts come from the membership masks, whose bits are collection positions, so no names are
 * compared.
 */
#include "core/diagrams/DiagramModel.h"

#include <algorithm>
#include <array>

CDiagramModel ComputeDiagramModel(const CSetCollection& collection, DiagramKind kind, int first,
                                  int second, int third) {
    CDiagramModel model;
    model.kind = kind;
    const bool three = third >= 0;
    if (collection.GetSet(first) == nullptr || collection.GetSet(second) == nullptr ||
        (three && collection.GetSet(third) == nullptr)) {
        return model;
    }
    std::array<int, 3> order = {first, second, third};
    const auto size = [&](int k) { return collection.GetSet(k)->GetElementCount(); };
    // With two sets the -1 in third place must stay out of the sort, because size dereferences the
    // set it looks up.
    std::stable_sort(order.begin(), order.begin() + (three ? 3 : 2),
                     [&](int x, int y) { return size(x) > size(y); });
    model.a = order[0];
    model.b = order[1];
    model.c = three ? order[2] : -1;
    const CSet& a = *collection.GetSet(model.a);
    const CSet& b = *collection.GetSet(model.b);
    model.sizeA = a.GetElementCount();
    model.sizeB = b.GetElementCount();
    const auto ub = static_cast<std::size_t>(model.b);
    if (!three) {
        model.nAB = std::count_if(a.membership.begin(), a.membership.end(),
                                  [&](const MembershipBits& m) { return m.Test(ub); });
        model.unionSize = model.sizeA + model.sizeB - model.nAB;
        return model;
    }
    const auto uc = static_cast<std::size_t>(model.c);
    model.sizeC = collection.GetSet(model.c)->GetElementCount();
    // One walk over A gives every count that involves A; only B with C needs a walk over B.
    for (const MembershipBits& m : a.membership) {
        model.nAB += m.Test(ub) ? 1 : 0;
        model.nAC += m.Test(uc) ? 1 : 0;
        model.nABC += (m.Test(ub) && m.Test(uc)) ? 1 : 0;
    }
    model.nBC = std::count_if(b.membership.begin(), b.membership.end(),
                              [&](const MembershipBits& m) { return m.Test(uc); });
    // Inclusion and exclusion: sizes 5, 4 and 3 with pairs 2, 1 and 1 and a triple of 1 give 12 -
    // 4 + 1 = 9.
    model.unionSize =
        model.sizeA + model.sizeB + model.sizeC - model.nAB - model.nAC - model.nBC + model.nABC;
    return model;
}

// No region, or an unknown value, gives an empty list.
std::vector<DiagramSlot> SlotsOfRegion(int region) {
    switch (region) {
        case kRegionSetA:
            return {kSlotA};
        case kRegionSetB:
            return {kSlotB};
        case kRegionSetC:
            return {kSlotC};
        case kRegionAB:
            return {kSlotA, kSlotB};
        case kRegionAC:
            return {kSlotA, kSlotC};
        case kRegionBC:
            return {kSlotB, kSlotC};
        case kRegionABC:
            return {kSlotA, kSlotB, kSlotC};
        default:
            return {};
    }
}
