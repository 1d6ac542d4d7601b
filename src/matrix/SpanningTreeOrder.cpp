/*
 * Orders items by growing a minimum spanning tree from item 0, as in Prim's algorithm: each step
 * appends the item nearest to the tree so far. StartExchange separately builds a list of positions
 * with the largest set swapped to the front.
 */
#include "matrix/SpanningTreeOrder.h"

#include <algorithm>
#include <numeric>

#include "matrix/ProgressTicker.h"

namespace {

// A key above every distance: marks an item that is already part of the tree.
constexpr double kInTree = 100.0;

}  // namespace

std::vector<int> StartExchange(const std::vector<int>& sizes) {
    std::vector<int> positions(sizes.size());
    std::iota(positions.begin(), positions.end(), 0);
    if (!sizes.empty()) {
        const auto largest = std::max_element(sizes.begin(), sizes.end()) - sizes.begin();
        // Sizes 3, 9, 5 give positions 1, 0, 2; among equal largest sizes the first is taken.
        std::swap(positions[0], positions[static_cast<std::size_t>(largest)]);
    }
    return positions;
}

std::optional<std::vector<int>> SpanningTreeGrowth(int n, const CPairDistance& distance,
                                                   const COrderingProgress& progress) {
    std::vector<int> order;
    if (n <= 0) {
        return order;
    }
    order.reserve(static_cast<std::size_t>(n));
    order.push_back(0);
    std::vector<double> key(static_cast<std::size_t>(n), kInTree);
    for (int k = 1; k < n; ++k) {
        key[static_cast<std::size_t>(k)] = distance(0, k);
    }
    CProgressTicker ticker(progress, n);
    for (int step = 1; step < n; ++step) {
        if (!ticker.Step(step)) {
            return std::nullopt;
        }
        // The search skips item 0, which is placed from the start. Equal distances go to the
        // lowest index.
        const int m = static_cast<int>(std::min_element(key.begin() + 1, key.end()) - key.begin());
        order.push_back(m);
        key[static_cast<std::size_t>(m)] = kInTree;
        for (int k = 1; k < n; ++k) {
            double& keyK = key[static_cast<std::size_t>(k)];
            if (keyK < kInTree) {
                // A key is the distance to the nearest tree item, so only the newest member m
                // needs comparing. Four items cost 3 + 2 + 1 = 6 distance calls.
                keyK = std::min(keyK, distance(m, k));
            }
        }
    }
    return order;
}
