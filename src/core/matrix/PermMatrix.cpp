/*
 * Builds and keeps the columns of the permutation matrix out of the elements of the workspace's
 * sets. In a rebuild the sets fill a universe of distinct elements, elements with equal patterns
 * over the visible sets merge into columns, and the columns are measured, filtered, narrowed and
 * then ordered. Later setters repeat just the stages they affect. An ordering works out a list of
 * old positions and hands it to PermuteColumns, which keeps the parallel column arrays in step. A
 * slow ordering may be left pending for the caller, with a generation number telling whether its
 * answer still fits.
 */
#include "core/matrix/PermMatrix.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <utility>

#include "core/attributes/ColumnAttributeStats.h"
#include "core/matrix/ClusterConcordance.h"
#include "core/matrix/ClusteringOrder.h"
#include "core/matrix/ColumnGrouping.h"
#include "core/matrix/ColumnKeyOrders.h"
#include "core/matrix/SimilarityOrders.h"
#include "core/model/Permutation.h"
#include "core/model/Workspace.h"
#include "core/stats/CategoryChoice.h"

namespace {

// Result p is items[indices[p]], so the result is as long as indices. Nothing is range checked:
// each index has to lie inside items.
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
    // Taken before Reset, which clears the elements and universe names this map is built from.
    const CPositionsByName before = PositionsByName();
    Reset();
    for (int k = 0; k < collection.GetCount(); ++k) {
        AddSet(*collection.GetSet(k));
    }
    BuildColumns(progress, before);
}

std::string ClusteringShortfall(int columns) {
    const double bytes = static_cast<double>(AverageLinkageStoreBytes(columns));
    const char* units[] = {"bytes", "KB", "MB", "GB", "TB", "PB"};
    double size = bytes;
    std::size_t unit = 0;
    // Scales in steps of 1000 and stops at the last unit: 2500000 bytes become 2500.0, then 2.5,
    // printed as "2.5 MB".
    while (size >= 1000.0 && unit + 1 < std::size(units)) {
        size /= 1000.0;
        ++unit;
    }
    char amount[32];
    std::snprintf(amount, sizeof amount, "%.1f %s", size, units[unit]);
    return "the hierarchical clustering of " + std::to_string(columns) + " columns needs " +
           amount + " of memory, more than could be had; the columns keep their order";
}

// The exchange leaves an empty string behind, so a second call returns nothing until another
// clustering falls short.
std::string CPermMatrix::TakeOrderingShortfall() {
    return std::exchange(orderingShortfall_, std::string());
}

// Kinds other than SpanningTree run the clustering; DefersOrdering lets just these two kinds
// become pending.
std::optional<std::vector<int>> ComputeColumnOrder(const CPendingColumnOrder& pending,
                                                   const COrderingProgress& progress) {
    return pending.kind == ColumnOrder::SpanningTree
               ? SpanningTreeOrderOfColumns(pending.masks, pending.setCount, progress)
               : ClusteringOrderOfColumns(pending.masks, pending.setCount, progress);
}

bool CPermMatrix::DefersOrdering() const {
    return deferOrderingFrom_ > 0 && GetColumnCount() >= deferOrderingFrom_ && !ClusterMode() &&
           (columnOrder_ == ColumnOrder::Clustering || columnOrder_ == ColumnOrder::SpanningTree);
}

// Merged elements map to the position of their column, so an element is found again even when the
// next grouping puts it elsewhere. The map stays empty while deferring is off, as DeferOrdering is
// its one reader.
CPermMatrix::CPositionsByName CPermMatrix::PositionsByName() const {
    CPositionsByName positions;
    if (deferOrderingFrom_ <= 0) {
        return positions;
    }
    for (std::size_t c = 0; c < elements_.size(); ++c) {
        const int position = static_cast<int>(c);
        // try_emplace keeps the first entry, so a name met twice stays at its leftmost column.
        positions.try_emplace(elements_[c], position);
        const CColumnGroup& group = columnGroups_[c];
        for (int m = 0; m < group.extra; ++m) {
            const std::size_t member = static_cast<std::size_t>(
                groupMembers_[static_cast<std::size_t>(group.firstMember + m)]);
            if (member < universeNames_.size()) {
                positions.try_emplace(universeNames_[member], position);
            }
        }
    }
    return positions;
}

