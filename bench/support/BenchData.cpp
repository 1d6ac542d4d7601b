/*
 * Builds the benchmark collections as lists of names from a seeded random engine. Most generators
 * make one weight per index of a universe, draw distinct indices by those weights and turn them
 * into names last, so sets share an element exactly when they hold the same index. Nested cuts
 * subsets out of earlier sets instead, and Disjoint shifts indices to keep its groups apart. One
 * engine runs through all sets of a collection, so adding or reordering a draw changes what later
 * sets hold. ShapedCollection picks the generator for a shape.
 */
#include "support/BenchData.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <unordered_set>

namespace {

// Shared by the fixed collections here, while SkewedCollection takes its seed from the caller.
constexpr std::uint32_t kSeed = 20261222;

// Index 0 has weight 1 and the weights fall from there: with skew 0.6, index 31 gets 1 / 32^0.6 =
// 1 / 8. A skew of 0 makes all weights equal.
std::vector<double> SkewedWeights(int universeSize, double skew) {
    std::vector<double> weights(static_cast<std::size_t>(universeSize));
    for (int i = 0; i < universeSize; ++i) {
        weights[static_cast<std::size_t>(i)] = 1.0 / std::pow(i + 1.0, skew);
    }
    return weights;
}

std::string Name(int i) {
    return "GENE" + std::to_string(i);
}

// Weighted sampling without replacement: the setSize largest u^(1/w) keys; in draw order,
// largest first, which is the order in which one-by-one weighted draws would pick them.
std::vector<int> DrawWithoutReplacement(const std::vector<double>& weights, int setSize,
                                        std::mt19937_64& random, bool inDrawOrder = true) {
    // setSize must lie between 0 and the number of weights, because the partition point below is
    // begin() + setSize.
    std::vector<std::pair<double, int>> keys(weights.size());
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // The distribution can return 0, whose logarithm is minus infinity; the lower bound keeps
        // the keys finite.
        const double u = std::max(uniform(random), 1e-300);
        // The logarithm of u^(1/w) ranks the same way without underflowing for small weights. For
        // u = 0.5, weight 1 gives about -0.69 and weight 0.5 about -1.39, so the heavier name
        // ranks higher.
        keys[i] = {std::log(u) / weights[i], static_cast<int>(i)};
    }
    const auto larger = [](const auto& a, const auto& b) { return a.first > b.first; };
    // Partitioning is enough to find the setSize largest keys but leaves them in no particular
    // order, so only callers that need draw order pay for the sort.
    std::nth_element(keys.begin(), keys.begin() + setSize, keys.end(), larger);
    keys.resize(static_cast<std::size_t>(setSize));
    if (inDrawOrder) {
        std::sort(keys.begin(), keys.end(), larger);
    }
    std::vector<int> drawn;
    drawn.reserve(keys.size());
    for (const auto& key : keys) {
        drawn.push_back(key.second);
    }
    return drawn;
}

// Draws one index at a time and drops repeats, so popular indices tend to come first. It ends only
// if at least setSize indices have a weight above zero, and it slows down as the heavy indices are
// used up, since more draws are repeats.
std::vector<int> DrawWithReplacement(const std::vector<double>& weights, int setSize,
                                     std::mt19937_64& random) {
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::unordered_set<int> seen;
    std::vector<int> drawn;
    while (static_cast<int>(drawn.size()) < setSize) {
        const int i = pick(random);
        if (seen.insert(i).second) {
            drawn.push_back(i);
        }
    }
    return drawn;
}

std::vector<std::string> Names(const std::vector<int>& indices) {
    std::vector<std::string> names;
    names.reserve(indices.size());
    for (int i : indices) {
        names.push_back(Name(i));
    }
    return names;
}

std::vector<std::vector<std::string>> Drawn(bool withReplacement) {
    const std::vector<double> weights = SkewedWeights(30000, 0.6);
    std::mt19937_64 random(kSeed);
    std::vector<std::vector<std::string>> sets;
    for (int s = 0; s < 128; ++s) {
        sets.push_back(Names(withReplacement ? DrawWithReplacement(weights, 20000, random)
                                             : DrawWithoutReplacement(weights, 20000, random)));
    }
    return sets;
}

