#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/matrix/OrderingProgress.h"
#include "core/matrix/PageBlock.h"

// Average-linkage agglomerative clustering ordering: the items in the left-to-right order of
// the leaves of the merge tree.

// Fills row[0 .. i) with the single-precision distances of item i to the items 0 .. i - 1.
// For many items, several rows are filled at once on different threads.
using CDistanceRowFiller = std::function<void(int i, float* row)>;

// Gives out[c] = the distance of item j to item items[c] before any merge, equal to what the
// row filler writes for that pair. A merge reads the distances between two items that are
// still single through it, from the items' own data, rather than one store row per item.
using CInitialDistanceGather = std::function<void(int j, const int* items, int count, float* out)>;

// Hands out a block of the given bytes for the distance store and its block minima, empty
// when it cannot be had.
using CDistanceStoreSource = std::function<CPageBlock(std::size_t bytes)>;

// The bytes of the distance store an ordering of n items needs, for telling the user when
// they cannot be had.
std::size_t AverageLinkageStoreBytes(int n);

// Returns nothing when cancelled or when the distance store cannot be obtained (without a
// source, the store is mapped from the system).
std::optional<std::vector<int>> AverageLinkageOrder(int n, const CDistanceRowFiller& fillRow,
                                                    const COrderingProgress& progress,
                                                    const CDistanceStoreSource& storeSource = {},
                                                    const CInitialDistanceGather& gather = {});
