#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "matrix/OrderingProgress.h"

// Average-linkage agglomerative clustering ordering: the items in the left-to-right order of
// the leaves of the merge tree.

// Fills row[0 .. i) with the single-precision distances of item i to the items 0 .. i - 1.
using CDistanceRowFiller = std::function<void(int i, float* row)>;

// Returns nothing when cancelled or when the distance store cannot be obtained.
std::optional<std::vector<int>> AverageLinkageOrder(int n, const CDistanceRowFiller& fillRow,
                                                    const COrderingProgress& progress);
