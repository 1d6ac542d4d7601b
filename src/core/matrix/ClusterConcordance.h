#pragma once

#include "core/matrix/PermMatrix.h"
#include "core/model/Color.h"
#include "core/model/SetCollection.h"

// Colours of the sets of two compared clustering results: the first result file's sets,
// and the other's.
inline constexpr COLORREF kFirstResultColour = Rgb(153, 153, 255);
inline constexpr COLORREF kSecondResultColour = Rgb(153, 51, 102);
// The concordance tint at t = 0.
inline constexpr COLORREF kConcordanceColour = Rgb(200, 0, 0);

// Groups the clusters of two results: each group is a head (the largest free cluster)
// with the clusters of the other result that lie inside it or overlap it more than any
// free cluster of the head's own result does. Groups of two equal-sized clusters come
// first. Stores the group sizes in the collection and reseats the sets in group order with the
// two result colours; labels and visibility travel with the sets.
void GroupClusterSets(CSetCollection& collection);

// Height in pixels of the degree-of-aggregation bar of a column, up to fullHeight, linear
// or log10 as the matrix's logScale says. With every column holding one element the log10
// form gives full height, as the linear one does.
int AggregationBarHeight(const CPermMatrix& matrix, int column, int fullHeight);

// How far a column's concordance cell is lightened toward white (0 deepest red, 1 white),
// and the resulting colour. t is clamped to [0, 1]: a column whose first set is hidden can
// gather more elements than that set holds.
struct CConcordanceTint {
    double t = 1.0;
    COLORREF colour = kWhite;
};
CConcordanceTint ConcordanceTint(const CPermMatrix& matrix, const CSetCollection& collection,
                                 int column);
