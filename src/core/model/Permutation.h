#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Puts items into a new order: entry p of the result is old entry order[p], order being a
// permutation of the positions. Parallel arrays given the same order stay parallel. The
// items are gathered into a spare array that each thread keeps per item type, and the two
// arrays then trade places: gathering reads the items independently of one another, so the
// reads overlap, and a run of permutations, as a large load makes, reuses the same memory
// instead of touching fresh pages for every array.
template <typename T>
void Permute(std::vector<T>& items, const std::vector<int>& order) {
    thread_local std::vector<T> spare;
    spare.clear();
    spare.reserve(items.size());
    for (const int from : order) {
        spare.push_back(std::move(items[static_cast<std::size_t>(from)]));
    }
    items.swap(spare);
    spare.clear();
}