// A column goes where the earliest of its elements was; columns of elements not shown
// before go to the end, all in the order they were built.
void CPermMatrix::DeferOrdering(const CPositionsByName& before) {
    // The masks are copied before PermuteColumns below moves them, because the pending ordering
    // answers in built positions.
    CPendingColumnOrder pending{columnOrder_, membership_, setCount_, 0};
    constexpr int kNew = INT_MAX;
    std::vector<int> key(elements_.size(), kNew);
    // Lowers the column's key to the earliest old position among its elements. With A, B, C shown
    // before at 0, 1, 2 and columns C, A, D built now, the keys are 2, 0 and INT_MAX, which gives
    // the arrangement 1, 0, 2: A, C, D.
    const auto earliest = [&](std::size_t c, const std::string& name) {
        const auto found = before.find(name);
        if (found != before.end()) {
            key[c] = std::min(key[c], found->second);
        }
    };
    for (std::size_t c = 0; c < elements_.size(); ++c) {
        earliest(c, elements_[c]);
        const CColumnGroup& group = columnGroups_[c];
        for (int m = 0; m < group.extra; ++m) {
            earliest(c, universeNames_[static_cast<std::size_t>(
                            groupMembers_[static_cast<std::size_t>(group.firstMember + m)])]);
        }
    }
    std::vector<int> arrangement(elements_.size());
    std::iota(arrangement.begin(), arrangement.end(), 0);
    // Stability keeps the new columns, which share the key INT_MAX, in built order. With an empty
    // map that holds for the whole matrix, and nothing moves.
    std::stable_sort(arrangement.begin(), arrangement.end(), [&](int a, int b) {
        return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
    });
    PermuteColumns(arrangement);
    builtPositions_ = std::move(arrangement);
    // PermuteColumns has just raised the generation and dropped any pending ordering, so the
    // number is read and the ordering stored after it; done earlier, the result could not be
    // applied.
    pending.generation = generation_;
    pending_ = std::move(pending);
    // Called once the pending ordering is in place, so the callback can read it. Listeners have
    // not yet been told of the regrouping at this point.
    if (orderingDeferred_) {
        orderingDeferred_();
    }
}

bool CPermMatrix::ApplyPendingColumnOrder(std::uint64_t generation,
                                          const std::vector<int>& builtOrder) {
    // A result for another generation or of another length is refused, since its positions would
    // name other columns.
    if (!pending_ || pending_->generation != generation ||
        builtOrder.size() != builtPositions_.size()) {
        return false;
    }
    // Inverts builtPositions_ to translate built positions into shown ones. If the shown columns
    // are built columns 2, 0, 1, then built 0, 1, 2 sit at 1, 2, 0, and a builtOrder of 0, 1, 2
    // becomes the order 1, 2, 0.
    std::vector<int> shownPosition(builtPositions_.size());
    for (std::size_t p = 0; p < builtPositions_.size(); ++p) {
        shownPosition[static_cast<std::size_t>(builtPositions_[p])] = static_cast<int>(p);
    }
    std::vector<int> order;
    order.reserve(builtOrder.size());
    for (int built : builtOrder) {
        order.push_back(shownPosition[static_cast<std::size_t>(built)]);
    }
    // Copied out first, because PermuteColumns destroys the pending ordering.
    const ColumnOrder kind = pending_->kind;
    PermuteColumns(order);
    columnOrder_ = kind;
    return true;
}

// Drops the columns, universe, threshold, focus and diagram sets. The ordering kind, filter mode,
// count mode, narrowing and background size survive, so the next BuildColumns applies them again.
void CPermMatrix::Reset() {
    ++generation_;
    ++revision_;
    pending_.reset();
    elements_.clear();
    membership_.clear();
    membershipCount_.clear();
    universeNames_.clear();
    universeBits_.clear();
    universeCounts_.clear();
    columnShown_.clear();
    sizes_.clear();
    columnGroups_.clear();
    groupMembers_.clear();
    visibleColumns_ = 0;
    diagramSets_ = {-1, -1, -1};
    setCount_ = 0;
    filterThreshold_ = 0;
    maxExtra_ = 0;
    focusSet_ = -1;
    const CSetCollection& collection = workspace_.collection;
    setColours_.clear();
    for (int k = 0; k < collection.GetCount(); ++k) {
        setColours_.push_back(collection.GetSet(k)->color);
    }
    // Announced last, so a listener that reads the matrix finds it already empty and with the new
    // colours.
    Announce([](CPermMatrixListener& listener) { listener.OnMatrixReset(); });
}

