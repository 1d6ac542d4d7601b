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

// Computes a pending ordering's order (old positions in the built order); nothing when
// cancelled. Reads only its argument, so it may run on any thread.
std::optional<std::vector<int>> ComputeColumnOrder(const CPendingColumnOrder& pending,
                                                   const COrderingProgress& progress);

// What lies at a point of the matrix.
enum class HitCode {
    Nothing,
    ColumnHeader,  // over a column, above the set rows
    SetLabel,      // over a set row right of the columns
    Cell,          // over a filled cell
};

// Something at a point of the matrix: the set of the row and the column, -1 where they do
// not apply (no set for a column header, no column for a set label).
struct CMatrixHit {
    HitCode code = HitCode::Nothing;
    int set = -1;
    int column = -1;
    friend bool operator==(const CMatrixHit&, const CMatrixHit&) = default;
};

// The permutation matrix: rows are the visible sets in collection order, columns are the
// elements, those with the same visible membership merged into one column. Keeps the
// universe of all elements, the columns with their order and filter state, the hover and
// diagram state shared with the view, and the cell geometry.
//
// It holds its columns in arrays named like those of a set (elements, membership,
// membershipCount) but is not a set: a set's grid, colour and name index arrays would be
// dead weight here, and every column array has to move with the shown flags and
// columnGroups, which a set does not know.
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

    // Sizes the cells so that the shown columns and the visible sets fit the view, but
    // never below 10 pixels. Returns the inset the drawing applies to every cell (2).
    int ComputeCellSize(int viewWidth, int viewHeight);
    // The aggregation bars' band: tall enough to tell sizes apart, growing with the cells.
    static int AggregationBandHeight(int cellSize) { return std::max(60, 2 * cellSize); }
    // The header rows between the column labels and the first set row: glyphs, the
    // aggregation band and, comparing clusterings, the concordance row.
    int HeaderHeight() const;
    // What lies at the point; nothing over empty space or while no set is visible.
    std::optional<CMatrixHit> HitAt(int x, int y) const;
    // Moves the hover to the row and shown column under the point; while no set is visible
    // it stays as it was.
    void HoverAt(int x, int y);
    // The hovered set (-1: none, above the rows; kMaxSets: below the last one) and column
    // (-1 or GetColumnCount(): none, as over a set's label).
    int HoveredSet() const { return hoverSet_; }
    int HoveredColumn() const { return hoverColumn_; }
    void SetHover(int set, int column) {
        hoverSet_ = set;
        hoverColumn_ = column;
    }
    bool HoverIsColumn() const;
    void SetFocusSet(int set);
    int GetFocusSet() const { return hoverSet_; }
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

    int GetColumnCount() const { return static_cast<int>(elements.size()); }
    bool IsColumnShown(int column) const { return columnShown_[static_cast<std::size_t>(column)]; }

    // Column orderings: true when done, false when there are no columns (MoveColumnToEnd:
    // when no column is hovered). The similarity orderings are also false when cancelled.
    bool SortColumnsByName();
    bool SortColumnsByMembership();
    bool SortColumnsByAggregation();
    bool MoveColumnToEnd();
    bool OrderColumnsBySpanningTree(const COrderingProgress& progress = {});
    bool OrderColumnsByClustering(const COrderingProgress& progress = {});
    // The orderings by a key of each column: size, degree then size, sets, deviation.
    bool SortColumnsByKey(ColumnOrder kind);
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

    // Applies one permutation to every per-column array: column p becomes old column
    // order[p]. groupMembers stays, the group records point into it.
    void PermuteColumns(const std::vector<int>& order);

    // With deferOrderingFrom > 0, a rebuild of at least that many columns whose ordering is
    // the clustering or the spanning tree does not run it: it shows the columns in the
    // order they had before (columns of elements not shown before at the end), keeps the
    // ordering's input as PendingColumnOrder() and calls orderingDeferred. The caller
    // computes the order elsewhere and hands it to ApplyPendingColumnOrder. A further
    // rebuild or reordering drops the pending ordering.
    int deferOrderingFrom = 0;
    std::function<void()> orderingDeferred;
    const std::optional<CPendingColumnOrder>& PendingColumnOrder() const { return pending_; }
    // builtOrder is the result of ComputeColumnOrder for the pending ordering of that
    // generation; returns false, changing nothing, when that ordering is no longer pending.
    bool ApplyPendingColumnOrder(std::uint64_t generation, const std::vector<int>& builtOrder);

    // CSetCollectionListener
    void OnVisibleSetsChanged() override { BuildColumns(); }
    void OnFilterChanged(int threshold, FilterMode mode) override {
        FilterColumns(threshold, mode);
    }

    // Columns: label, the first element's full mask and its membership count.
    std::vector<std::string> elements;
    std::vector<MembershipBits> membership;
    std::vector<std::uint8_t> membershipCount;

    std::vector<std::string> universeNames;
    std::vector<MembershipBits> universeBits;
    std::vector<std::uint8_t> universeCounts;
    int setCount = 0;
    std::vector<COLORREF> setColours;
    int cellSize = 30;
    int gridTop = 0;
    int labelBand = 0;
    int setLabelWidth = 0;
    int visibleColumns = 0;
    ColumnOrder columnOrder = ColumnOrder::Clustering;
    std::vector<CColumnGroup> columnGroups;
    std::vector<int> groupMembers;
    int maxExtra = 0;

private:
    bool ClusterMode() const;
    const MembershipBits& VisibleSets() const;
    int ColumnOfShownPosition(int position) const;
    struct CGridPosition {
        int set;     // -1 above the rows, kNoSet below the last one
        int column;  // GetColumnCount() right of the shown columns
    };
    std::optional<CGridPosition> GridPositionAt(int x, int y) const;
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

    std::optional<CPendingColumnOrder> pending_;
    // While an ordering is pending: the built position of each column as shown.
    std::vector<int> builtPositions_;
    std::uint64_t generation_ = 0;

    CWorkspace& workspace_;
    int hoverSet_ = -1;
    int filterThreshold_ = 0;
    FilterMode filterMode_ = FilterMode::Hide;
    std::array<int, 3> diagramSets_ = {-1, -1, -1};
    bool logScale_ = true;
    int hoverColumn_ = -1;
    // Per column: whether the filter and the visible sets leave it shown; visibleColumns
    // counts the shown ones.
    std::vector<bool> columnShown_;
    // Per column, as the other column arrays; the inclusive counts are counted when first
    // asked for, as most views show the exclusive ones.
    mutable std::vector<CIntersectionSize> sizes_;
    mutable bool inclusiveCounted_ = false;
    CountMode countMode_ = CountMode::Exclusive;
    CColumnNarrowing narrowing_;
    long long backgroundSize_ = 0;
};
