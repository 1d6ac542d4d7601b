#include "core/ranking/OverlapStatistics.h"

#include "core/ranking/ReferenceTails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

namespace {

constexpr double kTolerance = 1e-9;

CLogFactorials Factorials(long n) {
    CLogFactorials table;
    table.Reserve(n);
    return table;
}

// C(n, k) by the product formula, in long double.
long double Choose(long n, long k) {
    if (k < 0 || k > n) {
        return 0;
    }
    long double value = 1;
    for (long i = 1; i <= k; ++i) {
        value = value * static_cast<long double>(n - k + i) / static_cast<long double>(i);
    }
    return value;
}

// P[X >= k] by summing every hypergeometric term.
long double DirectPairTail(long n, long a, long b, long k) {
    long double sum = 0;
    for (long y = std::max(k, 0L); y <= std::min(a, b); ++y) {
        sum += Choose(a, y) * Choose(n - a, b - y);
    }
    return sum / Choose(n, b);
}

// ln C(n, k) as a sum of logs of the product formula's factors.
long double LogChooseBySum(long n, long k) {
    long double sum = 0;
    for (long i = 1; i <= k; ++i) {
        sum += std::log(static_cast<long double>(n - k + i) / static_cast<long double>(i));
    }
    return sum;
}

// Triple tail by enumerating every B and C of the given sizes against A = {0 .. a-1}.
double BruteForceTripleTail(int n, int a, int b, int c, int k) {
    std::vector<unsigned> ofB, ofC;
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        if (std::popcount(mask) == b) {
            ofB.push_back(mask);
        }
        if (std::popcount(mask) == c) {
            ofC.push_back(mask);
        }
    }
    const unsigned setA = (1u << a) - 1;
    long hits = 0;
    for (unsigned setB : ofB) {
        for (unsigned setC : ofC) {
            hits += std::popcount(setA & setB & setC) >= k ? 1 : 0;
        }
    }
    return static_cast<double>(hits) / (static_cast<double>(ofB.size()) * ofC.size());
}

void ExpectRelativelyNear(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, kTolerance * std::abs(expected)) << what;
}

}  // namespace

TEST(OverlapStatistics, PairTailMatchesDirectSumAndFallsWithK) {
    const CLogFactorials lf = Factorials(400);
    for (auto [n, a, b] : std::vector<std::tuple<long, long, long>>{
             {8, 4, 4}, {20, 5, 17}, {60, 30, 30}, {100, 3, 90}, {400, 120, 80}, {400, 390, 395}}) {
        double previous = 1.0;
        for (long k = 0; k <= std::min(a, b); ++k) {
            const CTailProbability tail = PairUpperTail(lf, n, a, b, k);
            const auto expected = static_cast<double>(DirectPairTail(n, a, b, k));
            EXPECT_NEAR(tail.p, expected, kTolerance * expected)
                << "N " << n << " a " << a << " b " << b << " k " << k;
            EXPECT_NEAR(tail.logP, std::log(expected), 1e-9) << "N " << n << " k " << k;
            EXPECT_LE(tail.p, previous);
            previous = tail.p;
        }
    }
}

TEST(OverlapStatistics, PairTailKnownValuesAndEdges) {
    const CLogFactorials lf = Factorials(3000);
    // Fisher's tea tasting: 4 of 8 cups chosen, all 4 (1 / 70) or at least 3 (17 / 70) right.
    ExpectRelativelyNear(PairUpperTail(lf, 8, 4, 4, 4).p, 1.0 / 70, "all four");
    ExpectRelativelyNear(PairUpperTail(lf, 8, 4, 4, 3).p, 17.0 / 70, "three or more");
    EXPECT_EQ(PairUpperTail(lf, 8, 4, 4, 0).p, 1.0);
    EXPECT_EQ(PairUpperTail(lf, 8, 4, 4, 0).logP, 0.0);
    // Identical sets of 500 in 1,000: 1 / C(1000, 500).
    ExpectRelativelyNear(PairUpperTail(lf, 1000, 500, 500, 500).p,
                         1.0 / 2.7028824094543656951561469362598e299, "identical sets");
    // Below the range of a double: p is 0, its logarithm still exact.
    const CTailProbability tiny = PairUpperTail(lf, 3000, 1500, 1500, 1500);
    EXPECT_EQ(tiny.p, 0.0);
    ExpectRelativelyNear(tiny.logP, static_cast<double>(-LogChooseBySum(3000, 1500)), "log tail");
    EXPECT_NEAR(MinusLog10(tiny.logP),
                static_cast<double>(LogChooseBySum(3000, 1500) / std::log(10.0L)), 1e-9 * 900);
    // Disjoint sets and sets larger than the background or empty.
    EXPECT_EQ(PairUpperTail(lf, 100, 10, 20, 0).p, 1.0);
    EXPECT_EQ(PairUpperTail(lf, 100, 0, 20, 0).p, 1.0);
    EXPECT_EQ(PairUpperTail(lf, 100, 120, 20, 15).p, 1.0);
    // Forced overlap: two sets of 70 in 100 share at least 40.
    EXPECT_EQ(PairUpperTail(lf, 100, 70, 70, 40).p, 1.0);
    // The background is the union: sets of 6 and 7 in 10 share at least 3.
    EXPECT_EQ(PairUpperTail(lf, 10, 6, 7, 3).p, 1.0);
}