// Adds those elements of the set that no earlier set brought in. This relies on sets being added
// in ascending index order without gaps: a set of index 2 skips an element whose mask holds bit 0
// or 1. The first set contributes everything, whatever its index.
void CPermMatrix::AddSet(const CSet& set) {
    ++setCount_;
    const bool first = setCount_ == 1;
    // An element held by an earlier set was contributed by that set already.
    MembershipBits earlierSets;
    for (unsigned k = 0; k < set.index; ++k) {
        earlierSets.Set(k);
    }
    for (std::size_t j = 0; j < set.elements.size(); ++j) {
        if (!first && (set.membership[j] & earlierSets).Any()) {
            continue;
        }
        universeNames_.push_back(set.elements[j]);
        universeBits_.push_back(set.membership[j]);
        universeCounts_.push_back(set.membershipCount[j]);
    }
}

// Sorts one index list and applies it to the three universe arrays, so that name, mask and count
// stay together. It has to run before the grouping, whose member lists hold universe indices.
void CPermMatrix::SortUniverseByName() {
    if (std::is_sorted(universeNames_.begin(), universeNames_.end())) {
        return;
    }
    std::vector<int> order(universeNames_.size());
    std::iota(order.begin(), order.end(), 0);
    // std::string compares as unsigned bytes, the case-sensitive byte order wanted here.
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        return universeNames_[static_cast<std::size_t>(a)] <
               universeNames_[static_cast<std::size_t>(b)];
    });
    Permute(universeNames_, order);
    Permute(universeBits_, order);
    Permute(universeCounts_, order);
}

void CPermMatrix::BuildColumns(const COrderingProgress& progress) {
    // The positions are collected before the call starts, while the group members still index the
    // universe in its present order; sorting it first would attach them to the wrong names.
    BuildColumns(progress, PositionsByName());
}

void CPermMatrix::BuildColumns(const COrderingProgress& progress, const CPositionsByName& before) {
    const int previousColumnCount = GetColumnCount();
    // Raised here as well as in PermuteColumns, because in cluster mode or after a cancelled
    // ordering no permutation follows, and a result computed for the old columns must still be
    // refused.
    ++generation_;
    pending_.reset();
    if (!ClusterMode()) {
        SortUniverseByName();
    }
    CColumnGrouping grouping = GroupEqualPatterns(universeBits_, VisibleSets());
    // A column takes its label, mask and count from its first element; the others are reached
    // through the group records.
    elements_ = Pick(universeNames_, grouping.firstOfColumn);
    membership_ = Pick(universeBits_, grouping.firstOfColumn);
    membershipCount_ = Pick(universeCounts_, grouping.firstOfColumn);
    columnGroups_ = std::move(grouping.groups);
    groupMembers_ = std::move(grouping.members);
    maxExtra_ = grouping.maxExtra;
    // Measured before filtering, as the narrowing reads the sizes, and before ordering, as the
    // size and deviation orderings read them too.
    MeasureColumns();
    FilterColumns(filterThreshold_, filterMode_);
    if (DefersOrdering()) {
        DeferOrdering(before);
    } else if (!ClusterMode()) {
        ReapplyColumnOrder(progress);
    }
    Announce([previousColumnCount](CPermMatrixListener& listener) {
        listener.OnColumnsRegrouped(previousColumnCount);
    });
}

std::vector<int> CPermMatrix::ExclusiveCounts() const {
    std::vector<int> exclusive;
    exclusive.reserve(columnGroups_.size());
    for (const CColumnGroup& group : columnGroups_) {
        // The first element is not part of extra: a column with extra 3 holds 4 elements.
        exclusive.push_back(group.extra + 1);
    }
    return exclusive;
}

// Replaces all sizes. In exclusive mode the inclusive counts are left for CountInclusive, and the
// flag records that they are still due.
void CPermMatrix::MeasureColumns() {
    inclusiveCounted_ = countMode_ == CountMode::Inclusive;
    sizes_ = MeasureIntersections(
        {membership_, ExclusiveCounts(), VisibleSets(), backgroundSize_},
        inclusiveCounted_ ? InclusiveCounting::kNow : InclusiveCounting::kLater);
}

