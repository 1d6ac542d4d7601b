#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/matrix/OrderingProgress.h"
#include "core/model/MembershipBits.h"

// Minimum-cost spanning tree ordering: the items in the order in which they join a tree
// grown by Prim's method from item 0.

// distance(i, j) for i != j, in [0, 1] (or below 0 for sets with repeated elements).
using CPairDistance = std::function<double(int, int)>;

// The start exchange: the largest item (the first one on a tie) swaps places with item 0.
// Entry p of the result is the old position of the item now at p.
std::vector<int> StartExchange(const std::vector<int>& sizes);

// Items at equal distance from the tree join in their current order. Returns nothing when
// cancelled.
std::optional<std::vector<int>> SpanningTreeGrowth(int n, const CPairDistance& distance,
                                                   const COrderingProgress& progress);

// The same growth for columns at distance 1 - (shared sets) / (number of sets), with that
// number above 0: a column is nearer the more sets it shares, so the keys are counts of
// shared sets and no distance is ever stored. Memory stays linear in the number of columns.
std::optional<std::vector<int>> ColumnSpanningTreeGrowth(const std::vector<MembershipBits>& masks,
                                                         const COrderingProgress& progress);
