#include "core/matrix/PermMatrix.h"

#include <algorithm>
#include <numeric>

#include "core/matrix/ClusterConcordance.h"
#include "core/matrix/ColumnGrouping.h"
#include "core/matrix/SimilarityOrders.h"
#include "core/model/Permutation.h"
#include "core/model/Workspace.h"

namespace {

constexpr std::uint8_t kShown = 255;
constexpr int kNoSet = kMaxSets;  // hoverSet below the last visible row

template <typename T>
std::vector<T> Pick(const std::vector<T>& items, const std::vector<int>& indices) {
    std::vector<T> result;
    result.reserve(indices.size());
    for (int i : indices) {
        result.push_back(items[static_cast<std::size_t>(i)]);
    }
    return result;
}

}  // namespace

CPermMatrix::CPermMatrix(CWorkspace& workspace) : workspace_(workspace) {}

bool CPermMatrix::ClusterMode() const {
    return workspace_.clusterComparisonMode != 0;
}

const MembershipBits& CPermMatrix::VisibleSets() const {
    return workspace_.collection.visibleSets;
}

void CPermMatrix::Rebuild(const COrderingProgress& progress) {
    CSetCollection& collection = workspace_.collection;
    if (ClusterMode()) {
        GroupClusterSets(collection);
    }
    Reset();
    for (int k = 0; k < collection.GetCount(); ++k) {
        AddSet(*collection.GetSet(k));
    }
    BuildColumns(progress);
}

void CPermMatrix::Reset() {
    elements.clear();
    membership.clear();
    membershipCount.clear();
    universeNames.clear();
    universeBits.clear();
    universeCounts.clear();
    columnVisible.clear();
    columnGroups.clear();
    groupMembers.clear();
    visibleColumns = 0;
    diagramSets = {-1, -1, -1};
    setCount = 0;
    gridTop = 0;
    labelBand = 0;
    setLabelWidth = 0;
    filterThreshold = 0;
    maxExtra = 0;
    hoverColumn = -1;
    hoverSet = -1;
    const CSetCollection& collection = workspace_.collection;
    setColours.clear();
    for (int k = 0; k < collection.GetCount(); ++k) {
        setColours.push_back(collection.GetSet(k)->color);
    }
}

void CPermMatrix::AddSet(const CSet& set) {
    ++setCount;
    const bool first = setCount == 1;
    // An element held by an earlier set was contributed by that set already.
    MembershipBits earlierSets;
    for (unsigned k = 0; k < set.index; ++k) {
        earlierSets.Set(k);
    }
    for (std::size_t j = 0; j < set.elements.size(); ++j) {
        if (!first && (set.membership[j] & earlierSets).Any()) {
            continue;
        }
        universeNames.push_back(set.elements[j]);
        universeBits.push_back(set.membership[j]);
        universeCounts.push_back(set.membershipCount[j]);
    }
}

void CPermMatrix::SortUniverseByName() {
    if (std::is_sorted(universeNames.begin(), universeNames.end())) {
        return;
    }
    std::vector<int> order(universeNames.size());
    std::iota(order.begin(), order.end(), 0);
    // std::string compares as unsigned bytes, the case-sensitive byte order wanted here.
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return universeNames[static_cast<std::size_t>(a)] <
               universeNames[static_cast<std::size_t>(b)];
    });
    Permute(universeNames, order);
    Permute(universeBits, order);
    Permute(universeCounts, order);
}

void CPermMatrix::BuildColumns(const COrderingProgress& progress) {
    // The columns change under a remembered hover, so it goes; a set focused from its label
    // stays focused, marked by the new column count.
    const bool focusOnSetLabel =
        hoverSet >= 0 && hoverSet < setCount && hoverColumn >= 0 && hoverColumn == GetColumnCount();
    hoverSet = focusOnSetLabel ? hoverSet : -1;
    if (!ClusterMode()) {
        SortUniverseByName();
    }
    CColumnGrouping grouping = GroupEqualPatterns(universeBits, VisibleSets());
    elements = Pick(universeNames, grouping.firstOfColumn);
    membership = Pick(universeBits, grouping.firstOfColumn);
    membershipCount = Pick(universeCounts, grouping.firstOfColumn);
    columnGroups = std::move(grouping.groups);
    groupMembers = std::move(grouping.members);
    maxExtra = grouping.maxExtra;
    FilterColumns(filterThreshold, filterMode);
    if (!ClusterMode()) {
        ReapplyColumnOrder(progress);
    }
    hoverColumn = focusOnSetLabel ? GetColumnCount() : -1;
}