// Fills in the inclusive counts on first need. It is const so that IntersectionSizeOf can call it,
// yet it writes the mutable sizes. The counts line up with sizes_ because masks, groups and sizes
// are permuted together.
void CPermMatrix::CountInclusive() const {
    if (inclusiveCounted_) {
        return;
    }
    const std::vector<int> inclusive =
        InclusiveCounts({membership_, ExclusiveCounts(), VisibleSets(), backgroundSize_});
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
    // Only the revision goes up, not the generation: filtering moves no column, so a pending
    // ordering stays valid.
    ++revision_;
    filterThreshold_ = threshold;
    filterMode_ = mode;
    columnShown_.assign(membership_.size(), true);
    visibleColumns_ = GetColumnCount();
    const MembershipBits& visible = VisibleSets();
    // With threshold 3, a column in 2 visible sets is hidden in Hide mode but kept in the other
    // mode, where 1 suffices. A threshold of 0 still asks for 1 visible set.
    const int least = mode == FilterMode::Hide ? std::max(threshold, 1) : 1;
    for (std::size_t c = 0; c < membership_.size(); ++c) {
        if (membership_[c].CountCommon(visible) < least) {
            columnShown_[c] = false;
            --visibleColumns_;
        }
    }
    // The narrowing needs one size per column, so it is skipped when the sizes do not match the
    // columns.
    if (narrowing_.NarrowsAnything() && sizes_.size() == membership_.size()) {
        std::vector<CNarrowedColumn> columns;
        columns.reserve(membership_.size());
        for (std::size_t c = 0; c < membership_.size(); ++c) {
            columns.push_back({sizes_[c].Count(countMode_), membership_[c].CountCommon(visible)});
        }
        // The result is the number of columns newly hidden, which keeps visibleColumns_ equal to
        // the set flags in columnShown_.
        visibleColumns_ -= NarrowColumns(narrowing_, columns, elements_, columnShown_);
    }
}

bool CPermMatrix::OrderReadsCounts() const {
    return columnOrder_ == ColumnOrder::BySize || columnOrder_ == ColumnOrder::ByDegreeThenSize ||
           columnOrder_ == ColumnOrder::ByDeviation;
}

void CPermMatrix::SetCountMode(CountMode mode) {
    if (mode == countMode_) {
        return;
    }
    countMode_ = mode;
    // Must come before FilterColumns, which hands the counts of the new mode to the narrowing.
    if (mode == CountMode::Inclusive) {
        CountInclusive();
    }
    FilterColumns(filterThreshold_, filterMode_);
    if (OrderReadsCounts()) {
        SortColumnsByKey(columnOrder_);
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
    // MeasureColumns clears this flag in exclusive mode, so it is remembered to restore inclusive
    // counts that had already been worked out.
    const bool counted = inclusiveCounted_;
    MeasureColumns();
    if (counted) {
        CountInclusive();
    }
    if (columnOrder_ == ColumnOrder::ByDeviation) {
        SortColumnsByKey(columnOrder_);
    }
}

std::vector<int> CPermMatrix::ShownColumns() const {
    std::vector<int> shown;
    shown.reserve(static_cast<std::size_t>(std::max(0, visibleColumns_)));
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
    // Turns the "none" answer of ColumnOfShownPosition, the column count, into -1.
    return column < GetColumnCount() ? column : -1;
}

CIntersectionSummary CPermMatrix::Summary() const {
    CIntersectionSummary summary;
    const MembershipBits& visible = VisibleSets();
    for (int c = 0; c < GetColumnCount(); ++c) {
        const std::size_t i = static_cast<std::size_t>(c);
        // Columns lying wholly in hidden sets are left out of the totals too, while filtered or
        // narrowed ones count in the totals but not as shown.
        if ((membership_[i] & visible).None()) {
            continue;
        }
        const int elementsOfColumn = columnGroups_[i].extra + 1;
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
    // Without the category (a new import dropped it) the columns fall back to their names,
    // the order they were built in, rather than keep an ordering that reads nothing.
    if (columnOrder_ == ColumnOrder::ByCategory && !workspace_.chosenCategory.Chosen()) {
        // This also makes ByName the remembered kind, so choosing a category later does not bring
        // the category ordering back by itself.
        SortColumnsByName();
        return;
    }
    OrderColumns(columnOrder_, progress);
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
        case ColumnOrder::ByAttributeMedian:
        case ColumnOrder::ByAttributeMean:
            return SortColumnsByAttribute(kind);
        case ColumnOrder::ByCategory:
            return SortColumnsByCategory();
    }
    return false;
}

int CPermMatrix::ColumnOfShownPosition(int position) const {
    int shown = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        // The counter advances on shown columns only. With columns 0 and 2 shown, position 1 skips
        // column 1 and returns 2.
        if (IsColumnShown(c) && ++shown == position + 1) {
            return c;
        }
    }
    return GetColumnCount();
}

