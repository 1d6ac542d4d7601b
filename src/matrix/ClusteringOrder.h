#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "matrix/OrderingProgress.h"

// Average-linkage agglomerative clustering ordering: the items in the left-to-right order of
// the leaves of the merge tree.

// Fills row[0 .. i) with the single-precision distances of item i to the items 0 .. i - 1.
using CDistanceRowFiller = std::function<void(int i, float* row)>;

// Hands out the distance store of count floats, or nullptr when it cannot be had.
using CDistanceStoreSource = std::function<std::unique_ptr<float[]>(std::size_t count)>;

// Returns nothing when cancelled or when the distance store cannot be obtained (without a
// source, the store comes from the heap).
std::optional<std::vector<int>> AverageLinkageOrder(int n, const CDistanceRowFiller& fillRow,
                                                    const COrderingProgress& progress,
                                                    const CDistanceStoreSource& storeSource = {});
