#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Puts items into a new order: entry p of the result is old entry order[p]. Parallel arrays
// given the same order stay parallel.
template <typename T>
void Permute(std::vector<T>& items, const std::vector<int>& order) {
    std::vector<T> result;
    result.reserve(items.size());
    for (int from : order) {
        result.push_back(std::move(items[static_cast<std::size_t>(from)]));
    }
    items = std::move(result);
}
