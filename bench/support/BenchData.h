#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Deterministic collections for the benchmarks: setCount sets of setSize distinct names
// drawn from a universe of universeSize names, name i with weight 1 / (i + 1)^skew, so that
// a few names lie in almost every set and most in few (as gene lists overlap).
std::vector<std::vector<std::string>> SkewedCollection(int setCount, int setSize, int universeSize,
                                                       double skew, std::uint32_t seed);

// "GO-like": 128 sets of 20,000 names from 30,000, skew 0.6.
std::vector<std::vector<std::string>> GoLikeCollection();
// "small": 32 sets of 800 names from 6,000, skew 0.6.
std::vector<std::vector<std::string>> SmallCollection();
