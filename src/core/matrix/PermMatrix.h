#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/matrix/ColumnNarrowing.h"
#include "core/matrix/ColumnOrder.h"
#include "core/matrix/IntersectionSizes.h"
#include "core/matrix/OrderingProgress.h"
#include "core/model/Color.h"
#include "core/model/MembershipBits.h"
#include "core/model/SetCollection.h"

class CSet;
class CWorkspace;

// Per column: the number of further elements merged into it and where the first of them
// sits in groupMembers (0 when there is none).
struct CColumnGroup {
    int extra = 0;
    int firstMember = 0;
    friend bool operator==(const CColumnGroup&, const CColumnGroup&) = default;
};

// A slow column ordering that a rebuild left to its caller (see CPermMatrix::
// deferOrderingFrom): the columns' masks in the order they were built, which is what the
// ordering reads.
struct CPendingColumnOrder {
    ColumnOrder kind = ColumnOrder::Clustering;
    std::vector<MembershipBits> masks;
    int setCount = 0;
    std::uint64_t generation = 0;
};

// What to tell when the clustering of that many columns cannot get its distance store.
std::string ClusteringShortfall(int columns);

// Computes a pending ordering's order (old positions in the built order); nothing when
// cancelled. Reads only its argument, so it may run on any thread.
std::optional<std::vector<int>> ComputeColumnOrder(const CPendingColumnOrder& pending,
                                                   const COrderingProgress& progress);

// Told of the matrix's changes that invalidate what a view remembers of it: its columns,
// the focused set and the diagram's sets.
class CPermMatrixListener {
public:
    virtual ~CPermMatrixListener() = default;
    // Every column and the universe went (Reset).
    virtual void OnMatrixReset() = 0;
    // The columns were grouped anew: indices from before name other columns now.
    // previousColumnCount is the number of columns before the regrouping.
    virtual void OnColumnsRegrouped(int previousColumnCount) = 0;
    // Another view focused a set (-1: none).
    virtual void OnSetFocused(int set) = 0;
    // The diagram's sets changed (GetDiagramSets).
    virtual void OnDiagramSetsChanged() = 0;
};

// The permutation matrix: rows are the visible sets in collection order, columns are the
// elements, those with the same visible membership merged into one column. Keeps the
// universe of all elements, the columns with their order, grouping and filter state, the
// focused set and the diagram's sets. Where the columns land on a screen and what lies
// under the pointer belong to the views (render/matrix/MatrixLayout).
//
// It holds its columns in arrays named like those of a set (elements, membership,
// membershipCount) but is not a set: a set's grid, colour and name index arrays would be
// dead weight here, and every column array has to move with the shown flags and
// column groups, which a set does not know.
class CPermMatrix : public CSetCollectionListener {
public:
    explicit CPermMatrix(CWorkspace& workspace);
    CPermMatrix(const CPermMatrix&) = delete;
    CPermMatrix& operator=(const CPermMatrix&) = delete;

    // The view's rebuild up to the drawing: grouping in cluster-comparison mode, Reset,
    // AddSet for every set, BuildColumns. The progress goes to the column ordering; when it
    // cancels, the columns keep the order they were built in.
    void Rebuild(const COrderingProgress& progress = {});

    void Reset();
    void AddSet(const CSet& set);
    void BuildColumns(const COrderingProgress& progress = {});
    void FilterColumns(int threshold, FilterMode mode);
    void ReapplyColumnOrder(const COrderingProgress& progress = {});

    // Listeners are told of changes until they are removed; the matrix does not own them.
    void AddListener(CPermMatrixListener* listener);
    void RemoveListener(CPermMatrixListener* listener);

    // The set in focus, -1 for none: set by another view (the set list) or by a diagram
    // region of one set, kept while the columns regroup, dropped by a reset.
    void SetFocusSet(int set);
    int GetFocusSet() const { return focusSet_; }
    void SetDiagramSets(int a, int b, int c);
    // The sets of the diagram, -1 for none.
    const std::array<int, 3>& GetDiagramSets() const { return diagramSets_; }
    // The membership filter: minimum number of visible sets, and what to do below it.
    int GetFilterThreshold() const { return filterThreshold_; }
    FilterMode GetFilterMode() const { return filterMode_; }
    int GetMaxMembership() const;
    void SetLogScale(bool on) { logScale_ = on; }
    bool GetLogScale() const { return logScale_; }
    int RowOfSet(int set) const;
    int ScreenColumn(int column) const;
    // The column at a shown position (0 is the leftmost shown), GetColumnCount() when there
    // is none.
    int ColumnOfShownPosition(int position) const;
    // Whether the cluster-comparison mode's concordance row is drawn.
    bool ClusterMode() const;
    const MembershipBits& VisibleSets() const;

