#include "core/model/Permutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Entry p of the result is items[order[p]], built into a new array.
template <typename T>
std::vector<T> Reordered(const std::vector<T>& items, const std::vector<int>& order) {
    std::vector<T> result;
    for (const int from : order)
        result.push_back(items[static_cast<std::size_t>(from)]);
    return result;
}

std::vector<int> RandomOrder(std::size_t size, std::uint32_t seed) {
    std::vector<int> order(size);
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

}  // namespace

// Fixed points, swaps, long cycles and several cycles in one order, on movable and on
// packed items alike.
TEST(Permutation, MovesEveryItemToItsPlaceAlongEveryCycle) {
    std::vector<std::vector<int>> orders = {
        {}, {0}, {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 2, 3, 0}, {3, 0, 1, 2}, {1, 0, 2, 4, 5, 3},
    };
    for (std::uint32_t seed = 1; seed <= 5; ++seed)
        orders.push_back(RandomOrder(50 * seed, seed));
    for (const std::vector<int>& order : orders) {
        std::vector<std::string> names;
        std::vector<bool> flags;
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Long names live on the heap, so a lost or doubled move would show.
            names.push_back(std::string(40, 'n') + std::to_string(i));
            flags.push_back(i % 3 == 0);
        }
        const auto expectedNames = Reordered(names, order);
        const auto expectedFlags = Reordered(flags, order);
        Permute(names, order);
        Permute(flags, order);
        EXPECT_EQ(names, expectedNames) << "order of " << order.size();
        EXPECT_EQ(flags, expectedFlags) << "order of " << order.size();
    }
}
