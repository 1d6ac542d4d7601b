/*
 * Fills a set from a file or a list and keeps its per-element vectors parallel: slot j of the
 * names, masks, counts, rectangles and ids belongs to the same element. Both ways of filling store
 * the index before InitOwnMemberships, which builds the masks from it.
 */
#include "model/Set.h"

#include <utility>

#include "import/SetFile.h"

bool CSet::LoadFromFile(const std::string& path, unsigned setIndex, COLORREF setColor) {
    index = setIndex;
    color = setColor;
    std::vector<std::string> names;
    // Reading into a local list leaves the elements and the name as they were when the read fails;
    // index and color are already replaced by then.
    if (!ReadSetFile(path, names)) {
        return false;
    }
    elements = std::move(names);
    name = SetNameFromPath(path);
    InitOwnMemberships();
    return true;
}

void CSet::InitFromList(const std::vector<std::string>& names, const std::string& setName,
                        unsigned setIndex, COLORREF setColor) {
    index = setIndex;
    color = setColor;
    elements = names;
    name = setName;
    InitOwnMemberships();
}

void CSet::InitOwnMemberships() {
    const std::size_t n = elements.size();
    MembershipBits own;
    own.Set(index);
    membership.assign(n, own);
    membershipCount.assign(n, 1);
    cellRects.assign(n, CRect{});
    elementIds.assign(n, 0);
}

namespace {
template <typename T>
void Permute(std::vector<T>& items, const std::vector<int>& order) {
    std::vector<T> result;
    result.reserve(items.size());
    for (int from : order) {
        // Each entry of order is an old position: a, b, c with order 2, 0, 1 become c, a, b. Items
        // are moved out, so order must name every position exactly once.
        result.push_back(std::move(items[static_cast<std::size_t>(from)]));
    }
    items = std::move(result);
}
}  // namespace

void CSet::PermuteElements(const std::vector<int>& order) {
    Permute(elements, order);
    Permute(membership, order);
    Permute(membershipCount, order);
    Permute(cellRects, order);
    Permute(elementIds, order);
}

void CSet::HighlightByName(const std::string& elementName) {
    hoverIndex = -1;
    if (elementName.empty()) {
        return;
    }
    for (std::size_t j = 0; j < elements.size(); ++j) {
        // The first of equal names wins; without a match hoverIndex stays -1.
        if (elements[j] == elementName) {
            hoverIndex = static_cast<int>(j);
            return;
        }
    }
}
