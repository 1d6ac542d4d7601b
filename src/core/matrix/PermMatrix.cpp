#include "core/matrix/PermMatrix.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "core/matrix/ClusterConcordance.h"
#include "core/matrix/ColumnGrouping.h"
#include "core/matrix/ColumnKeyOrders.h"
#include "core/matrix/SimilarityOrders.h"
#include "core/model/Permutation.h"
#include "core/model/Workspace.h"

namespace {

constexpr int kNoSet = kMaxSets;  // hoverSet_ below the last visible row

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
    return workspace_.clusterComparisonMode != ComparisonMode::kNone;
}

const MembershipBits& CPermMatrix::VisibleSets() const {
    return workspace_.collection.visibleSets;
}

void CPermMatrix::Rebuild(const COrderingProgress& progress) {
    CSetCollection& collection = workspace_.collection;
    if (ClusterMode()) {
        GroupClusterSets(collection);
    }
    const CPositionsByName before = PositionsByName();
    Reset();
    for (int k = 0; k < collection.GetCount(); ++k) {
        AddSet(*collection.GetSet(k));
    }
    BuildColumns(progress, before);
}

std::optional<std::vector<int>> ComputeColumnOrder(const CPendingColumnOrder& pending,
                                                   const COrderingProgress& progress) {
    return pending.kind == ColumnOrder::SpanningTree
               ? SpanningTreeOrderOfColumns(pending.masks, pending.setCount, progress)
               : ClusteringOrderOfColumns(pending.masks, pending.setCount, progress);
}

bool CPermMatrix::DefersOrdering() const {
    return deferOrderingFrom > 0 && GetColumnCount() >= deferOrderingFrom && !ClusterMode() &&
           (columnOrder == ColumnOrder::Clustering || columnOrder == ColumnOrder::SpanningTree);
}

CPermMatrix::CPositionsByName CPermMatrix::PositionsByName() const {
    CPositionsByName positions;
    if (deferOrderingFrom <= 0) {
        return positions;
    }
    for (std::size_t c = 0; c < elements.size(); ++c) {
        const int position = static_cast<int>(c);
        positions.try_emplace(elements[c], position);
        const CColumnGroup& group = columnGroups[c];
        for (int m = 0; m < group.extra; ++m) {
            const std::size_t member = static_cast<std::size_t>(
                groupMembers[static_cast<std::size_t>(group.firstMember + m)]);
            if (member < universeNames.size()) {
                positions.try_emplace(universeNames[member], position);
            }
        }
    }
    return positions;
}

// A column goes where the earliest of its elements was; columns of elements not shown
// before go to the end, all in the order they were built.
void CPermMatrix::DeferOrdering(const CPositionsByName& before) {
    CPendingColumnOrder pending{columnOrder, membership, setCount, 0};
    constexpr int kNew = INT_MAX;
    std::vector<int> key(elements.size(), kNew);
    const auto earliest = [&](std::size_t c, const std::string& name) {
        const auto found = before.find(name);
        if (found != before.end()) {
            key[c] = std::min(key[c], found->second);
        }
    };
    for (std::size_t c = 0; c < elements.size(); ++c) {
        earliest(c, elements[c]);
        const CColumnGroup& group = columnGroups[c];
        for (int m = 0; m < group.extra; ++m) {
            earliest(c, universeNames[static_cast<std::size_t>(
                            groupMembers[static_cast<std::size_t>(group.firstMember + m)])]);
        }
    }
    std::vector<int> arrangement(elements.size());
    std::iota(arrangement.begin(), arrangement.end(), 0);
    std::stable_sort(arrangement.begin(), arrangement.end(), [&](int a, int b) {
        return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
    });
    PermuteColumns(arrangement);
    builtPositions_ = std::move(arrangement);
    pending.generation = generation_;
    pending_ = std::move(pending);
    if (orderingDeferred) {
        orderingDeferred();
    }
}

bool CPermMatrix::ApplyPendingColumnOrder(std::uint64_t generation,
                                          const std::vector<int>& builtOrder) {
    if (!pending_ || pending_->generation != generation ||
        builtOrder.size() != builtPositions_.size()) {
        return false;
    }
    std::vector<int> shownPosition(builtPositions_.size());
    for (std::size_t p = 0; p < builtPositions_.size(); ++p) {
        shownPosition[static_cast<std::size_t>(builtPositions_[p])] = static_cast<int>(p);
    }
    std::vector<int> order;
    order.reserve(builtOrder.size());
    for (int built : builtOrder) {
        order.push_back(shownPosition[static_cast<std::size_t>(built)]);
    }
    const ColumnOrder kind = pending_->kind;
    PermuteColumns(order);
    columnOrder = kind;
    return true;
}

