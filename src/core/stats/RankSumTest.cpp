/*
 * Ranks pooled values and turns one group's rank sum into a two-sided p-value. A caller ranks both
 * groups together with MidRanks, adds up the ranks of one group and passes that sum with the tie
 * term to RankSumTestP. Neither function keeps state.
 */
#include "core/stats/RankSumTest.h"

#include <algorithm>
#include <cmath>
#include <numeric>

CMidRanks MidRanks(const std::vector<double>& values) {
    CMidRanks result;
    result.ranks.resize(values.size());
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    // Each pass takes one run of equal values: 3, 1, 3 gives ranks 2.5, 1, 2.5 and a tie term of 8
    // - 2 = 6.
    for (std::size_t first = 0; first < order.size();) {
        std::size_t last = first + 1;
        while (last < order.size() && values[order[last]] == values[order[first]]) {
            ++last;
        }
        // Ranks first + 1 .. last share their mean.
        const double rank = (static_cast<double>(first + 1) + static_cast<double>(last)) / 2.0;
        for (std::size_t i = first; i < last; ++i) {
            result.ranks[order[i]] = rank;
        }
        const auto t = static_cast<double>(last - first);
        result.tieTerm += t * t * t - t;
        first = last;
    }
    return result;
}

double RankSumTestP(double rankSum, long n1, long n2, double tieTerm) {
    if (n1 <= 0 || n2 <= 0) {
        return 1.0;
    }
    const auto a = static_cast<double>(n1);
    const auto b = static_cast<double>(n2);
    const double n = a + b;
    const double u1 = rankSum - a * (a + 1) / 2;
    const double u = std::max(u1, a * b - u1);
    const double variance = a * b / 12 * (n + 1 - tieTerm / (n * (n - 1)));
    // The negated test also catches NaN. Four equal values have tieTerm 60, so 5 - 60 / 12 leaves
    // no variance.
    if (!(variance > 0)) {
        return 1.0;
    }
    // When u equals its mean, z is negative and erfc exceeds 1, hence the cap below.
    const double z = (u - a * b / 2 - 0.5) / std::sqrt(variance);
    // 2 (1 - Phi(z)) = erfc(z / sqrt 2), which keeps its precision far out in the tail.
    return std::min(1.0, std::erfc(z / std::sqrt(2.0)));
}