// A column whose elements lie only in hidden sets belongs to no row on show, so it is
// hidden in both modes; filtering out also hides the columns in fewer visible sets than
// the threshold, greying out leaves them to be drawn grey.
void CPermMatrix::FilterColumns(int threshold, int mode) {
    filterThreshold = threshold;
    filterMode = mode;
    columnVisible.assign(membership.size(), kShown);
    visibleColumns = GetColumnCount();
    const MembershipBits& visible = VisibleSets();
    const int least = mode == 0 ? std::max(threshold, 1) : 1;
    for (std::size_t c = 0; c < membership.size(); ++c) {
        if (membership[c].CountCommon(visible) < least) {
            columnVisible[c] = 0;
            --visibleColumns;
        }
    }
}

void CPermMatrix::ReapplyColumnOrder(const COrderingProgress& progress) {
    switch (columnOrder) {
        case ColumnOrder::Clustering:
            OrderColumnsByClustering(progress);
            break;
        case ColumnOrder::SpanningTree:
            OrderColumnsBySpanningTree(progress);
            break;
        case ColumnOrder::ByName:
            SortColumnsByName();
            break;
        case ColumnOrder::ByMembership:
            SortColumnsByMembership();
            break;
        case ColumnOrder::ByAggregation:
            SortColumnsByAggregation();
            break;
    }
}

int CPermMatrix::ComputeCellSize(int viewWidth, int viewHeight) {
    const int k = GetColumnCount();
    const int reserve = setLabelWidth > 0 ? setLabelWidth : 200;
    const int w = k <= 0 ? 0 : (viewWidth - reserve) / k;
    int h = 0;
    if (setCount > 0) {
        if (labelBand > 0) {
            const int concordanceRow = ClusterMode() ? 1 : 0;
            h = (viewHeight - labelBand) / (setCount + 2 + concordanceRow);
        } else {
            h = (viewHeight - 80) / setCount;
        }
    }
    const int side = std::min(w, h);
    cellSize = side <= 10 ? 10 : side;
    return 2;
}

int CPermMatrix::ColumnOfShownPosition(int position) const {
    int shown = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        if (IsColumnShown(c) && ++shown == position + 1) {
            return c;
        }
    }
    return GetColumnCount();
}

int CPermMatrix::HitTest(int x, int y, int& outSet, int& outColumn) {
    outSet = -1;
    outColumn = -1;
    const MembershipBits& visible = VisibleSets();
    if (visible.None()) {
        return kHitNothing;
    }
    hoverColumn = ColumnOfShownPosition(x / cellSize);
    hoverSet = -1;
    if (y > gridTop) {
        const int row = (y - gridTop) / cellSize;
        hoverSet = kNoSet;
        int seen = 0;
        for (int k = 0; k < kMaxSets; ++k) {
            if (visible.Test(static_cast<std::size_t>(k)) && seen++ == row) {
                hoverSet = k;
                break;
            }
        }
    }
    const bool realColumn = hoverColumn >= 0 && hoverColumn < GetColumnCount();
    if (hoverSet == -1 && realColumn) {
        outColumn = hoverColumn;
        return kHitColumnHeader;
    }
    if (!realColumn && hoverSet >= 0 && hoverSet < setCount) {
        outSet = hoverSet;
        return kHitSetLabel;
    }
    if (realColumn && hoverSet >= 0 && hoverSet < kNoSet &&
        membership[static_cast<std::size_t>(hoverColumn)].Test(
            static_cast<std::size_t>(hoverSet))) {
        outSet = hoverSet;
        outColumn = hoverColumn;
        return kHitCell;
    }
    return kHitNothing;
}