void CPermMatrix::Reset() {
    ++generation_;
    pending_.reset();
    elements.clear();
    membership.clear();
    membershipCount.clear();
    universeNames.clear();
    universeBits.clear();
    universeCounts.clear();
    columnShown_.clear();
    sizes_.clear();
    columnGroups.clear();
    groupMembers.clear();
    visibleColumns = 0;
    diagramSets_ = {-1, -1, -1};
    setCount = 0;
    gridTop = 0;
    labelBand = 0;
    setLabelWidth = 0;
    filterThreshold_ = 0;
    maxExtra = 0;
    hoverColumn_ = -1;
    hoverSet_ = -1;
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
    BuildColumns(progress, PositionsByName());
}

void CPermMatrix::BuildColumns(const COrderingProgress& progress, const CPositionsByName& before) {
    // The columns change under a remembered hover, so it goes; a set focused from its label
    // stays focused, marked by the new column count.
    const bool focusOnSetLabel = hoverSet_ >= 0 && hoverSet_ < setCount && hoverColumn_ >= 0 &&
                                 hoverColumn_ == GetColumnCount();
    hoverSet_ = focusOnSetLabel ? hoverSet_ : -1;
    ++generation_;
    pending_.reset();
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
    MeasureColumns();
    FilterColumns(filterThreshold_, filterMode_);
    if (DefersOrdering()) {
        DeferOrdering(before);
    } else if (!ClusterMode()) {
        ReapplyColumnOrder(progress);
    }
    hoverColumn_ = focusOnSetLabel ? GetColumnCount() : -1;
}

std::vector<int> CPermMatrix::ExclusiveCounts() const {
    std::vector<int> exclusive;
    exclusive.reserve(columnGroups.size());
    for (const CColumnGroup& group : columnGroups) {
        exclusive.push_back(group.extra + 1);
    }
    return exclusive;
}

void CPermMatrix::MeasureColumns() {
    inclusiveCounted_ = countMode_ == CountMode::Inclusive;
    sizes_ = MeasureIntersections(
        {membership, ExclusiveCounts(), VisibleSets(), backgroundSize_},
        inclusiveCounted_ ? InclusiveCounting::kNow : InclusiveCounting::kLater);
}

void CPermMatrix::CountInclusive() const {
    if (inclusiveCounted_) {
        return;
    }
    const std::vector<int> inclusive =
        InclusiveCounts({membership, ExclusiveCounts(), VisibleSets(), backgroundSize_});
    for (std::size_t c = 0; c < sizes_.size(); ++c) {
        sizes_[c].inclusive = inclusive[c];
    }
    inclusiveCounted_ = true;
}

// A column whose elements lie only in hidden sets belongs to no row on show, so it is
// hidden in both modes; filtering out also hides the columns in fewer visible sets than
// the threshold, greying out leaves them to be drawn grey. The narrowing then hides some
// of the rest.
void CPermMatrix::FilterColumns(int threshold, FilterMode mode) {
    filterThreshold_ = threshold;
    filterMode_ = mode;
    columnShown_.assign(membership.size(), true);
    visibleColumns = GetColumnCount();
    const MembershipBits& visible = VisibleSets();
    const int least = mode == FilterMode::Hide ? std::max(threshold, 1) : 1;
    for (std::size_t c = 0; c < membership.size(); ++c) {
        if (membership[c].CountCommon(visible) < least) {
            columnShown_[c] = false;
            --visibleColumns;
        }
    }
    if (narrowing_.NarrowsAnything() && sizes_.size() == membership.size()) {
        std::vector<CNarrowedColumn> columns;
        columns.reserve(membership.size());
        for (std::size_t c = 0; c < membership.size(); ++c) {
            columns.push_back({sizes_[c].Count(countMode_), membership[c].CountCommon(visible)});
        }
        visibleColumns -= NarrowColumns(narrowing_, columns, elements, columnShown_);
    }
}

bool CPermMatrix::OrderReadsCounts() const {
    return columnOrder == ColumnOrder::BySize || columnOrder == ColumnOrder::ByDegreeThenSize ||
           columnOrder == ColumnOrder::ByDeviation;
}

