// The fast orderings against the straightforward ones on random inputs full of ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/matrix/ItemDistances.h"
#include "core/matrix/LastMinimum.h"
#include "core/matrix/ReferenceOrderings.h"
#include "core/matrix/SimilarityOrders.h"
#include "core/model/SetCollection.h"

namespace {

// Column masks drawn from few sets and a small pool of patterns, so that many columns are
// identical, many share no set (distance 1) and some hold no set at all.
std::vector<MembershipBits> TieHeavyMasks(std::mt19937& random, int n, int setCount) {
    // The pool holds 1 to 40 patterns, so more than 40 columns are certain to contain duplicates.
    std::vector<MembershipBits> pool(1 + random() % 40);
    for (MembershipBits& mask : pool) {
        const int bits = static_cast<int>(random() % 4);
        // Up to three draws, which may hit the same set; no draw at all gives the empty mask.
        for (int b = 0; b < bits; ++b) {
            mask.Set(random() % static_cast<unsigned>(setCount));
        }
    }
    std::vector<MembershipBits> masks;
    for (int i = 0; i < n; ++i) {
        masks.push_back(pool[random() % pool.size()]);
    }
    return masks;
}

// Computes the expected clustering order from the distances themselves. Row i receives just its i
// entries for j < i, the lower triangle, because a distance is the same in both directions and
// that to itself is not needed.
std::vector<int> ReferenceColumnClustering(const std::vector<MembershipBits>& masks, int setCount) {
    return ReferenceAverageLinkageOrder(static_cast<int>(masks.size()), [&](int i, float* row) {
        for (int j = 0; j < i; ++j) {
            row[j] = ColumnClusteringDistance(masks[static_cast<std::size_t>(i)],
                                              masks[static_cast<std::size_t>(j)], setCount);
        }
    });
}

// Computes the expected spanning tree order. The tree grows over positions in the exchanged
// arrangement, not over column indices, so the distances must be looked up through exchanged and
// the result translated back at the end.
std::vector<int> ReferenceColumnSpanningTree(const std::vector<MembershipBits>& masks,
                                             int setCount) {
    std::vector<int> sizes;
    for (const MembershipBits& mask : masks) {
        sizes.push_back(mask.Count());
    }
    const std::vector<int> exchanged = StartExchange(sizes);
    // The return type is spelled out because a lambda would otherwise return a copy of the mask on
    // each lookup.
    const auto masksAt = [&](int i) -> const MembershipBits& {
        return masks[static_cast<std::size_t>(exchanged[static_cast<std::size_t>(i)])];
    };
    std::vector<int> order = ReferenceSpanningTreeGrowth(
        static_cast<int>(masks.size()),
        [&](int i, int j) { return ColumnSpanningDistance(masksAt(i), masksAt(j), setCount); });
    // Turns positions back into column indices. If exchanged is {2, 1, 0}, the order {0, 2, 1}
    // becomes {2, 0, 1}.
    for (int& position : order) {
        position = exchanged[static_cast<std::size_t>(position)];
    }
    return order;
}

// The masks of the distinct membership patterns of the sets' elements, in the order the
// elements first occur when the sets are read one after another.
std::vector<MembershipBits> ColumnsOf(const std::vector<std::vector<int>>& sets) {
    // Indexed by element and grown on demand. Elements that no set contains keep an empty mask,
    // but they never enter firstSeen and so yield no column.
    std::vector<MembershipBits> patterns;
    std::vector<int> firstSeen;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        for (int element : sets[s]) {
            if (static_cast<std::size_t>(element) >= patterns.size()) {
                patterns.resize(static_cast<std::size_t>(element) + 1);
            }
            // Has to be tested before the bit is set: an empty mask is the sign that the element
            // is new.
            if (patterns[static_cast<std::size_t>(element)].None()) {
                firstSeen.push_back(element);
            }
            patterns[static_cast<std::size_t>(element)].Set(s);
        }
    }
    // A second pass is needed because a pattern is complete only after the last set. For the sets
    // {3, 1} and {1, 3, 0} the elements are first seen as 3, 1, 0; 3 and 1 lie in both sets and
    // share a column, 0 gets the second.
    std::vector<MembershipBits> columns;
    for (int element : firstSeen) {
        const MembershipBits& mask = patterns[static_cast<std::size_t>(element)];
        if (std::find(columns.begin(), columns.end(), mask) == columns.end()) {
            columns.push_back(mask);
        }
    }
    return columns;
}