    int GetColumnCount() const { return static_cast<int>(elements_.size()); }
    bool IsColumnShown(int column) const { return columnShown_[static_cast<std::size_t>(column)]; }
    // How many columns the filter and the visible sets leave shown.
    int GetVisibleColumnCount() const { return visibleColumns_; }

    // Columns: label, the first element's full mask and its membership count, and the
    // further elements merged into each (members listed in GroupMembers, as universe
    // indices).
    const std::vector<std::string>& Elements() const { return elements_; }
    const std::vector<MembershipBits>& Membership() const { return membership_; }
    const std::vector<std::uint8_t>& MembershipCounts() const { return membershipCount_; }
    const std::vector<CColumnGroup>& ColumnGroups() const { return columnGroups_; }
    const std::vector<int>& GroupMembers() const { return groupMembers_; }
    // The largest number of further elements of any column.
    int GetMaxExtra() const { return maxExtra_; }

    // Every element of the sets added since the reset, once, with its full mask and count.
    const std::vector<std::string>& UniverseNames() const { return universeNames_; }
    const std::vector<MembershipBits>& UniverseBits() const { return universeBits_; }
    const std::vector<std::uint8_t>& UniverseCounts() const { return universeCounts_; }
    // The sets added since the reset, and their colours at the reset.
    int GetSetCount() const { return setCount_; }
    const std::vector<COLORREF>& SetColours() const { return setColours_; }

    // The ordering kind that every rebuild of the columns re-applies; the orderings below
    // set it.
    ColumnOrder GetColumnOrder() const { return columnOrder_; }
    void SetColumnOrder(ColumnOrder kind) { columnOrder_ = kind; }

    // Column orderings: true when done, false when there are no columns (MoveColumnToEnd:
    // when column is not one). The similarity orderings are also false when cancelled.
    bool SortColumnsByName();
    bool SortColumnsByMembership();
    bool SortColumnsByAggregation();
    bool MoveColumnToEnd(int column);
    bool OrderColumnsBySpanningTree(const COrderingProgress& progress = {});
    bool OrderColumnsByClustering(const COrderingProgress& progress = {});
    // When the clustering could not get the memory it needs, the columns keep their order
    // and this tells the user so once ("the hierarchical clustering of 2560000 columns
    // needs 13.1 TB of memory, ..."); empty otherwise.
    std::string TakeOrderingShortfall();
    // The orderings by a key of each column: size, degree then size, sets, deviation.
    bool SortColumnsByKey(ColumnOrder kind);
    // By the median or mean of the workspace's order attribute, largest first, columns
    // without values last; false, changing nothing, without a numeric order attribute.
    bool SortColumnsByAttribute(ColumnOrder kind);
    // By the significance of the chosen enrichment category, smallest p first; false,
    // changing nothing, while none is chosen.
    bool SortColumnsByCategory();
    // Runs the ordering of that kind, which every rebuild re-applies from then on.
    bool OrderColumns(ColumnOrder kind, const COrderingProgress& progress = {});

    // The count a column shows (and the size orderings and narrowing read) counts the
    // elements in exactly or in at least its visible sets.
    void SetCountMode(CountMode mode);
    CountMode GetCountMode() const { return countMode_; }
    // Which of the intersections the membership filter leaves are shown.
    void SetNarrowing(const CColumnNarrowing& narrowing);
    const CColumnNarrowing& GetNarrowing() const { return narrowing_; }
    // N of the expected counts: the distinct elements of the visible sets, or n when larger
    // (0, the default, for none).
    void SetBackgroundSize(long long n);
    long long GetBackgroundSize() const { return backgroundSize_; }
    // A column's counts in both modes and what independence predicts.
    const CIntersectionSize& IntersectionSizeOf(int column) const {
        CountInclusive();
        return sizes_[static_cast<std::size_t>(column)];
    }
    // The count a column shows, and its deviation from independence, in the counting mode.
    int ShownCount(int column) const { return IntersectionSizeOf(column).Count(countMode_); }
    double ShownDeviation(int column) const {
        return IntersectionSizeOf(column).Deviation(countMode_);
    }
    // The shown columns in matrix order: entry p is the column at screen position p.
    std::vector<int> ShownColumns() const;
    // The column at a screen position, or -1 when no column is shown there.
    int ColumnAtScreenPosition(int position) const;
    // How many intersections and elements are shown, of how many.
    CIntersectionSummary Summary() const;