void CPermMatrix::SetCountMode(CountMode mode) {
    if (mode == countMode_) {
        return;
    }
    countMode_ = mode;
    if (mode == CountMode::Inclusive) {
        CountInclusive();
    }
    FilterColumns(filterThreshold_, filterMode_);
    if (OrderReadsCounts()) {
        SortColumnsByKey(columnOrder);
    }
}

void CPermMatrix::SetNarrowing(const CColumnNarrowing& narrowing) {
    if (narrowing == narrowing_) {
        return;
    }
    narrowing_ = narrowing;
    FilterColumns(filterThreshold_, filterMode_);
}

void CPermMatrix::SetBackgroundSize(long long n) {
    if (n == backgroundSize_) {
        return;
    }
    backgroundSize_ = n;
    const bool counted = inclusiveCounted_;
    MeasureColumns();
    if (counted) {
        CountInclusive();
    }
    if (columnOrder == ColumnOrder::ByDeviation) {
        SortColumnsByKey(columnOrder);
    }
}

std::vector<int> CPermMatrix::ShownColumns() const {
    std::vector<int> shown;
    shown.reserve(static_cast<std::size_t>(std::max(0, visibleColumns)));
    for (int c = 0; c < GetColumnCount(); ++c) {
        if (IsColumnShown(c)) {
            shown.push_back(c);
        }
    }
    return shown;
}

int CPermMatrix::ColumnAtScreenPosition(int position) const {
    if (position < 0) {
        return -1;
    }
    const int column = ColumnOfShownPosition(position);
    return column < GetColumnCount() ? column : -1;
}

CIntersectionSummary CPermMatrix::Summary() const {
    CIntersectionSummary summary;
    const MembershipBits& visible = VisibleSets();
    for (int c = 0; c < GetColumnCount(); ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        if ((membership[i] & visible).None()) {
            continue;
        }
        const int elementsOfColumn = columnGroups[i].extra + 1;
        ++summary.totalColumns;
        summary.totalElements += elementsOfColumn;
        if (IsColumnShown(c)) {
            ++summary.shownColumns;
            summary.shownElements += elementsOfColumn;
        }
    }
    return summary;
}

void CPermMatrix::ReapplyColumnOrder(const COrderingProgress& progress) {
    OrderColumns(columnOrder, progress);
}

bool CPermMatrix::OrderColumns(ColumnOrder kind, const COrderingProgress& progress) {
    switch (kind) {
        case ColumnOrder::Clustering:
            return OrderColumnsByClustering(progress);
        case ColumnOrder::SpanningTree:
            return OrderColumnsBySpanningTree(progress);
        case ColumnOrder::ByName:
            return SortColumnsByName();
        case ColumnOrder::ByMembership:
            return SortColumnsByMembership();
        case ColumnOrder::ByAggregation:
            return SortColumnsByAggregation();
        case ColumnOrder::BySize:
        case ColumnOrder::ByDegreeThenSize:
        case ColumnOrder::BySets:
        case ColumnOrder::ByDeviation:
            return SortColumnsByKey(kind);
    }
    return false;
}

// Only what is shown counts: unticking most sets or filtering most columns out makes the
// cells larger. Before the first drawing has measured the labels, 200 pixels are kept for
// the set labels and 80 for the column labels.
int CPermMatrix::ComputeCellSize(int viewWidth, int viewHeight) {
    const int reserve = setLabelWidth > 0 ? setLabelWidth : 200;
    const int w = visibleColumns <= 0 ? 0 : (viewWidth - reserve) / visibleColumns;
    const int rows = VisibleSets().Count();
    int h = 0;
    if (rows > 0) {
        const int cellRows = rows + 1 + (ClusterMode() ? 1 : 0);
        const int free = viewHeight - (labelBand > 0 ? labelBand : 80);
        const int smallestBand = AggregationBandHeight(0);
        h = (free - smallestBand) / cellRows;
        if (AggregationBandHeight(h) > smallestBand) {
            h = free / (cellRows + 2);  // the band is two cells high from here on
        }
    }
    const int side = std::min(w, h);
    cellSize = side <= 10 ? 10 : side;
    return 2;
}

