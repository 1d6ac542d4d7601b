/*
 * Checks a workspace's set collection for internal consistency and describes the first mismatch as
 * text, an empty string meaning that none was found. The checks run in a fixed order because later
 * ones rely on earlier ones: the set count is bounded before set positions serve as bit numbers,
 * and array lengths are compared before the masks are read by element index. Nothing in the
 * collection is changed.
 */
#include "ModelInvariants.h"

#include <map>
#include <string_view>

namespace {

std::string Where(int k, std::size_t j, std::string_view what) {
    return "set " + std::to_string(k) + " element " + std::to_string(j) + ": " + std::string(what);
}

// CheckMasks indexes membership and membershipCount by element position, so the equal lengths
// established here are its precondition.
std::string CheckSetShape(const CSetCollection& collection, int k) {
    const CSet& set = *collection.GetSet(k);
    if (set.index != static_cast<unsigned>(k)) {
        return "set " + std::to_string(k) + " has index " + std::to_string(set.index);
    }
    if (set.color != collection.palette[static_cast<std::size_t>(k)]) {
        return "set " + std::to_string(k) + " is not coloured by its palette entry";
    }
    const std::size_t n = set.elements.size();
    if (set.membership.size() != n || set.membershipCount.size() != n ||
        set.cellRects.size() != n || set.elementIds.size() != n) {
        return "set " + std::to_string(k) + " has per-element arrays of different lengths";
    }
    return {};
}

// The sets holding each name, computed from the names alone.
std::map<std::string_view, MembershipBits> HoldersByName(const CSetCollection& collection) {
    // The keys are views into the collection's own strings, so the map must not outlive them or
    // survive a change to the elements. A name held by sets 0 and 3 ends with bits 0 and 3.
    std::map<std::string_view, MembershipBits> holders;
    for (int k = 0; k < collection.GetCount(); ++k) {
        for (const std::string& name : collection.GetSet(k)->elements) {
            holders[name].Set(static_cast<std::size_t>(k));
        }
    }
    return holders;
}

std::string CheckMasks(const CSetCollection& collection) {
    const auto holders = HoldersByName(collection);
    for (int k = 0; k < collection.GetCount(); ++k) {
        const CSet& set = *collection.GetSet(k);
        for (std::size_t j = 0; j < set.elements.size(); ++j) {
            // The lookup cannot miss, since the map was built from these same elements.
            if (set.membership[j] != holders.at(set.elements[j])) {
                return Where(k, j, "mask differs from the sets holding its name");
            }
            if (set.membershipCount[j] != set.membership[j].Count()) {
                return Where(k, j, "count differs from its mask");
            }
        }
    }
    return {};
}

std::string CheckVisibilityAndLabels(const CSetCollection& collection, bool labelledSets) {
    MembershipBits all;
    for (int k = 0; k < collection.GetCount(); ++k) {
        all.Set(static_cast<std::size_t>(k));
    }
    // Equality catches both a loaded set that is hidden and a stray bit for a set that does not
    // exist.
    if (collection.visibleSets != all) {
        return "visible sets are not exactly the loaded sets";
    }
    // An import without labels must leave none at all, so leftover labels count as a violation
    // too.
    const std::size_t expected = labelledSets ? static_cast<std::size_t>(collection.GetCount()) : 0;
    if (collection.labels.size() != expected) {
        return "labels do not match the sets one to one";
    }
    return {};
}

}  // namespace

std::string FindInvariantViolation(const CWorkspace& workspace, bool labelledSets) {
    const CSetCollection& collection = workspace.collection;
    if (collection.GetCount() > kMaxSets) {
        return "more than kMaxSets sets";
    }
    for (int k = 0; k < collection.GetCount(); ++k) {
        if (std::string problem = CheckSetShape(collection, k); !problem.empty()) {
            return problem;
        }
    }
    if (std::string problem = CheckMasks(collection); !problem.empty()) {
        return problem;
    }
    return CheckVisibilityAndLabels(collection, labelledSets);
}
