#pragma once

#include <optional>
#include <vector>

#include "core/matrix/ClusteringOrder.h"

// The clustering as it was before the lazy rescans: a square store whose rows keep the minima
// of their blocks, every row that pointed at a merged slot rescanned at once. Kept as the
// baseline the benchmarks measure the current method against.
std::optional<std::vector<int>> BlockMinimaAverageLinkageOrder(
    int n, const CDistanceRowFiller& fillRow, const COrderingProgress& progress,
    const CDistanceStoreSource& storeSource = {});