int CPermMatrix::HeaderHeight() const {
    return cellSize + AggregationBandHeight(cellSize) + (ClusterMode() ? cellSize : 0);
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

std::optional<CPermMatrix::CGridPosition> CPermMatrix::GridPositionAt(int x, int y) const {
    const MembershipBits& visible = VisibleSets();
    if (visible.None()) {
        return std::nullopt;
    }
    CGridPosition position{-1, ColumnOfShownPosition(x / cellSize)};
    if (y > gridTop) {
        const int row = (y - gridTop) / cellSize;
        position.set = kNoSet;
        int seen = 0;
        for (int k = 0; k < kMaxSets; ++k) {
            if (visible.Test(static_cast<std::size_t>(k)) && seen++ == row) {
                position.set = k;
                break;
            }
        }
    }
    return position;
}

std::optional<CMatrixHit> CPermMatrix::HitAt(int x, int y) const {
    const std::optional<CGridPosition> position = GridPositionAt(x, y);
    if (!position) {
        return std::nullopt;
    }
    const auto [set, column] = *position;
    const bool realColumn = column >= 0 && column < GetColumnCount();
    if (set == -1 && realColumn) {
        return CMatrixHit{HitCode::ColumnHeader, -1, column};
    }
    if (!realColumn && set >= 0 && set < setCount) {
        return CMatrixHit{HitCode::SetLabel, set, -1};
    }
    if (realColumn && set >= 0 && set < kNoSet &&
        membership[static_cast<std::size_t>(column)].Test(static_cast<std::size_t>(set))) {
        return CMatrixHit{HitCode::Cell, set, column};
    }
    return std::nullopt;
}

void CPermMatrix::HoverAt(int x, int y) {
    if (const std::optional<CGridPosition> position = GridPositionAt(x, y)) {
        hoverSet_ = position->set;
        hoverColumn_ = position->column;
    }
}

bool CPermMatrix::HoverIsColumn() const {
    return VisibleSets().Any() && hoverSet_ == -1 && hoverColumn_ >= 0 &&
           hoverColumn_ < GetColumnCount();
}

void CPermMatrix::SetFocusSet(int set) {
    hoverColumn_ = GetColumnCount();
    hoverSet_ = set;
}

void CPermMatrix::SetDiagramSets(int a, int b, int c) {
    diagramSets_ = {a, b, c};
    hoverColumn_ = -1;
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
    ++generation_;
    pending_.reset();
    Permute(elements, order);
    Permute(membership, order);
    Permute(membershipCount, order);
    Permute(columnShown_, order);
    Permute(columnGroups, order);
    Permute(sizes_, order);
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

bool CPermMatrix::SortColumnsByName() {
    if (elements.empty()) {
        return false;
    }
    SortColumns(ColumnOrder::ByName,
                [this](std::size_t a, std::size_t b) { return elements[a] < elements[b]; });
    return true;
}

bool CPermMatrix::SortColumnsByMembership() {
    if (elements.empty()) {
        return false;
    }
    SortColumns(ColumnOrder::ByMembership, [this](std::size_t a, std::size_t b) {
        return membershipCount[a] > membershipCount[b];
    });
    return true;
}

bool CPermMatrix::SortColumnsByAggregation() {
    if (elements.empty()) {
        return false;
    }
    SortColumns(ColumnOrder::ByAggregation, [this](std::size_t a, std::size_t b) {
        return columnGroups[a].extra > columnGroups[b].extra;
    });
    return true;
}

bool CPermMatrix::SortColumnsByKey(ColumnOrder kind) {
    if (elements.empty() || !IsKeyOrder(kind)) {
        return false;
    }
    columnOrder = kind;
    PermuteColumns(
        KeyOrderOfColumns(kind, {elements, membership, sizes_, VisibleSets(), countMode_}));
    return true;
}

bool CPermMatrix::MoveColumnToEnd() {
    if (hoverSet_ != -1 || hoverColumn_ < 0 || hoverColumn_ >= GetColumnCount()) {
        return false;
    }
    std::vector<int> order(elements.size());
    std::iota(order.begin(), order.end(), 0);
    std::rotate(order.begin() + hoverColumn_, order.begin() + hoverColumn_ + 1, order.end());
    PermuteColumns(order);
    return true;
}

bool CPermMatrix::OrderColumnsBySpanningTree(const COrderingProgress& progress) {
    if (elements.empty()) {
        return false;
    }
    const auto order = SpanningTreeOrderOfColumns(membership, setCount, progress);
    if (!order) {
        return false;
    }
    columnOrder = ColumnOrder::SpanningTree;
    PermuteColumns(*order);
    return true;
}

bool CPermMatrix::OrderColumnsByClustering(const COrderingProgress& progress) {
    if (elements.empty()) {
        return false;
    }
    const auto order = ClusteringOrderOfColumns(membership, setCount, progress);
    if (!order) {
        return false;
    }
    columnOrder = ColumnOrder::Clustering;
    PermuteColumns(*order);
    return true;
}