// Each set draws size distinct elements of universe with weight 1 / (i + 1)^0.6, written in
// draw order, so the popular elements, which lie in almost every set, come first: the
// shape on which most columns share one nearest column.
std::vector<int> SkewedDraw(std::mt19937& random, int universe, int size, bool withReplacement) {
    // Element 0 has weight 1 and element 99 about 0.063. The size asked for must not exceed
    // universe, since the loop below ends only when that many distinct elements have been found.
    std::vector<double> weights;
    for (int i = 0; i < universe; ++i) {
        weights.push_back(1.0 / std::pow(i + 1.0, 0.6));
    }
    std::vector<int> drawn;
    std::vector<char> taken(static_cast<std::size_t>(universe), 0);
    while (static_cast<int>(drawn.size()) < size) {
        // Built anew for each draw because the weights may have changed since the last one.
        const int i = std::discrete_distribution<int>(weights.begin(), weights.end())(random);
        // The result is free of repeats in both modes. With replacement a repeated element is
        // drawn and thrown away, which uses up further random numbers; without it the zero weight
        // below keeps the element from coming up again.
        if (!taken[static_cast<std::size_t>(i)]) {
            taken[static_cast<std::size_t>(i)] = 1;
            drawn.push_back(i);
        }
        if (!withReplacement) {
            weights[static_cast<std::size_t>(i)] = 0.0;
        }
    }
    return drawn;
}

// The shapes of collection that ShapedColumns can build. Failure messages print a shape as its
// number, counted from 0 for DrawOrder to 7 for ManyTiny.
enum class Shape {
    DrawOrder,
    WithReplacement,
    Nested,
    FewHuge,
    Uniform,
    Disjoint,
    OneHuge,
    ManyTiny
};

// Each element of [begin, end) with probability 1 / every.
std::vector<int> EvenDraw(std::mt19937& random, int begin, int end, unsigned every) {
    // The elements come out in ascending order, which matters because ColumnsOf orders columns by
    // first occurrence.
    std::vector<int> drawn;
    for (int i = begin; i < end; ++i) {
        if (random() % every == 0) {
            drawn.push_back(i);
        }
    }
    return drawn;
}

