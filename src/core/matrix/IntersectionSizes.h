#pragma once

#include <vector>

#include "core/model/MembershipBits.h"

// What the count of a column counts. The columns stay the observed membership patterns of
// the visible sets; exclusive counts the elements in exactly the column's sets (the degree
// of aggregation), inclusive those in at least the column's sets, whatever else they are in.
enum class CountMode { Exclusive, Inclusive };

// The sizes of one column (one pattern of visible sets) and what independence predicts:
// expected = N * prod p_i over the column's sets * prod (1 - p_j) over the other visible
// sets (inclusive: the first product only), p_i = |S_i| / N.
struct CIntersectionSize {
    int exclusive = 0;
    int inclusive = 0;
    double expectedExclusive = 0.0;
    double expectedInclusive = 0.0;

    int Count(CountMode mode) const { return mode == CountMode::Inclusive ? inclusive : exclusive; }
    double Expected(CountMode mode) const {
        return mode == CountMode::Inclusive ? expectedInclusive : expectedExclusive;
    }
    // Observed minus expected: positive when the sets share more than chance gives.
    double Deviation(CountMode mode) const { return Count(mode) - Expected(mode); }
};

// The columns to measure: each column's mask (any bits; only the visible ones count) and its
// exclusive count, which over all columns add up to the whole universe.
struct CIntersectionInput {
    const std::vector<MembershipBits>& masks;
    const std::vector<int>& exclusiveCounts;
    MembershipBits visible;
    // N: the distinct elements of the visible sets, or this background size when larger.
    long long background = 0;
};

// The inclusive counts cost most; a caller that shows exclusive counts may take them later.
enum class InclusiveCounting { kNow, kLater };

// The sizes of every column, in column order; with kLater every inclusive count is 0.
std::vector<CIntersectionSize> MeasureIntersections(
    const CIntersectionInput& input, InclusiveCounting counting = InclusiveCounting::kNow);
// The inclusive count of every column, in column order.
std::vector<int> InclusiveCounts(const CIntersectionInput& input);

// The columns whose patterns of the visible sets hold the pattern of `column` (itself among
// them): those whose elements the column's inclusive count counts.
std::vector<int> ColumnsHoldingPattern(const std::vector<MembershipBits>& masks,
                                       const MembershipBits& visible, int column);

// The distinct elements of the visible sets: the exclusive counts of the columns that hold
// at least one visible set.
long long DistinctElementsOfVisibleSets(const CIntersectionInput& input);
