#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Puts items into a new order: entry p of the result is old entry order[p], order being a
// permutation of the positions. Parallel arrays given the same order stay parallel. The items
// move along the cycles of the permutation, each once, inside the array itself: the arrays
// of a large load would otherwise be copied to as much fresh memory again.
template <typename T>
void Permute(std::vector<T>& items, const std::vector<int>& order) {
    std::vector<bool> placed(items.size(), false);
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (placed[start]) {
            continue;
        }
        T first = std::move(items[start]);
        std::size_t p = start;
        for (;;) {
            placed[p] = true;
            const std::size_t from = static_cast<std::size_t>(order[p]);
            if (from == start) {
                break;
            }
            items[p] = std::move(items[from]);
            p = from;
        }
        items[p] = std::move(first);
    }
}