bool CPermMatrix::HoverIsColumn() const {
    return VisibleSets().Any() && hoverSet == -1 && hoverColumn >= 0 &&
           hoverColumn < GetColumnCount();
}

void CPermMatrix::SetFocusSet(int set) {
    hoverColumn = GetColumnCount();
    hoverSet = set;
}

void CPermMatrix::SetDiagramSets(int a, int b, int c) {
    diagramSets = {a, b, c};
    hoverColumn = -1;
    if (a != -1 && b == -1) {
        SetFocusSet(a);
    }
}

int CPermMatrix::GetMaxMembership() const {
    if (membershipCount.empty()) {
        return 0;
    }
    return *std::max_element(membershipCount.begin(), membershipCount.end());
}

int CPermMatrix::RowOfSet(int set) const {
    int row = -1;
    const MembershipBits& visible = VisibleSets();
    for (int k = 0; k <= set && k < kMaxSets; ++k) {
        row += visible.Test(static_cast<std::size_t>(k)) ? 1 : 0;
    }
    return row;
}

int CPermMatrix::ScreenColumn(int column) const {
    if (column < 0) {
        return -1;
    }
    int position = -1;
    for (int c = 0; c <= column && c < GetColumnCount(); ++c) {
        position += IsColumnShown(c) ? 1 : 0;
    }
    return position;
}

void CPermMatrix::PermuteColumns(const std::vector<int>& order) {
    Permute(elements, order);
    Permute(membership, order);
    Permute(membershipCount, order);
    Permute(columnVisible, order);
    Permute(columnGroups, order);
}

template <typename Before>
void CPermMatrix::SortColumns(ColumnOrder kind, Before before) {
    columnOrder = kind;
    std::vector<int> order(elements.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return before(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    });
    PermuteColumns(order);
}

int CPermMatrix::SortColumnsByName() {
    if (elements.empty()) {
        return 0;
    }
    SortColumns(ColumnOrder::ByName,
                [this](std::size_t a, std::size_t b) { return elements[a] < elements[b]; });
    return 1;
}

int CPermMatrix::SortColumnsByMembership() {
    if (elements.empty()) {
        return 0;
    }
    SortColumns(ColumnOrder::ByMembership, [this](std::size_t a, std::size_t b) {
        return membershipCount[a] > membershipCount[b];
    });
    return 1;
}

int CPermMatrix::SortColumnsByAggregation() {
    if (elements.empty()) {
        return 0;
    }
    SortColumns(ColumnOrder::ByAggregation, [this](std::size_t a, std::size_t b) {
        return columnGroups[a].extra > columnGroups[b].extra;
    });
    return 1;
}

int CPermMatrix::MoveColumnToEnd() {
    if (hoverSet != -1 || hoverColumn < 0 || hoverColumn >= GetColumnCount()) {
        return 0;
    }
    std::vector<int> order(elements.size());
    std::iota(order.begin(), order.end(), 0);
    std::rotate(order.begin() + hoverColumn, order.begin() + hoverColumn + 1, order.end());
    PermuteColumns(order);
    return 1;
}

int CPermMatrix::OrderColumnsBySpanningTree(const COrderingProgress& progress) {
    if (elements.empty()) {
        return 0;
    }
    const auto order = SpanningTreeOrderOfColumns(membership, setCount, progress);
    if (!order) {
        return 0;
    }
    columnOrder = ColumnOrder::SpanningTree;
    PermuteColumns(*order);
    return 1;
}

int CPermMatrix::OrderColumnsByClustering(const COrderingProgress& progress) {
    if (elements.empty()) {
        return 0;
    }
    const auto order = ClusteringOrderOfColumns(membership, setCount, progress);
    if (!order) {
        return 0;
    }
    columnOrder = ColumnOrder::Clustering;
    PermuteColumns(*order);
    return 1;
}
