#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/matrix/OrderingProgress.h"
#include "core/model/Color.h"
#include "core/model/MembershipBits.h"
#include "core/model/SetCollection.h"

class CSet;
class CWorkspace;

// The ordering kind that every rebuild of the columns re-applies. Value 2 is not used.
enum class ColumnOrder {
    Clustering = 0,
    SpanningTree = 1,
    ByName = 3,
    ByMembership = 4,
    ByAggregation = 5,
};

// Per column: the number of further elements merged into it and where the first of them
// sits in groupMembers (0 when there is none).
struct CColumnGroup {
    int extra = 0;
    int firstMember = 0;
    friend bool operator==(const CColumnGroup&, const CColumnGroup&) = default;
};

// What HitTest reports.
enum HitCode {
    kHitNothing = 0,
    kHitColumnHeader = 1,  // over a column, above the set rows
    kHitSetLabel = 2,      // over a set row right of the columns
    kHitCell = 3,          // over a filled cell
};

// The permutation matrix: rows are the visible sets in collection order, columns are the
// elements, those with the same visible membership merged into one column. Keeps the
// universe of all elements, the columns with their order and filter state, the hover and
// diagram state shared with the view, and the cell geometry.
//
// It holds its columns in arrays named like those of a set (elements, membership,
// membershipCount) but is not a set: a set's grid, colour and name index arrays would be
// dead weight here, and every column array has to move with columnVisible and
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
    void FilterColumns(int threshold, int mode);
    void ReapplyColumnOrder(const COrderingProgress& progress = {});

    // Returns the inset the drawing applies to every cell (2).
    int ComputeCellSize(int viewWidth, int viewHeight);
    // Returns a HitCode; outSet and outColumn are -1 where they do not apply.
    int HitTest(int x, int y, int& outSet, int& outColumn);
    bool HoverIsColumn() const;
    void SetFocusSet(int set);
    int GetFocusSet() const { return hoverSet; }
    void SetDiagramSets(int a, int b, int c);
    int GetMaxMembership() const;
    void SetLogScale(bool on) { logScale = on; }
    bool GetLogScale() const { return logScale; }
    int RowOfSet(int set) const;
    int ScreenColumn(int column) const;

    int GetColumnCount() const { return static_cast<int>(elements.size()); }
    bool IsColumnShown(int column) const {
        return columnVisible[static_cast<std::size_t>(column)] != 0;
    }

    // Column orderings: 1 when done, 0 when there are no columns (MoveColumnToEnd: 0 when
    // no column is hovered). The similarity orderings also return 0 when cancelled.
    int SortColumnsByName();
    int SortColumnsByMembership();
    int SortColumnsByAggregation();
    int MoveColumnToEnd();
    int OrderColumnsBySpanningTree(const COrderingProgress& progress = {});
    int OrderColumnsByClustering(const COrderingProgress& progress = {});

    // Applies one permutation to every per-column array: column p becomes old column
    // order[p]. groupMembers stays, the group records point into it.
    void PermuteColumns(const std::vector<int>& order);

    // CSetCollectionListener
    void OnVisibleSetsChanged() override { BuildColumns(); }
    void OnFilterChanged(int threshold, bool greyMode) override {
        FilterColumns(threshold, greyMode ? 1 : 0);
    }

    // Columns: label, the first element's full mask and its membership count.
    std::vector<std::string> elements;
    std::vector<MembershipBits> membership;
    std::vector<std::uint8_t> membershipCount;
    // The membership filter: minimum number of visible sets, and 0 to filter out or
    // nonzero to grey out.
    int filterThreshold = 0;
    int filterMode = 0;

    std::vector<std::string> universeNames;
    std::vector<MembershipBits> universeBits;
    std::vector<std::uint8_t> universeCounts;
    int setCount = 0;
    std::vector<COLORREF> setColours;
    int cellSize = 30;
    int hoverColumn = -1;  // the number of columns, or -1, means none
    int hoverSet = -1;
    int gridTop = 0;
    int labelBand = 0;
    int setLabelWidth = 0;
    std::array<int, 3> diagramSets = {-1, -1, -1};
    std::vector<std::uint8_t> columnVisible;  // 255 shown, 0 hidden
    int visibleColumns = 0;
    ColumnOrder columnOrder = ColumnOrder::Clustering;
    std::vector<CColumnGroup> columnGroups;
    std::vector<int> groupMembers;
    int maxExtra = 0;
    bool logScale = true;

private:
    bool ClusterMode() const;
    const MembershipBits& VisibleSets() const;
    int ColumnOfShownPosition(int position) const;
    void SortUniverseByName();
    template <typename Before>
    void SortColumns(ColumnOrder kind, Before before);

    CWorkspace& workspace_;
};
