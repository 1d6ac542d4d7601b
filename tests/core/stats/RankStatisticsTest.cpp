// Box statistics and the rank-sum test against straightforward computations: quantiles by
// their definition, U by counting pairs, ranks by counting smaller values.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/stats/BoxStatistics.h"
#include "core/stats/RankSumTest.h"

namespace {

TEST(BoxStatistics, InterpolatesQuartilesAndStopsWhiskersAtOneAndAHalfBoxes) {
    struct BoxCase {
        std::vector<double> sorted;
        CBoxStatistics expected;
    };
    // Expected values run count, mean, median, q1, q3, low and high whisker. For 1 to 10, q1 sits
    // at position 0.25 * 9 = 2.25, giving 3 + 0.25 = 3.25. In the second row the box is 2 to 4 and
    // the upper limit 4 + 1.5 * 2 = 7, so 100 is left out and the whisker stops at 4, the last
    // value inside.
    const std::vector<BoxCase> cases = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 5.5, 5.5, 3.25, 7.75, 1, 10}},
        {{1, 2, 3, 4, 100}, {5, 22, 3, 2, 4, 1, 4}},
        {{-50, 0, 0.5, 1, 1.5}, {5, -9.4, 0.5, 0, 1, 0, 1.5}},
        {{7}, {1, 7, 7, 7, 7, 7, 7}},
        {{}, {}},
    };
    for (const BoxCase& c : cases) {
        const CBoxStatistics box = BoxStatisticsOfSorted(c.sorted);
        EXPECT_EQ(box.count, c.expected.count);
        EXPECT_DOUBLE_EQ(box.mean, c.expected.mean);
        EXPECT_DOUBLE_EQ(box.median, c.expected.median);
        EXPECT_DOUBLE_EQ(box.q1, c.expected.q1);
        EXPECT_DOUBLE_EQ(box.q3, c.expected.q3);
        EXPECT_DOUBLE_EQ(box.lowWhisker, c.expected.lowWhisker);
        EXPECT_DOUBLE_EQ(box.highWhisker, c.expected.highWhisker);
    }
}

// U by counting the pairs the sample wins (half for ties), the tie term by counting equal
// values, p as the formula reads with Phi from erf.
double ReferenceP(const std::vector<double>& x, const std::vector<double>& y) {
    double u1 = 0;
    for (const double a : x) {
        for (const double b : y) {
            u1 += a > b ? 1 : a == b ? 0.5 : 0;
        }
    }
    std::vector<double> all = x;
    all.insert(all.end(), y.begin(), y.end());
    double tieTerm = 0;
    std::vector<bool> counted(all.size(), false);
    for (std::size_t i = 0; i < all.size(); ++i) {
        double t = 0;
        // Marking equal values counts a tied group once, at its first member; later members find t
        // = 0 and add nothing. Three equal values add 27 - 3 = 24, a single value adds 0.
        for (std::size_t j = i; j < all.size(); ++j) {
            if (!counted[j] && all[j] == all[i]) {
                counted[j] = true;
                ++t;
            }
        }
        tieTerm += t * t * t - t;
    }
    const double n1 = static_cast<double>(x.size()), n2 = static_cast<double>(y.size());
    const double n = n1 + n2;
    const double u = std::max(u1, n1 * n2 - u1);
    // When all values are equal, tieTerm / (n * (n - 1)) is n + 1 and sigma is 0; z is then -0.5 /
    // 0, minus infinity, phi is 0 and the cap below returns 1.
    const double sigma = std::sqrt(n1 * n2 / 12 * (n + 1 - tieTerm / (n * (n - 1))));
    const double z = (u - n1 * n2 / 2 - 0.5) / sigma;
    const double phi = 0.5 * (1 + std::erf(z / std::sqrt(2.0)));
    // The 0.5 correction can make z negative, and the doubled tail would then exceed 1.
    return std::min(1.0, 2 * (1 - phi));
}

// Returns the p-value, not the rank sum. x goes first into the joined sample, so the first
// x.size() ranks are its own; for 1 2 3 against 4 5 6 they add up to 6.
double RankSumOfFirst(const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<double> all = x;
    all.insert(all.end(), y.begin(), y.end());
    const CMidRanks ranks = MidRanks(all);
    double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sum += ranks.ranks[i];
    }
    return RankSumTestP(sum, static_cast<long>(x.size()), static_cast<long>(y.size()),
                        ranks.tieTerm);
}

TEST(RankSumTest, MatchesAKnownValueAndCountedPairsOnRandomSamples) {
    // 1 2 3 against 4 5 6: U = 9, sigma^2 = 5.25, z = 1.7457, p = 0.08086.
    EXPECT_NEAR(RankSumOfFirst({1, 2, 3}, {4, 5, 6}), 0.080856, 1e-6);
    EXPECT_EQ(RankSumOfFirst({2, 2, 2}, {2, 2, 2}), 1.0);  // no spread: no evidence
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        std::vector<double> x(3 + random() % 30), y(3 + random() % 30);
        // Rounded values force ties; a shift makes small p-values too.
        const double shift = static_cast<double>(random() % 4);
        for (double& v : x) {
            v = std::round(std::normal_distribution<double>(shift, 2)(random));
        }
        for (double& v : y) {
            v = std::round(std::normal_distribution<double>(0, 2)(random));
        }
        const double expected = ReferenceP(x, y);
        EXPECT_NEAR(RankSumOfFirst(x, y), expected, 1e-9 + 1e-7 * expected) << "seed " << seed;
    }
}

TEST(MidRanks, TiesShareTheMeanOfTheirRanks) {
    // The two 1s share ranks 1 and 2 as 1.5, and the three 5s share 4, 5 and 6 as 5. Ranks come
    // back in input order.
    const CMidRanks ranks = MidRanks({5, 1, 5, 3, 5, 1});
    EXPECT_EQ(ranks.ranks, (std::vector<double>{5, 1.5, 5, 3, 5, 1.5}));
    EXPECT_EQ(ranks.tieTerm, (27 - 3) + (8 - 2));
}

}  // namespace