// Builds setCount sets of the given shape and reduces them to their distinct columns, so the
// result usually has fewer columns than universe has elements. One generator serves all the sets,
// hence a set depends on those drawn before it.
std::vector<MembershipBits> ShapedColumns(Shape shape, std::uint32_t seed, int setCount,
                                          int universe) {
    std::mt19937 random(seed);
    std::vector<std::vector<int>> sets;
    for (int s = 0; s < setCount; ++s) {
        switch (shape) {
            case Shape::DrawOrder:
            case Shape::WithReplacement:
                sets.push_back(SkewedDraw(random, universe, universe * 2 / 3,
                                          shape == Shape::WithReplacement));
                break;
            case Shape::Nested: {
                // Two roots; every further set keeps a random part of an earlier one.
                std::vector<int> set;
                if (s < 2) {
                    for (int i = 0; i < universe; ++i) {
                        if (random() % 2 == 0) {
                            set.push_back(i);
                        }
                    }
                } else {
                    // Iterates over a set inside sets, so the new one may be appended only after
                    // this loop; growing the vector earlier could move the set being read. About
                    // two thirds of the elements are kept.
                    for (int element : sets[random() % sets.size()]) {
                        if (random() % 3 != 0) {
                            set.push_back(element);
                        }
                    }
                }
                sets.push_back(set);
                break;
            }
            case Shape::FewHuge:
            case Shape::OneHuge: {
                // The huge sets come first and take two thirds of the names, the others a
                // fortieth: 1000 and 37 out of 1500.
                const int huge = shape == Shape::FewHuge ? 3 : 1;
                sets.push_back(SkewedDraw(random, universe,
                                          s < huge ? universe * 2 / 3 : universe / 40, false));
                break;
            }
            case Shape::Uniform:
                sets.push_back(EvenDraw(random, 0, universe, 3));
                // Without the shuffle the columns would follow the ascending order of EvenDraw.
                std::shuffle(sets.back().begin(), sets.back().end(), random);
                break;
            case Shape::Disjoint: {
                // Groups of four sets over names of their own: most distances tie at the
                // largest.
                const int groups = (setCount + 3) / 4;
                // With 32 sets there are 8 groups, and over 1600 names group 3 draws from [600,
                // 800). Multiplying before dividing makes the end of one range the start of the
                // next, so ranges neither overlap nor leave gaps.
                const int group = s / 4;
                sets.push_back(EvenDraw(random, group * universe / groups,
                                        (group + 1) * universe / groups, 2));
                break;
            }
            case Shape::ManyTiny: {
                std::vector<int> set;
                const int size = 2 + static_cast<int>(random() % 7);
                for (int e = 0; e < size; ++e) {
                    set.push_back(static_cast<int>(random() % static_cast<unsigned>(universe)));
                }
                // std::unique drops only neighbouring repeats, so the set has to be sorted first.
                // A set may end up smaller than the 2 to 8 elements drawn.
                std::sort(set.begin(), set.end());
                set.erase(std::unique(set.begin(), set.end()), set.end());
                sets.push_back(set);
                break;
            }
        }
    }
    return ColumnsOf(sets);
}

}  // namespace

TEST(FastOrderings, LastMinimumMatchesAForwardScan) {
    // NaN values and skipped entries are passed over; the rest ties often.
    std::mt19937 random(11);
    const std::vector<float> choices = {0.0f,
                                        0.5f,
                                        1.0f,
                                        FLT_MAX,
                                        std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::quiet_NaN()};
    for (int round = 0; round < 2000; ++round) {
        const int count = static_cast<int>(random() % 40);
        std::vector<float> values;
        std::vector<std::uint32_t> skip;
        for (int i = 0; i < count; ++i) {
            values.push_back(choices[random() % choices.size()]);
            // A skip word is either all ones or zero, the form of a lane mask; zero means that the
            // entry takes part.
            skip.push_back(random() % 3 == 0 ? ~std::uint32_t{0} : 0);
        }
        // States the expected rule. The <= lets a later equal value win, so 0.5, NaN, 0.5 gives
        // index 2, and comparisons with NaN are false. Infinity equals the starting value and is
        // therefore accepted, so index -1 is left for inputs that are empty or hold nothing but
        // NaN and skipped entries.
        const auto forwardScan = [&](bool skipping) {
            CLastMinimum best{std::numeric_limits<float>::infinity(), -1};
            for (std::size_t i = 0; i < values.size(); ++i) {
                if ((!skipping || skip[i] == 0) && values[i] <= best.value) {
                    best = {values[i], static_cast<int>(i)};
                }
            }
            return best;
        };
        for (const bool skipping : {false, true}) {
            const CLastMinimum expected = forwardScan(skipping);
            const CLastMinimum found = skipping ? FindLastMinimum(values.data(), skip.data(), count)
                                                : FindLastMinimum(values.data(), count);
            ASSERT_EQ(found.index, expected.index) << "round " << round << ", skip " << skipping;
            // Plain equality is enough here, because a NaN is never taken as the minimum.
            ASSERT_EQ(found.value, expected.value) << "round " << round << ", skip " << skipping;
        }
    }
}

