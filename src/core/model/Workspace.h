#pragma once

#include <cstdint>
#include <optional>

#include "core/matrix/PermMatrix.h"
#include "core/model/SetCollection.h"
#include "core/ranking/SignificanceBook.h"

// The program-wide state of one run: the set collection, the matrix model and the two
// global flags. The
// application builds one and hands it to whatever needs it; each test builds its own.
class CWorkspace {
public:
    // Without a seed the palette's random colours are seeded from the clock.
    explicit CWorkspace(std::optional<std::uint32_t> paletteSeed = std::nullopt);
    CWorkspace(const CWorkspace&) = delete;
    CWorkspace& operator=(const CWorkspace&) = delete;

    CSetCollection collection;
    // 1 while the loaded sets are the clusters of two compared clustering results.
    int clusterComparisonMode = 0;
    // 1: element glyphs as circles and pie slices; 0: squares and bands.
    int elementShape = 1;
    // The background for the significance of overlaps, as the user set it; 0: the
    // distinct elements loaded.
    long backgroundSize = 0;
    // The background and q-values of the last ranking, for the views' data tips.
    CSignificanceBook significance;
    // Listens to the collection, so visibility and filter changes regroup its columns.
    CPermMatrix matrix;
};