void CPermMatrix::AddListener(CPermMatrixListener* listener) {
    // Duplicates are not filtered: a listener added twice is told twice, and RemoveListener drops
    // both entries.
    listeners_.push_back(listener);
}

void CPermMatrix::RemoveListener(CPermMatrixListener* listener) {
    std::erase(listeners_, listener);
}

template <typename Call>
void CPermMatrix::Announce(Call call) {
    // A listener may remove itself while told.
    const std::vector<CPermMatrixListener*> listeners = listeners_;
    // A listener removed by another during the round is still called from the copy, so it has to
    // stay alive until the round ends.
    for (CPermMatrixListener* listener : listeners) {
        call(*listener);
    }
}

void CPermMatrix::SetFocusSet(int set) {
    focusSet_ = set;
    Announce([set](CPermMatrixListener& listener) { listener.OnSetFocused(set); });
}

// A region of one set focuses it, as its label would.
void CPermMatrix::SetDiagramSets(int a, int b, int c) {
    diagramSets_ = {a, b, c};
    // The focus changes here without OnSetFocused; listeners hear only OnDiagramSetsChanged and
    // have to read the focus themselves. Without a first set the old focus stays.
    if (a != -1 && b == -1) {
        focusSet_ = a;
    }
    Announce([](CPermMatrixListener& listener) { listener.OnDiagramSetsChanged(); });
}

int CPermMatrix::GetMaxMembership() const {
    if (membershipCount_.empty()) {
        return 0;
    }
    return *std::max_element(membershipCount_.begin(), membershipCount_.end());
}

// Counts the visible sets up to and including this one, minus one. With sets 0 and 2 visible, set
// 2 is in row 1. A hidden set gets the row of the last visible set before it, here 0 for set 1, or
// -1 when there is none.
int CPermMatrix::RowOfSet(int set) const {
    int row = -1;
    const MembershipBits& visible = VisibleSets();
    for (int k = 0; k <= set && k < kMaxSets; ++k) {
        row += visible.Test(static_cast<std::size_t>(k)) ? 1 : 0;
    }
    return row;
}

// A hidden column gets the position of the nearest shown column to its left, or -1 without one, so
// callers that need an exact hit have to check IsColumnShown as well.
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

// Any array added per column has to be permuted here too, or it falls out of step. The remembered
// ordering kind is left alone; callers set it when the new order should survive a rebuild.
void CPermMatrix::PermuteColumns(const std::vector<int>& order) {
    ++generation_;
    ++revision_;
    pending_.reset();
    Permute(elements_, order);
    Permute(membership_, order);
    Permute(membershipCount_, order);
    Permute(columnShown_, order);
    Permute(columnGroups_, order);
    Permute(sizes_, order);
}

template <typename Before>
void CPermMatrix::SortColumns(ColumnOrder kind, Before before) {
    columnOrder_ = kind;
    std::vector<int> order(elements_.size());
    std::iota(order.begin(), order.end(), 0);
    // The comparison sees the columns in their current places, as they move only afterwards. Ties
    // keep their present order, so the result can depend on the ordering before.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return before(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    });
    PermuteColumns(order);
}

bool CPermMatrix::SortColumnsByName() {
    if (elements_.empty()) {
        return false;
    }
    SortColumns(ColumnOrder::ByName,
                [this](std::size_t a, std::size_t b) { return elements_[a] < elements_[b]; });
    return true;
}

bool CPermMatrix::SortColumnsByMembership() {
    if (elements_.empty()) {
        return false;
    }
    SortColumns(ColumnOrder::ByMembership, [this](std::size_t a, std::size_t b) {
        // Counts the sets of the full mask, hidden ones included, unlike the filter, which counts
        // visible sets.
        return membershipCount_[a] > membershipCount_[b];
    });
    return true;
}

