#include "support/BenchData.h"

#include <algorithm>
#include <cmath>
#include <random>

std::vector<std::vector<std::string>> SkewedCollection(int setCount, int setSize, int universeSize,
                                                       double skew, std::uint32_t seed) {
    std::vector<double> weights(static_cast<std::size_t>(universeSize));
    for (int i = 0; i < universeSize; ++i) {
        weights[static_cast<std::size_t>(i)] = 1.0 / std::pow(i + 1.0, skew);
    }
    std::mt19937_64 random(seed);
    std::vector<std::vector<std::string>> sets;
    for (int s = 0; s < setCount; ++s) {
        // Weighted sampling without replacement: keep the setSize largest u^(1/w) keys.
        std::vector<std::pair<double, int>> keys(static_cast<std::size_t>(universeSize));
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        for (int i = 0; i < universeSize; ++i) {
            const double u = std::max(uniform(random), 1e-300);
            keys[static_cast<std::size_t>(i)] = {std::log(u) / weights[static_cast<std::size_t>(i)],
                                                 i};
        }
        std::nth_element(keys.begin(), keys.begin() + setSize, keys.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(setSize));
        for (int k = 0; k < setSize; ++k) {
            names.push_back("GENE" + std::to_string(keys[static_cast<std::size_t>(k)].second));
        }
        std::shuffle(names.begin(), names.end(), random);
        sets.push_back(std::move(names));
    }
    return sets;
}

std::vector<std::vector<std::string>> GoLikeCollection() {
    return SkewedCollection(128, 20000, 30000, 0.6, 20261222);
}

std::vector<std::vector<std::string>> SmallCollection() {
    return SkewedCollection(32, 800, 6000, 0.6, 20261222);
}