    // Changes whenever the columns, their order or which of them are shown change, so that
    // what is computed per column can be kept until then.
    std::uint64_t Revision() const { return revision_; }

    // Applies one permutation to every per-column array: column p becomes old column
    // order[p]. The group members stay, the group records point into them.
    void PermuteColumns(const std::vector<int>& order);

    // With a threshold above 0, a rebuild of at least that many columns whose ordering is
    // the clustering or the spanning tree does not run it: it shows the columns in the
    // order they had before (columns of elements not shown before at the end), keeps the
    // ordering's input as PendingColumnOrder() and calls the deferred callback. The caller
    // computes the order elsewhere and hands it to ApplyPendingColumnOrder. A further
    // rebuild or reordering drops the pending ordering.
    void SetDeferOrderingFrom(int columns) { deferOrderingFrom_ = columns; }
    void SetOrderingDeferred(std::function<void()> deferred) {
        orderingDeferred_ = std::move(deferred);
    }
    const std::optional<CPendingColumnOrder>& PendingColumnOrder() const { return pending_; }
    // builtOrder is the result of ComputeColumnOrder for the pending ordering of that
    // generation; returns false, changing nothing, when that ordering is no longer pending.
    bool ApplyPendingColumnOrder(std::uint64_t generation, const std::vector<int>& builtOrder);

    // CSetCollectionListener
    void OnVisibleSetsChanged() override { BuildColumns(); }
    void OnFilterChanged(int threshold, FilterMode mode) override {
        FilterColumns(threshold, mode);
    }

private:
    friend class CPermMatrixTestAccess;

    void SortUniverseByName();
    template <typename Before>
    void SortColumns(ColumnOrder kind, Before before);
    using CPositionsByName = std::unordered_map<std::string, int>;
    // Each element's column position, for rebuilds that defer their ordering.
    CPositionsByName PositionsByName() const;
    void BuildColumns(const COrderingProgress& progress, const CPositionsByName& before);
    void MeasureColumns();
    // The inclusive counts, when they have not been counted since the columns were built.
    void CountInclusive() const;
    std::vector<int> ExclusiveCounts() const;
    bool OrderReadsCounts() const;
    bool DefersOrdering() const;
    void DeferOrdering(const CPositionsByName& before);
    template <typename Call>
    void Announce(Call call);

    std::vector<std::string> elements_;
    std::vector<MembershipBits> membership_;
    std::vector<std::uint8_t> membershipCount_;
    std::vector<CColumnGroup> columnGroups_;
    std::vector<int> groupMembers_;
    int maxExtra_ = 0;
    // Per column: whether the filter and the visible sets leave it shown; visibleColumns_
    // counts the shown ones.
    std::vector<bool> columnShown_;
    int visibleColumns_ = 0;

    std::vector<std::string> universeNames_;
    std::vector<MembershipBits> universeBits_;
    std::vector<std::uint8_t> universeCounts_;
    int setCount_ = 0;
    std::vector<COLORREF> setColours_;
    ColumnOrder columnOrder_ = ColumnOrder::Clustering;

    int deferOrderingFrom_ = 0;
    std::function<void()> orderingDeferred_;
    std::optional<CPendingColumnOrder> pending_;
    std::string orderingShortfall_;
    // While an ordering is pending: the built position of each column as shown.
    std::vector<int> builtPositions_;
    std::uint64_t generation_ = 0;
    std::uint64_t revision_ = 0;

    CWorkspace& workspace_;
    std::vector<CPermMatrixListener*> listeners_;
    int focusSet_ = -1;
    int filterThreshold_ = 0;
    FilterMode filterMode_ = FilterMode::Hide;
    std::array<int, 3> diagramSets_ = {-1, -1, -1};
    bool logScale_ = false;  // linear bars unless asked for log10(1 + n)
    // Per column, as the other column arrays; the inclusive counts are counted when first
    // asked for, as most views show the exclusive ones.
    mutable std::vector<CIntersectionSize> sizes_;
    mutable bool inclusiveCounted_ = false;
    CountMode countMode_ = CountMode::Exclusive;
    CColumnNarrowing narrowing_;
    long long backgroundSize_ = 0;
};
