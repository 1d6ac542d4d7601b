// Per-column statistics of an attribute against a straightforward computation per column:
// its values sorted on their own, the rest gathered and tested on their own, BH by its
// definition over the tested columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/attributes/ColumnAttributeStats.h"
#include "core/stats/BoxStatistics.h"
#include "core/stats/RankSumTest.h"

namespace {

// Takes its values as a copy, so sorting leaves the caller's order alone. At least one value is
// required, because n / 2 - 1 would wrap around at zero; the test calls it only after checking
// both groups. With an even count the two middle values are averaged: 1, 2, 3, 10 give (2 + 3) / 2
// = 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Ranks both groups together and sums the ranks of the inside group. The inside values go in
// first, so the first inside.size() ranks are theirs; appending in the other order would sum the
// wrong group.
double PValueOf(const std::vector<double>& inside, const std::vector<double>& outside) {
    std::vector<double> all = inside;
    all.insert(all.end(), outside.begin(), outside.end());
    const CMidRanks ranks = MidRanks(all);
    double sum = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        sum += ranks.ranks[i];
    }
    return RankSumTestP(sum, static_cast<long>(inside.size()), static_cast<long>(outside.size()),
                        ranks.tieTerm);
}

// q(i) = min over the tested j with p(j) >= p(i) of m p(j) / rank(j), at most 1.
std::vector<double> ReferenceBh(const std::vector<double>& p) {
    // Worked example: p = 0.01, 0.04, 0.03 gives m = 3 and the ratios 0.03, 0.045 and 0.04 in
    // sorted order. The q of 0.03 is then min(0.045, 0.04) = 0.04, in the order of the input and
    // not of the sorted copy.
    std::vector<double> sorted = p;
    std::sort(sorted.begin(), sorted.end());
    const double m = static_cast<double>(p.size());
    std::vector<double> q;
    for (const double pi : p) {
        double best = 1.0;
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            // Equal p values all pass this comparison, so tied columns share the ratio of the
            // highest rank among them and get the same q.
            if (sorted[k] >= pi) {
                best = std::min(best, m * sorted[k] / static_cast<double>(k + 1));
            }
        }
        q.push_back(best);
    }
    return q;
}

TEST(ColumnAttributeStats, AgreeWithEachColumnComputedOnItsOwn) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const std::size_t elementCount = 5 + random() % 200;
        CAttributeColumn attribute;
        for (std::size_t e = 0; e < elementCount; ++e) {
            // Rounding leaves whole numbers from 0 to 27, so ties are frequent and the tie term
            // matters. About one value in ten is NaN, that is, missing.
            attribute.values.push_back(
                random() % 10 == 0 ? std::nan("")
                                   : std::round(static_cast<double>(random() % 1000) / 37.0));
        }
        // Elements dealt to columns at random; column 0 is shifted upwards.
        std::vector<std::vector<int>> columns(1 + random() % 12);
        for (std::size_t e = 0; e < elementCount; ++e) {
            // Each element lands in exactly one column, so the rest of a column is the union of
            // the other columns. With a single column that rest is empty and nothing is tested.
            const std::size_t c = random() % columns.size();
            columns[c].push_back(static_cast<int>(e));
            if (c == 0 && !std::isnan(attribute.values[e])) {
                attribute.values[e] += 10;
            }
        }
        const std::vector<CColumnAttributeStats> stats =
            ComputeColumnAttributeStats(attribute, columns);
        // Stops the test on a wrong size, since the loops below index stats by column.
        ASSERT_EQ(stats.size(), columns.size());
        std::vector<double> testedP;
        std::vector<std::size_t> testedColumns;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " column " + std::to_string(c));
            std::vector<double> inside, outside;
            for (std::size_t d = 0; d < columns.size(); ++d) {
                for (const int e : columns[d]) {
                    const double v = attribute.values[static_cast<std::size_t>(e)];
                    if (!std::isnan(v)) {
                        (d == c ? inside : outside).push_back(v);
                    }
                }
            }
            std::vector<double> sortedInside = inside;
            std::sort(sortedInside.begin(), sortedInside.end());
            // Compared exactly, because sorted values are copies of the input and carry no
            // rounding of their own.
            EXPECT_EQ(stats[c].sortedValues, sortedInside);
            EXPECT_EQ(stats[c].box.count, static_cast<int>(inside.size()));
            EXPECT_DOUBLE_EQ(stats[c].box.q3, InterpolatedQuantile(sortedInside, 0.75));
            if (!inside.empty() && !outside.empty()) {
                EXPECT_DOUBLE_EQ(stats[c].medianDifference, Median(inside) - Median(outside));
            }
            // A column is tested only with three or more present values on both sides; missing
            // values do not count towards the three.
            const bool testable = inside.size() >= 3 && outside.size() >= 3;
            EXPECT_EQ(stats[c].tested, testable);
            if (testable) {
                EXPECT_NEAR(stats[c].p, PValueOf(inside, outside), 1e-12);
                // Collects the computed p and not the reference one, so the q check below depends
                // only on the adjustment. Untested columns stay out and do not raise m.
                testedP.push_back(stats[c].p);
                testedColumns.push_back(c);
            }
        }
        const std::vector<double> q = ReferenceBh(testedP);
        for (std::size_t i = 0; i < q.size(); ++i) {
            // The absolute part of the tolerance covers q near zero, the relative part rounding in
            // larger q.
            EXPECT_NEAR(stats[testedColumns[i]].q, q[i], 1e-12 + 1e-9 * q[i]) << "seed " << seed;
        }
    }
}

// Codes index the categories and -1 is a missing value. Column 0 holds codes 0, 1, 1 and so counts
// {1, 2}; column 1 holds -1 and 0, so it counts {1, 0} and has one element with a value.
TEST(ColumnAttributeStats, CountCategoriesPerColumn) {
    CAttributeColumn kind;
    kind.kind = CAttributeColumn::Kind::Categorical;
    kind.categories = {"up", "down"};
    kind.codes = {0, 1, 1, -1, 0};
    const auto stats = ComputeColumnAttributeStats(kind, {{0, 1, 2}, {3, 4}});
    EXPECT_EQ(stats[0].categoryCounts, (std::vector<int>{1, 2}));
    EXPECT_EQ(stats[1].categoryCounts, (std::vector<int>{1, 0}));
    EXPECT_EQ(stats[1].WithValues(), 1);
    EXPECT_FALSE(stats[0].tested);
}

}  // namespace
