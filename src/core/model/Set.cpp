/*
 * Fills one set's parallel arrays, sorts them by membership and lays its elements out as a grid of
 * cells in a tile. Filling gives placeholder memberships and ids, which the collection replaces
 * once it knows the other sets. For the grid, SetArea and SetFilter compute a cell size from the
 * tile and the number of shown elements, and ApplyCellSize turns a size into rectangles, which
 * ElementAt searches. A new area or order therefore needs ApplyCellSize before the rectangles fit
 * again.
 */
#include "core/model/Set.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "core/import/SetFile.h"
#include "core/model/Permutation.h"

// The path serves to name the set; the contents arrive in names. Index and colour are stored even
// when there are no names, so an empty set still knows its position.
bool CSet::LoadFromFile(const std::string& path, std::optional<std::vector<std::string>> names,
                        unsigned setIndex, COLORREF setColor) {
    index = setIndex;
    color = setColor;
    if (!names) {
        return false;
    }
    elements = std::move(*names);
    name = SetNameFromPath(path);
    InitOwnMemberships();
    return true;
}

void CSet::InitFromList(std::vector<std::string> names, std::string setName, unsigned setIndex,
                        COLORREF setColor) {
    index = setIndex;
    color = setColor;
    elements = std::move(names);
    name = std::move(setName);
    InitOwnMemberships();
}

// Needs index to be set first. Each element starts as held by this set alone, with a count of 1,
// and the ids of 0 stand in until the collection assigns real ones.
void CSet::InitOwnMemberships() {
    const std::size_t n = elements.size();
    MembershipBits own;
    own.Set(index);
    membership.assign(n, own);
    membershipCount.assign(n, 1);
    cellRects.assign(n, CRect{});
    elementIds.assign(n, 0);
}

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
        if (elements[j] == elementName) {
            hoverIndex = static_cast<int>(j);
            return;
        }
    }
}

namespace {
constexpr int kHeaderHeight = 15;
}  // namespace

// A counting sort by membership count, largest first; elements of equal count keep their
// order, so sorting again without a change of memberships changes nothing.
void CSet::SortByMembership() {
    // After a load the elements usually come in this order already.
    if (std::is_sorted(membershipCount.begin(), membershipCount.end(), std::greater<>())) {
        return;
    }
    // The extra slot lets a count of kMaxSets be used as an index.
    std::array<std::vector<int>, kMaxSets + 1> byCount;
    for (std::size_t j = 0; j < membershipCount.size(); ++j) {
        byCount[membershipCount[j]].push_back(static_cast<int>(j));
    }
    std::vector<int> order;
    order.reserve(membershipCount.size());
    // Walking the buckets backwards puts the largest counts first: counts 1, 3, 1, 2 give the
    // order 1, 3, 0, 2.
    for (auto bucket = byCount.rbegin(); bucket != byCount.rend(); ++bucket) {
        order.insert(order.end(), bucket->begin(), bucket->end());
    }
    PermuteElements(order);
}

void CSet::SetArea(int width, int height) {
    areaWidth = width;
    // Even a low tile keeps the band for its label: its glyphs would otherwise lie under the
    // label's text.
    headerHeight = kHeaderHeight;
    // Negative for a tile lower than its header; SetFilter then takes a ratio of 0.
    gridHeight = height - headerHeight;
    SetFilter(filterThreshold, filterMode, false);
}

// Filtered-out elements have empty rectangles, which contain no point, so they cannot be hit.
int CSet::ElementAt(int x, int y) const {
    for (std::size_t i = 0; i < cellRects.size(); ++i) {
        if (cellRects[i].Contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A threshold of 0, or a mode other than Hide, leaves all elements in the grid.
bool CSet::IsFilteredOut(std::size_t j) const {
    return filterMode == FilterMode::Hide && filterThreshold != 0 &&
           membershipCount[j] < filterThreshold;
}

void CSet::SetFilter(int threshold, FilterMode mode, bool apply) {
    filterThreshold = threshold;
    filterMode = mode;
    shownCount = 0;
    for (std::size_t j = 0; j < elements.size(); ++j) {
        shownCount += IsFilteredOut(j) ? 0 : 1;
    }
    const double k = shownCount;
    const double w = areaWidth;
    const double h = gridHeight;
    // A tile smaller than its margins has no meaningful grid; it still gets finite cells.
    const double ratio = (w > 0 && h > 0) ? k * w / h : 0.0;
    // Picks columns so that cells come out roughly square. Twelve shown elements in 300 by 100
    // give a ratio of 36, hence 7 columns, 2 rows and cells of about 42.9 by 50 before the minimum
    // side applies. Adding 1 keeps the divisor above zero when nothing is shown.
    const int columns = static_cast<int>(std::sqrt(ratio)) + 1;
    const int rows = (shownCount + columns - 1) / columns;
    cellWidth = std::max(w / columns, minCellSide);
    cellHeight = std::max(h / std::max(rows, 1), minCellSide);
    if (apply) {
        ApplyCellSize(cellWidth, cellHeight);
    }
}

void CSet::GetCellSize(double& width, double& height) const {
    width = cellWidth;
    height = cellHeight;
}

void CSet::ApplyCellSize(double width, double height) {
    cellWidth = width;
    cellHeight = height;
    // Whole cells that fit the width: 300 with cells of 40 gives 7. A tile narrower than a cell
    // gives 0, which becomes 1 so that the division below is defined.
    int columns = static_cast<int>(areaWidth / cellWidth);
    if (columns < 2) {
        columns = 1;
    }
    int position = 0;
    for (std::size_t j = 0; j < elements.size(); ++j) {
        if (IsFilteredOut(j)) {
            cellRects[j] = CRect{};
            continue;
        }
        // position counts shown elements, so hidden ones leave no gap.
        const int column = position % columns;
        const int row = position / columns;
        // Both edges are rounded from the same products, so neighbours meet exactly: at a width of
        // 42.5, column 1 spans 42 to 85 and column 2 starts at 85.
        cellRects[j] = CRect{static_cast<int>(column * cellWidth),
                             headerHeight + static_cast<int>(row * cellHeight),
                             static_cast<int>((column + 1) * cellWidth),
                             headerHeight + static_cast<int>((row + 1) * cellHeight)};
        ++position;
    }
}
