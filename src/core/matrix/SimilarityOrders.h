#pragma once

#include <optional>
#include <vector>

#include "core/matrix/OrderingProgress.h"
#include "core/model/MembershipBits.h"
#include "core/model/SetCollection.h"

// The two similarity orderings (minimum-cost spanning tree and average-linkage clustering)
// as pure computations: each returns the new order as old positions (entry p of the result
// is the item that moves to position p), or nothing when cancelled through the progress
// callback or when the ordering cannot run; the caller applies the order.

// Sets: the collection's sets in collection order, all of them, visible or not.
struct CSetSpanningTreeOrder {
    std::vector<int> order;     // old positions in the new order
    std::vector<int> setOrder;  // the value the collection keeps as its setOrder
};
std::optional<CSetSpanningTreeOrder> SpanningTreeOrderOfSets(
    const CSetCollection& collection, const COrderingProgress& progress = {});
std::optional<std::vector<int>> ClusteringOrderOfSets(const CSetCollection& collection,
                                                      const COrderingProgress& progress = {});

// Columns: the full mask of each column's first element, in current column order, and the
// number of sets of the collection.
std::optional<std::vector<int>> SpanningTreeOrderOfColumns(
    const std::vector<MembershipBits>& columnMasks, int setCount,
    const COrderingProgress& progress = {});
std::optional<std::vector<int>> ClusteringOrderOfColumns(
    const std::vector<MembershipBits>& columnMasks, int setCount,
    const COrderingProgress& progress = {});