TEST(FastOrderings, ColumnOrdersEqualTheStraightforwardOnes) {
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        // Every tenth seed may have up to 700 columns, the others up to 200.
        const int n = 1 + static_cast<int>(random() % (seed % 10 == 0 ? 700 : 200));
        // With at most 6 sets few different distances are possible and ties are frequent; every
        // third seed may go up to 128 sets.
        const int setCount = 1 + static_cast<int>(random() % (seed % 3 == 0 ? 128 : 6));
        const auto masks = TieHeavyMasks(random, n, setCount);
        // Whole orders are compared, not the quality of the result: where distances tie, the fast
        // version must make the same choice as the reference.
        EXPECT_EQ(ClusteringOrderOfColumns(masks, setCount),
                  ReferenceColumnClustering(masks, setCount))
            << "seed " << seed << ", " << n << " columns, " << setCount << " sets";
        EXPECT_EQ(SpanningTreeOrderOfColumns(masks, setCount),
                  ReferenceColumnSpanningTree(masks, setCount))
            << "seed " << seed << ", " << n << " columns, " << setCount << " sets";
    }
}

// Hub-shaped collections (popular elements first, drawn with or without replacement),
// nested sets, a few huge sets or one over many small ones, even draws, groups that share
// nothing and many tiny sets; one case each, so that they run side by side.
struct ShapeCase {
    // The values go straight to ShapedColumns; setCount is also handed to the distance functions
    // and must match the number of sets built.
    Shape shape;
    int setCount;
    int universe;
};

// Has no state of its own; it ties the parameter type to the test below.
class ColumnOrderingsOnShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ColumnOrderingsOnShapes, EqualTheStraightforwardOnes) {
    const ShapeCase c = GetParam();
    // Two seeds per shape, since the reference run on columns by the hundred or thousand is the
    // costly part.
    for (std::uint32_t seed = 1; seed <= 2; ++seed) {
        const auto masks = ShapedColumns(c.shape, seed, c.setCount, c.universe);
        EXPECT_EQ(ClusteringOrderOfColumns(masks, c.setCount),
                  ReferenceColumnClustering(masks, c.setCount))
            << "shape " << static_cast<int>(c.shape) << ", seed " << seed << ", " << masks.size()
            << " columns";
        EXPECT_EQ(SpanningTreeOrderOfColumns(masks, c.setCount),
                  ReferenceColumnSpanningTree(masks, c.setCount))
            << "shape " << static_cast<int>(c.shape) << ", seed " << seed << ", " << masks.size()
            << " columns";
    }
}

// DrawOrder appears twice; the last entry is the large form, 48 sets that each hold 2000 of 3000
// names.
INSTANTIATE_TEST_SUITE_P(
    FastOrderings, ColumnOrderingsOnShapes,
    ::testing::Values(ShapeCase{Shape::DrawOrder, 24, 900},
                      ShapeCase{Shape::WithReplacement, 24, 900},
                      ShapeCase{Shape::Nested, 20, 1200}, ShapeCase{Shape::FewHuge, 40, 1500},
                      ShapeCase{Shape::OneHuge, 40, 1500}, ShapeCase{Shape::Uniform, 12, 1200},
                      ShapeCase{Shape::Disjoint, 32, 1600}, ShapeCase{Shape::ManyTiny, 128, 600},
                      ShapeCase{Shape::DrawOrder, 48, 3000}));