bool CPermMatrix::SortColumnsByAggregation() {
    if (elements_.empty()) {
        return false;
    }
    SortColumns(ColumnOrder::ByAggregation, [this](std::size_t a, std::size_t b) {
        return columnGroups_[a].extra > columnGroups_[b].extra;
    });
    return true;
}

bool CPermMatrix::SortColumnsByKey(ColumnOrder kind) {
    // Checked before anything is stored, so a kind that is not a key order leaves both the columns
    // and the remembered kind as they were.
    if (elements_.empty() || !IsKeyOrder(kind)) {
        return false;
    }
    columnOrder_ = kind;
    PermuteColumns(
        KeyOrderOfColumns(kind, {elements_, membership_, sizes_, VisibleSets(), countMode_}));
    return true;
}

bool CPermMatrix::SortColumnsByAttribute(ColumnOrder kind) {
    const CElementAttributes& attributes = workspace_.attributes;
    const int a = attributes.FindColumn(workspace_.orderAttribute);
    if (elements_.empty() || a < 0 || !attributes.Column(a).IsNumeric()) {
        return false;
    }
    // The statistics follow the current column order, so the positions x and y below index them
    // directly.
    const std::vector<CColumnAttributeStats> stats = ComputeColumnAttributeStats(
        attributes.Column(a), MatrixColumnElements(*this, VisibleSets(), attributes));
    const bool byMedian = kind == ColumnOrder::ByAttributeMedian;
    SortColumns(kind, [&](std::size_t x, std::size_t y) {
        const bool xHas = stats[x].WithValues() > 0;
        const bool yHas = stats[y].WithValues() > 0;
        // Columns without values go last, and equal keys or two such columns fall back to the
        // label: medians 2, none, 5 come out as 5, 2, none.
        if (xHas != yHas) {
            return xHas;
        }
        const double keyX = byMedian ? stats[x].box.median : stats[x].box.mean;
        const double keyY = byMedian ? stats[y].box.median : stats[y].box.mean;
        if (xHas && keyX != keyY) {
            return keyX > keyY;
        }
        return elements_[x] < elements_[y];
    });
    return true;
}

bool CPermMatrix::SortColumnsByCategory() {
    const CCategoryChoice& choice = workspace_.chosenCategory;
    if (elements_.empty() || !choice.Chosen()) {
        return false;
    }
    columnOrder_ = ColumnOrder::ByCategory;
    PermuteColumns(SignificanceOrder(ColumnSignificance(choice, *this, VisibleSets())));
    return true;
}

// The remembered ordering kind does not change, so the move lasts only until the columns are next
// reordered or rebuilt.
bool CPermMatrix::MoveColumnToEnd(int column) {
    if (column < 0 || column >= GetColumnCount()) {
        return false;
    }
    std::vector<int> order(elements_.size());
    std::iota(order.begin(), order.end(), 0);
    // Rotating from the column onwards shifts the later ones left by one: moving column 1 of four
    // gives 0, 2, 3, 1.
    std::rotate(order.begin() + column, order.begin() + column + 1, order.end());
    PermuteColumns(order);
    return true;
}

bool CPermMatrix::OrderColumnsBySpanningTree(const COrderingProgress& progress) {
    if (elements_.empty()) {
        return false;
    }
    const auto order = SpanningTreeOrderOfColumns(membership_, setCount_, progress);
    // The kind is stored only after success, so a cancelled run leaves the previous ordering kind
    // and the columns unchanged.
    if (!order) {
        return false;
    }
    columnOrder_ = ColumnOrder::SpanningTree;
    PermuteColumns(*order);
    return true;
}

bool CPermMatrix::OrderColumnsByClustering(const COrderingProgress& progress) {
    if (elements_.empty()) {
        return false;
    }
    // Nothing back without a cancel means the distance store could not be had.
    bool cancelled = false;
    // Wraps the caller's progress to note whether it asked to stop. An empty progress never
    // cancels, so a missing result then counts as a memory shortfall.
    const COrderingProgress watched = [&progress, &cancelled](double fractionDone) {
        cancelled = progress && !progress(fractionDone);
        return !cancelled;
    };
    const auto order = ClusteringOrderOfColumns(membership_, setCount_, watched);
    if (!order) {
        if (!cancelled) {
            orderingShortfall_ = ClusteringShortfall(GetColumnCount());
        }
        return false;
    }
    columnOrder_ = ColumnOrder::Clustering;
    PermuteColumns(*order);
    return true;
}