std::vector<std::vector<std::string>> HashOrdered() {
    // Starts from the sets that DrawOrder returns, so the two shapes differ only in the order of
    // names within a set. That order follows std::hash and so depends on the standard library.
    std::vector<std::vector<std::string>> sets = Drawn(false);
    const std::hash<std::string> hash;
    for (auto& names : sets) {
        std::sort(names.begin(), names.end(),
                  [&](const std::string& a, const std::string& b) { return hash(a) < hash(b); });
    }
    return sets;
}

// Eight roots of 12,000 names from 30,000; every further set keeps 30% to 90% of a parent
// picked among the sets so far, so the sets form a forest of subsets down to a few dozen.
std::vector<std::vector<std::string>> Nested() {
    std::mt19937_64 random(kSeed);
    std::vector<std::vector<int>> sets;
    std::vector<int> universe(30000);
    for (int i = 0; i < 30000; ++i) {
        universe[static_cast<std::size_t>(i)] = i;
    }
    for (int root = 0; root < 8; ++root) {
        // Each root is the front of a fresh shuffle of the whole universe, so roots overlap by
        // chance.
        std::shuffle(universe.begin(), universe.end(), random);
        sets.emplace_back(universe.begin(), universe.begin() + 12000);
    }
    std::uniform_real_distribution<double> keep(0.3, 0.9);
    while (sets.size() < 128) {
        // A copy, since the parent stays in the list. Shuffling before the cut makes the kept part
        // a random subset: a parent of 12,000 and a share of 0.5 leave 6,000 names.
        std::vector<int> child = sets[random() % sets.size()];
        std::shuffle(child.begin(), child.end(), random);
        child.resize(static_cast<std::size_t>(static_cast<double>(child.size()) * keep(random)));
        sets.push_back(std::move(child));
    }
    std::vector<std::vector<std::string>> named;
    for (const auto& set : sets) {
        named.push_back(Names(set));
    }
    return named;
}

std::vector<std::vector<std::string>> FewHuge() {
    const std::vector<double> weights = SkewedWeights(30000, 0.6);
    std::mt19937_64 random(kSeed);
    std::vector<std::vector<std::string>> sets;
    for (int s = 0; s < 4; ++s) {
        sets.push_back(Names(DrawWithoutReplacement(weights, 20000, random)));
    }
    std::uniform_int_distribution<int> size(50, 500);
    for (int s = 4; s < 128; ++s) {
        // The size is drawn before the keys, from the same engine; both ends, 50 and 500, are
        // possible.
        sets.push_back(Names(DrawWithoutReplacement(weights, size(random), random)));
    }
    return sets;
}

// 128 sets of 20,000 names drawn evenly from 30,000: nearly every element has a pattern of
// its own and no column is much nearer to the others than any other.
std::vector<std::vector<std::string>> Uniform() {
    // With equal weights the keys rank by u alone, so every name is equally likely.
    const std::vector<double> weights(30000, 1.0);
    std::mt19937_64 random(kSeed);
    std::vector<std::vector<std::string>> sets;
    for (int s = 0; s < 128; ++s) {
        sets.push_back(Names(DrawWithoutReplacement(weights, 20000, random)));
    }
    return sets;
}

// Sixteen groups of eight sets, each group over 1,500 names of its own, 700 of them in each
// set: columns of different groups share no set, so most distances tie at the largest.
std::vector<std::vector<std::string>> Disjoint() {
    std::mt19937_64 random(kSeed);
    std::vector<std::vector<std::string>> sets;
    const int groupNames = 1500;
    const std::vector<double> weights(static_cast<std::size_t>(groupNames), 1.0);
    for (int group = 0; group < 16; ++group) {
        for (int s = 0; s < 8; ++s) {
            std::vector<int> drawn = DrawWithoutReplacement(weights, 700, random);
            for (int& name : drawn) {
                // Moves the drawn 0 to 1,499 into the group's own block: index 5 in group 2
                // becomes 3,005.
                name += group * groupNames;
            }
            sets.push_back(Names(drawn));
        }
    }
    return sets;
}

// One set of 20,000 names over 127 of 50 to 500 drawn from the same 30,000.
std::vector<std::vector<std::string>> OneHuge() {
    const std::vector<double> weights = SkewedWeights(30000, 0.6);
    std::mt19937_64 random(kSeed);
    std::vector<std::vector<std::string>> sets;
    sets.push_back(Names(DrawWithoutReplacement(weights, 20000, random)));
    std::uniform_int_distribution<int> size(50, 500);
    for (int s = 1; s < 128; ++s) {
        sets.push_back(Names(DrawWithoutReplacement(weights, size(random), random)));
    }
    return sets;
}

