#pragma once

#include <vector>

#include "core/matrix/ClusteringOrder.h"
#include "core/matrix/SpanningTreeOrder.h"

// The straightforward similarity orderings, kept as the reference for the fast ones.

// Prim's growth from item 0 over a key per item, the first smallest key joining next.
std::vector<int> ReferenceSpanningTreeGrowth(int n, const CPairDistance& distance);

// Average linkage over the triangular store with the cache of nearest lower slots, each
// step searching every slot and rescanning every row that pointed at a merged slot.
std::vector<int> ReferenceAverageLinkageOrder(int n, const CDistanceRowFiller& fillRow);
