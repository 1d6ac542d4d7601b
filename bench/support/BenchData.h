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

// Collections of other shapes, all of 128 sets, for the orderings, whose cost depends on
// where the popular names first occur and how the sets nest:
enum class CollectionShape {
    // The GO-like draw, each set written in the order its names were drawn (popular first),
    // as an independent generator writes it.
    DrawOrder,
    // Drawn with replacement until each set holds 20,000 distinct names, in draw order.
    WithReplacement,
    // The GO-like draw, each set written in the order of a hash of its names.
    HashOrder,
    // Categories that nest like an ontology's: every set is a part of its parent set.
    Nested,
    // Four sets of 20,000 names over 124 sets of 50 to 500.
    FewHuge,
    // 128 sets of 20,000 names drawn evenly from 30,000.
    Uniform,
    // Sixteen groups of eight sets; the groups share no names.
    Disjoint,
    // One set of 20,000 names over 127 sets of 50 to 500.
    OneHuge,
    // 128 sets of 5 to 40 names from 30,000.
    ManyTiny,
    // GO-like categories: 128 sets of 15 to 5,000 names from 20,000.
    VariedSizes,
};
constexpr int kCollectionShapeCount = 10;
std::vector<std::vector<std::string>> ShapedCollection(CollectionShape shape);
const char* ShapeName(CollectionShape shape);