// 128 sets of 5 to 40 names drawn evenly from 30,000: they barely overlap.
std::vector<std::vector<std::string>> ManyTiny() {
    const std::vector<double> weights(30000, 1.0);
    std::mt19937_64 random(kSeed);
    std::vector<std::vector<std::string>> sets;
    std::uniform_int_distribution<int> size(5, 40);
    for (int s = 0; s < 128; ++s) {
        sets.push_back(Names(DrawWithoutReplacement(weights, size(random), random)));
    }
    return sets;
}

// 128 categories of 15 to 5,000 names, evenly spread on a log scale, drawn from 20,000 with
// skew 0.6, as gene-ontology categories over a genome.
std::vector<std::vector<std::string>> VariedSizes() {
    const std::vector<double> weights = SkewedWeights(20000, 0.6);
    std::mt19937_64 random(kSeed);
    std::vector<std::vector<std::string>> sets;
    // Drawing the logarithm evenly gives equal ratios of size the same chance: about half of the
    // sets are expected below 274 names, near the square root of 15 x 5,000. The cast below drops
    // the fraction.
    std::uniform_real_distribution<double> logSize(std::log(15.0), std::log(5000.0));
    for (int s = 0; s < 128; ++s) {
        const int size = static_cast<int>(std::exp(logSize(random)));
        sets.push_back(Names(DrawWithoutReplacement(weights, size, random)));
    }
    return sets;
}

}  // namespace

std::vector<std::vector<std::string>> SkewedCollection(int setCount, int setSize, int universeSize,
                                                       double skew, std::uint32_t seed) {
    const std::vector<double> weights = SkewedWeights(universeSize, skew);
    std::mt19937_64 random(seed);
    std::vector<std::vector<std::string>> sets;
    for (int s = 0; s < setCount; ++s) {
        // Draw order is not asked for because the shuffle replaces it; the shuffle is still
        // needed, as the partition leaves an order that is not random.
        std::vector<std::string> names =
            Names(DrawWithoutReplacement(weights, setSize, random, false));
        std::shuffle(names.begin(), names.end(), random);
        sets.push_back(std::move(names));
    }
    return sets;
}

std::vector<std::vector<std::string>> GoLikeCollection() {
    // Starts with the seed and weights of Drawn(false), but the shuffles also use the engine, so
    // the memberships part from those after the first set.
    return SkewedCollection(128, 20000, 30000, 0.6, kSeed);
}

std::vector<std::vector<std::string>> SmallCollection() {
    return SkewedCollection(32, 800, 6000, 0.6, kSeed);
}

// A value outside the enumerators ends in an empty collection. A new shape needs a case here and
// in ShapeName, and a higher kCollectionShapeCount.
std::vector<std::vector<std::string>> ShapedCollection(CollectionShape shape) {
    switch (shape) {
        case CollectionShape::DrawOrder:
            return Drawn(false);
        case CollectionShape::WithReplacement:
            return Drawn(true);
        case CollectionShape::HashOrder:
            return HashOrdered();
        case CollectionShape::Nested:
            return Nested();
        case CollectionShape::FewHuge:
            return FewHuge();
        case CollectionShape::Uniform:
            return Uniform();
        case CollectionShape::Disjoint:
            return Disjoint();
        case CollectionShape::OneHuge:
            return OneHuge();
        case CollectionShape::ManyTiny:
            return ManyTiny();
        case CollectionShape::VariedSizes:
            return VariedSizes();
    }
    return {};
}

const char* ShapeName(CollectionShape shape) {
    switch (shape) {
        case CollectionShape::DrawOrder:
            return "draw order";
        case CollectionShape::WithReplacement:
            return "with replacement";
        case CollectionShape::HashOrder:
            return "hash order";
        case CollectionShape::Nested:
            return "nested";
        case CollectionShape::FewHuge:
            return "few huge";
        case CollectionShape::Uniform:
            return "uniform";
        case CollectionShape::Disjoint:
            return "disjoint groups";
        case CollectionShape::OneHuge:
            return "one huge";
        case CollectionShape::ManyTiny:
            return "many tiny";
        case CollectionShape::VariedSizes:
            return "varied sizes";
    }
    return "";
}