TEST(OverlapStatistics, TripleTailMatchesEnumeration) {
    const CLogFactorials lf = Factorials(12);
    for (auto [n, a, b, c] : std::vector<std::tuple<int, int, int, int>>{{12, 5, 6, 4},
                                                                         {12, 3, 3, 3},
                                                                         {10, 7, 8, 9},
                                                                         {12, 12, 6, 6},
                                                                         {11, 2, 9, 5},
                                                                         {12, 1, 1, 1}}) {
        for (int k = 0; k <= std::min({a, b, c}); ++k) {
            const double expected = BruteForceTripleTail(n, a, b, c, k);
            EXPECT_NEAR(TripleUpperTail(lf, n, a, b, c, k).p, expected, kTolerance * expected)
                << "N " << n << " a " << a << " b " << b << " c " << c << " k " << k;
        }
    }
}

// The sizes in every order give the same double: a ranking compares p-values of triples
// whose sets come in different orders. Sizes 4, 4 and 1 of 8 give p = 1/4 for k = 1.
TEST(OverlapStatistics, TailsDoNotDependOnTheOrderOfTheSets) {
    const CLogFactorials lf = Factorials(30000);
    const struct {
        long n, a, b, c, k;
    } cases[] = {{8, 4, 4, 1, 1},
                 {30000, 20000, 5000, 15, 4},
                 {30000, 2000, 2100, 1990, 150},
                 {400, 120, 80, 100, 30},
                 {1000, 3, 500, 999, 2}};
    for (const auto& t : cases) {
        const CTailProbability first = TripleUpperTail(lf, t.n, t.a, t.b, t.c, t.k);
        for (const auto& [a, b, c] : std::vector<std::tuple<long, long, long>>{{t.a, t.c, t.b},
                                                                               {t.b, t.a, t.c},
                                                                               {t.b, t.c, t.a},
                                                                               {t.c, t.a, t.b},
                                                                               {t.c, t.b, t.a}}) {
            EXPECT_EQ(TripleUpperTail(lf, t.n, a, b, c, t.k).logP, first.logP)
                << t.n << ": " << a << ", " << b << ", " << c << ", k " << t.k;
        }
        EXPECT_EQ(PairUpperTail(lf, t.n, t.a, t.b, t.k).logP,
                  PairUpperTail(lf, t.n, t.b, t.a, t.k).logP);
    }
    ExpectRelativelyNear(TripleUpperTail(lf, 8, 4, 1, 4, 1).p, 0.25, "4, 1, 4 of 8");
}

TEST(OverlapStatistics, TripleTailExtremesAndReductions) {
    const CLogFactorials lf = Factorials(30000);
    // Three identical sets: B and C must both equal A, 1 / C(N, a)².
    const CTailProbability identical = TripleUpperTail(lf, 200, 60, 60, 60, 60);
    ExpectRelativelyNear(identical.logP, static_cast<double>(-2 * LogChooseBySum(200, 60)),
                         "identical triple");
    ExpectRelativelyNear(identical.p, static_cast<double>(std::exp(-2 * LogChooseBySum(200, 60))),
                         "identical triple p");
    const CTailProbability beyond = TripleUpperTail(lf, 1000, 500, 500, 500, 500);
    EXPECT_EQ(beyond.p, 0.0);
    ExpectRelativelyNear(beyond.logP, static_cast<double>(-2 * LogChooseBySum(1000, 500)),
                         "beyond");
    // A set that is the whole background leaves the pair's law.
    for (long k : {0L, 5L, 140L, 200L, 300L}) {
        const CTailProbability pair = PairUpperTail(lf, 30000, 2000, 2000, k);
        const CTailProbability triple = TripleUpperTail(lf, 30000, 2000, 2000, 30000, k);
        EXPECT_NEAR(triple.logP, pair.logP, 1e-9 * std::max(1.0, -pair.logP)) << "k " << k;
    }
    // Against the sum over every x of P[|A ∩ B| = x] P[|A ∩ B ∩ C| >= k | x], in long double.
    for (long k : {0L, 3L, 10L, 25L, 60L}) {
        long double expected = 0;
        for (long x = k; x <= 80; ++x) {
            expected += Choose(120, x) * Choose(280, 80 - x) / Choose(400, 80) *
                        DirectPairTail(400, x, 100, k);
        }
        ExpectRelativelyNear(TripleUpperTail(lf, 400, 120, 80, 100, k).p,
                             static_cast<double>(expected), "mid-size triple");
    }
    // The benchmark's sizes: exact 1 at k = 0, falling with k, finite far in the tail.
    double previous = 1.0;
    for (long k = 0; k <= 2000; k += 50) {
        const CTailProbability tail = TripleUpperTail(lf, 30000, 2000, 2000, 2000, k);
        EXPECT_TRUE(std::isfinite(tail.logP)) << k;
        EXPECT_LE(tail.p, previous) << k;
        previous = tail.p;
    }
    EXPECT_EQ(TripleUpperTail(lf, 30000, 2000, 2000, 2000, 0).p, 1.0);
    EXPECT_EQ(TripleUpperTail(lf, 100, 0, 50, 50, 0).p, 1.0);
    EXPECT_EQ(TripleUpperTail(lf, 100, 101, 50, 50, 10).p, 1.0);
}

