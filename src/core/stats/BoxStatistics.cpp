/*
 * Derives the numbers of a box plot from values the caller has already sorted. The quartiles have
 * to come before the whiskers, which are binary searches for fences measured from them.
 */
#include "core/stats/BoxStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

double InterpolatedQuantile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0.0;
    }
    // With four values and p = 0.25 the position is 0.75, so below is 0 and fraction 0.75.
    const double position = static_cast<double>(sorted.size() - 1) * p;
    const auto below = static_cast<std::size_t>(std::floor(position));
    // At p = 1 below is already the last index, so the upper neighbour is held there.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return sorted[below] + fraction * (sorted[above] - sorted[below]);
}

CBoxStatistics BoxStatisticsOfSorted(const std::vector<double>& sorted) {
    CBoxStatistics box;
    if (sorted.empty()) {
        return box;
    }
    box.count = static_cast<int>(sorted.size());
    box.mean =
        std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    box.median = InterpolatedQuantile(sorted, 0.5);
    box.q1 = InterpolatedQuantile(sorted, 0.25);
    box.q3 = InterpolatedQuantile(sorted, 0.75);
    const double reach = 1.5 * (box.q3 - box.q1);
    box.lowWhisker = *std::lower_bound(sorted.begin(), sorted.end(), box.q1 - reach);
    // The fence is never below the first value, so stepping back one stays inside the vector.
    box.highWhisker = *(std::upper_bound(sorted.begin(), sorted.end(), box.q3 + reach) - 1);
    return box;
}