TEST(FastOrderings, ClusteringEqualsTheStraightforwardOneOnRoundedDistances) {
    // Few distinct values, some of them the largest float so that averages overflow to +inf.
    const std::vector<float> choices = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, FLT_MAX};
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        std::mt19937 random(seed);
        const int n = 1 + static_cast<int>(random() % 120);
        // Limits the draw to the first kinds values. With one kind all distances are zero and the
        // order rests on tie handling alone; FLT_MAX can occur only when all six are in use.
        const std::size_t kinds = 1 + random() % choices.size();
        // Row i gets i entries. The distances are drawn beforehand, not inside the callback, so
        // that both algorithms see the same values however often and in whatever order they ask
        // for rows.
        std::vector<std::vector<float>> rows(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < i; ++j) {
                rows[static_cast<std::size_t>(i)].push_back(choices[random() % kinds]);
            }
        }
        const CDistanceRowFiller fill = [&](int i, float* row) {
            std::copy(rows[static_cast<std::size_t>(i)].begin(),
                      rows[static_cast<std::size_t>(i)].end(), row);
        };
        EXPECT_EQ(AverageLinkageOrder(n, fill, {}), ReferenceAverageLinkageOrder(n, fill))
            << "seed " << seed << ", " << n << " items";
    }
}

TEST(FastOrderings, SetClusteringEqualsTheStraightforwardOne) {
    // Sets drawn from a few names with repeats, several identical or holding one name only.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        CSetCollection collection(1u);
        // Between 2 and 91 sets. Five names form only 31 different non-empty sets, so larger
        // collections must contain identical ones.
        const int count = 2 + static_cast<int>(random() % 90);
        for (int s = 0; s < count; ++s) {
            std::vector<std::string> names;
            const int size = 1 + static_cast<int>(random() % 6);
            for (int e = 0; e < size; ++e) {
                // A list of six names is certain to repeat one of the five, which also exercises
                // the handling of repeats within a list.
                names.push_back("g" + std::to_string(random() % 5));
            }
            collection.AddSetFromList("s" + std::to_string(s), names);
        }
        // Built after the last set has been added, so that it covers the whole collection.
        const CSetOverlaps overlaps(collection);
        const auto reference = ReferenceAverageLinkageOrder(count, [&](int i, float* row) {
            for (int j = 0; j < i; ++j) {
                row[j] = overlaps.ClusteringDistance(i, j);
            }
        });
        // The fast version takes the collection itself and works out its own distances, so a
        // difference can come from those as well as from the clustering.
        EXPECT_EQ(ClusteringOrderOfSets(collection), reference) << "seed " << seed;
    }
}

TEST(FastOrderings, StoreThatCannotBeHadLeavesNothing) {
    const std::vector<MembershipBits> masks(5);
    // The last argument supplies the memory and here returns an empty CPageBlock whatever size is
    // asked for. The result must then test false instead of holding a partial order.
    const auto order = AverageLinkageOrder(
        5, [](int i, float* row) { std::fill(row, row + i, 0.5f); }, {},
        [](std::size_t) { return CPageBlock(); });
    EXPECT_FALSE(order);
}

TEST(FastOrderings, ColumnClusteringEqualsTheStraightforwardOneOverManyColumns) {
    // More columns than one group of block minima covers, so that rows hold several groups,
    // with patterns varied enough that the nearest columns move between the groups; enough
    // for the first merges to share their pass among threads.
    for (std::uint32_t seed = 1; seed <= 2; ++seed) {
        std::mt19937 random(seed);
        const int setCount = 16;
        // With 600 patterns for 4300 columns a pattern serves about seven columns on average, so
        // identical columns remain common beside the varied distances.
        std::vector<MembershipBits> pool(600);
        for (MembershipBits& mask : pool) {
            const int bits = static_cast<int>(random() % 12);
            for (int b = 0; b < bits; ++b) {
                mask.Set(random() % static_cast<unsigned>(setCount));
            }
        }
        std::vector<MembershipBits> masks;
        // 4300 columns have 4300 * 4299 / 2 = 9,242,850 pairwise distances, which makes this the
        // largest input here and the reason to stay with few seeds.
        for (int i = 0; i < 4300; ++i) {
            masks.push_back(pool[random() % pool.size()]);
        }
        // The expected order comes from the same reference as in the small cases, so sharing work
        // among threads must not change which of several equal distances is merged first.
        EXPECT_EQ(ClusteringOrderOfColumns(masks, setCount),
                  ReferenceColumnClustering(masks, setCount))
            << "seed " << seed;
    }
}