// At the scale of gene lists the fast tails leave out the terms that cannot change a double;
// against sums of every term they must agree to 1e-9 in ln p (1e-9 relative in p), from the
// body of the law to tails far below the range of a double.
TEST(OverlapStatistics, TailsInALargeBackgroundMatchSumsOfEveryTerm) {
    const CLogFactorials lf = Factorials(30000);
    for (auto [a, b] : std::vector<std::pair<long, long>>{{2000, 2000}, {500, 8000}}) {
        for (long k : {0L, 1L, 100L, 133L, 134L, 150L, 250L, 400L, std::min(a, b)}) {
            const auto expected = static_cast<double>(ReferencePairLogTail(lf, 30000, a, b, k));
            const CTailProbability tail = PairUpperTail(lf, 30000, a, b, k);
            EXPECT_NEAR(tail.logP, expected, 1e-9) << "a " << a << " b " << b << " k " << k;
            EXPECT_EQ(tail.p, ProbabilityFromLog(tail.logP));
        }
    }
    // Expected triple intersections of about 8.9 and 2.4.
    for (auto [a, b, c] :
         std::vector<std::tuple<long, long, long>>{{2000, 2000, 2000}, {900, 3000, 2400}}) {
        for (long k : {1L, 9L, 16L, 40L, 200L, 900L}) {
            const auto expected =
                static_cast<double>(ReferenceTripleLogTail(lf, 30000, a, b, c, k));
            EXPECT_NEAR(TripleUpperTail(lf, 30000, a, b, c, k).logP, expected, 1e-9)
                << "a " << a << " b " << b << " c " << c << " k " << k;
        }
    }
}

TEST(OverlapStatistics, BenjaminiHochbergFollowsItsDefinition) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> draw(1, 40);
    std::vector<double> logP;
    for (int i = 0; i < 300; ++i) {
        logP.push_back(std::log(draw(random) / 40.0) * (i % 3 == 0 ? 20 : 1));  // ties and tails
    }
    const std::vector<double> logQ = BenjaminiHochbergLog(logP);
    std::vector<double> sorted = logP;
    std::sort(sorted.begin(), sorted.end());
    const double m = static_cast<double>(logP.size());
    for (std::size_t i = 0; i < logP.size(); ++i) {
        // q = min(1, min over p(j) >= p(i) of p(j) m / j), j the 1-based sorted position.
        const auto first = static_cast<std::size_t>(
            std::lower_bound(sorted.begin(), sorted.end(), logP[i]) - sorted.begin());
        double q = 1.0;
        for (std::size_t j = first; j < sorted.size(); ++j) {
            q = std::min(q, std::exp(sorted[j]) * m / static_cast<double>(j + 1));
        }
        EXPECT_NEAR(std::exp(logQ[i]), q, 1e-12 * q) << i;
        EXPECT_GE(logQ[i], logP[i] - 1e-12);
    }
}

TEST(OverlapStatistics, OddsRatioAndExpectation) {
    // 100 elements: 20 and 30 sharing 10: 10 * 60 / (10 * 20).
    EXPECT_DOUBLE_EQ(PairOddsRatio(100, 20, 30, 10), 3.0);
    // A zero cell adds 0.5 to every cell: 0.5 * 50.5 / (20.5 * 30.5).
    EXPECT_DOUBLE_EQ(PairOddsRatio(100, 20, 30, 0), 0.5 * 50.5 / (20.5 * 30.5));
    EXPECT_TRUE(std::isfinite(PairOddsRatio(100, 20, 20, 20)));
    EXPECT_EQ(PairOddsRatio(100, 0, 30, 0), 1.0);
    EXPECT_EQ(PairOddsRatio(100, 100, 30, 30), 1.0);
    EXPECT_DOUBLE_EQ(ExpectedPairOverlap(30000, 2000, 3000), 200.0);
    EXPECT_DOUBLE_EQ(ExpectedTripleOverlap(1000, 100, 200, 500), 10.0);
}
