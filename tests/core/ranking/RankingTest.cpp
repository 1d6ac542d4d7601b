/*
 * Ranks the pairs and triples of sets in a collection by overlap size, overlap metric or
 * statistical significance, and checks values, order and counts. A ranking is built on a filled
 * collection, each ranking call returns the number of records, and the records and their
 * statistics are then read from the same object. Small cases have worked values, while random
 * collections are compared with a plain reference ranking or with direct calls to the tail
 * functions. One ranking object serves several calls in a row, so every completed call has to
 * replace the earlier records, and a cancelled one has to keep them.
 */
#include "core/ranking/Ranking.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/ranking/ReferenceRanking.h"

namespace {

// Leaves all other options at their defaults, so runs that use it differ only in how triples are
// counted.
CRankingOptions WithCounting(CTripleCounting counting) {
    CRankingOptions options;
    options.counting = counting;
    return options;
}

// The upper end is excluded: from 0 to 10 gives g0 to g9. Two ranges therefore share as many names
// as their numbers overlap.
std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i < to; ++i)
        names.push_back("g" + std::to_string(i));
    return names;
}

}  // namespace

TEST(Ranking, OverlapValueWorkedExamples) {
    CSetCollection pair(1);
    pair.AddSetFromList("a", Range(0, 10));
    pair.AddSetFromList("b", Range(5, 15));
    CRanking pairs(pair);
    // The sets share g5 to g9, five names, and their union has 10 + 10 - 5 = 15. A third position
    // of -1 asks for a pair.
    EXPECT_DOUBLE_EQ(pairs.OverlapValue(kOverlapMetric, 0, 1, -1), 5.0 / 15);
    EXPECT_DOUBLE_EQ(pairs.OverlapValue(kIntersectionSize, 0, 1, -1), 5.0);

    CSetCollection triple(1);
    triple.AddSetFromList("x", {"a", "b", "c"});
    triple.AddSetFromList("y", {"b", "c", "d"});
    triple.AddSetFromList("z", {"c", "d", "e"});
    CRanking triples(triple);
    // The union is a to e and only "c" is in all three sets. The metric for triples is thus not
    // the shared count over the union, which would be 1 / 5.
    EXPECT_DOUBLE_EQ(triples.OverlapValue(kOverlapMetric, 0, 1, 2), 0.8);
    EXPECT_DOUBLE_EQ(triples.OverlapValue(kIntersectionSize, 0, 1, 2), 1.0);
    ASSERT_EQ(triples.RankTriples(kOverlapMetric), 1);
    EXPECT_EQ(triples.Records()[0], (RankingRecord{0, 1, 2, 0.8}));
}

TEST(Ranking, RecordCounts) {
    for (const auto& [sets, pairCount, tripleCount] :
         std::vector<std::tuple<int, int, int>>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {4, 6, 4}}) {
        CSetCollection collection(1);
        for (int s = 0; s < sets; ++s)
            collection.AddSetFromList("s", Range(s, s + 3));
        CRanking ranking(collection);
        EXPECT_EQ(ranking.RankPairs(kOverlapMetric), pairCount) << sets << " sets";
        EXPECT_EQ(ranking.GetCount(), pairCount);
        // n sets give n(n-1)/2 pairs and n(n-1)(n-2)/6 triples, so four sets give 6 and 4. Below
        // three sets the result is 0 and must also clear the pairs ranked just before.
        EXPECT_EQ(ranking.RankTriples(kIntersectionSize), tripleCount) << sets << " sets";
        EXPECT_EQ(static_cast<int>(ranking.Records().size()), tripleCount);
    }
}

TEST(Ranking, IdenticalSetsFirstDisjointSetLastTiesInGenerationOrder) {
    CSetCollection collection(1);
    collection.AddSetFromList("a", Range(0, 6));
    collection.AddSetFromList("lonely", Range(100, 104));
    collection.AddSetFromList("b", Range(2, 8));
    collection.AddSetFromList("a again", Range(0, 6));
    collection.HideSet(3);  // hidden sets are ranked too
    CRanking ranking(collection);
    ASSERT_EQ(ranking.RankPairs(kOverlapMetric), 6);
    // "a" and "b" share g2 to g5, four of eight names, hence 0.5, and the copy of "a" scores the
    // same against "b". Pairs are generated as 0-1, 0-2, 0-3, 1-2, 1-3, 2-3, and equal values have
    // to keep that order.
    const std::vector<RankingRecord> expected = {{0, 3, -1, 1.0}, {0, 2, -1, 0.5}, {2, 3, -1, 0.5},
                                                 {0, 1, -1, 0.0}, {1, 2, -1, 0.0}, {1, 3, -1, 0.0}};
    EXPECT_EQ(ranking.Records(), expected);
}

TEST(Ranking, EmptySetsScoreZero) {
    CSetCollection collection(1);
    // Unreadable files are used because an empty list is refused and would add no set.
    collection.AddSetFromFile("/nonexistent/first.txt");
    collection.AddSetFromFile("/nonexistent/second.txt");
    collection.AddSetFromFile("/nonexistent/third.txt");
    CRanking ranking(collection);
    ASSERT_EQ(ranking.RankPairs(kOverlapMetric), 3);
    // The union is empty too, so a plain division would be 0 / 0 and give NaN, which would also
    // upset the sort.
    for (const RankingRecord& r : ranking.Records())
        EXPECT_EQ(r.value, 0.0);
    ASSERT_EQ(ranking.RankTriples(kOverlapMetric), 1);
    EXPECT_EQ(ranking.Records()[0].value, 0.0);
}

// The mask-driven rankings against the per-record walk, on random collections with
// overlapping sets, duplicate names and empty sets.
TEST(Ranking, MatchesThePerRecordWalkOnRandomCollections) {
    // The seed appears in the failure message, so a failing collection can be built again by
    // itself. The drawn numbers may differ between standard libraries, which is why the results
    // are compared with a reference and not with stored values.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        // The range includes 0, 1 and 2 sets, where there are no pairs or no triples to rank.
        const int setCount = std::uniform_int_distribution<int>(0, 14)(random);
        // Up to 40 draws from at most 61 names, sometimes from just two, make repeated names
        // within a set and shared names between sets common.
        const int universe = std::uniform_int_distribution<int>(1, 60)(random);
        CSetCollection collection(seed);
        for (int s = 0; s < setCount; ++s) {
            const int size = std::uniform_int_distribution<int>(0, 40)(random);
            std::vector<std::string> names;
            for (int e = 0; e < size; ++e) {
                names.push_back(
                    "n" + std::to_string(std::uniform_int_distribution<int>(0, universe)(random)));
            }
            if (names.empty()) {
                // The list call would refuse an empty set and shift the later positions, so the
                // file call adds it instead.
                collection.AddSetFromFile("/nonexistent/empty.txt");
            } else {
                collection.AddSetFromList("s" + std::to_string(s), names);
            }
        }
        CRanking ranking(collection);
        for (int criterion : {kOverlapMetric, kIntersectionSize}) {
            ranking.RankPairs(criterion);
            // Records are compared exactly, order of ties included. A change to the arithmetic or
            // to the tie rule has to be made in the reference as well.
            EXPECT_EQ(ranking.Records(), ReferencePairRanking(collection, criterion))
                << "seed " << seed << " criterion " << criterion;
            for (CTripleCounting counting :
                 {CTripleCounting::kCheapest, CTripleCounting::kByElement,
                  CTripleCounting::kBySetColumns}) {
                // The way of counting may affect speed but not the result, so all three are held
                // to the same reference.
                ranking.RankTriples(criterion, WithCounting(counting));
                EXPECT_EQ(ranking.Records(), ReferenceTripleRanking(collection, criterion))
                    << "seed " << seed << " criterion " << criterion << " counting "
                    << static_cast<int>(counting);
            }
        }
    }
}

// Sets at positions above 63 use the second mask word.
TEST(Ranking, MatchesThePerRecordWalkBeyondSixtyFourSets) {
    std::mt19937 random(7);
    CSetCollection collection(7);
    // Positions 64 to 79 fall into the second word, and triples can then have members on both
    // sides of the boundary.
    for (int s = 0; s < 80; ++s) {
        std::vector<std::string> names;
        for (int e = 0; e < 12; ++e) {
            names.push_back("n" +
                            std::to_string(std::uniform_int_distribution<int>(0, 30)(random)));
        }
        collection.AddSetFromList("s", names);
    }
    CRanking ranking(collection);
    for (CTripleCounting counting : {CTripleCounting::kByElement, CTripleCounting::kBySetColumns}) {
        ranking.RankTriples(kIntersectionSize, WithCounting(counting));
        EXPECT_EQ(ranking.Records(), ReferenceTripleRanking(collection, kIntersectionSize));
    }
    ranking.RankPairs(kOverlapMetric);
    EXPECT_EQ(ranking.Records(), ReferencePairRanking(collection, kOverlapMetric));
}

// Sets larger than 64 elements spread the bit columns over several words.
TEST(Ranking, TripleCountingsAgreeOnLargeSets) {
    std::mt19937 random(11);
    CSetCollection collection(11);
    for (int s = 0; s < 7; ++s) {
        std::vector<std::string> names;
        // A word holds 64 bits, so a set of 60 elements fits in one and a set of 260 would need
        // five, the last of them only partly used.
        const int size = std::uniform_int_distribution<int>(60, 260)(random);
        for (int e = 0; e < size; ++e) {
            names.push_back("n" +
                            std::to_string(std::uniform_int_distribution<int>(0, 300)(random)));
        }
        collection.AddSetFromList("s", names);
    }
    // The reference does not depend on the counting, so it is computed once for both.
    const auto expected = ReferenceTripleRanking(collection, kIntersectionSize);
    CRanking ranking(collection);
    for (CTripleCounting counting : {CTripleCounting::kByElement, CTripleCounting::kBySetColumns}) {
        ranking.RankTriples(kIntersectionSize, WithCounting(counting));
        EXPECT_EQ(ranking.Records(), expected) << static_cast<int>(counting);
    }
}

namespace {

// Four sets over 40 loaded elements: a and "a again" identical, b half inside a, "lonely"
// disjoint from all, and an empty set.
void AddSignificanceFixture(CSetCollection& collection) {
    collection.AddSetFromList("a", Range(0, 10));
    collection.AddSetFromList("b", Range(5, 15));
    collection.AddSetFromList("lonely", Range(20, 40));
    collection.AddSetFromList("a again", Range(0, 10));
    collection.AddSetFromFile("/nonexistent/empty.txt");
}

}  // namespace

TEST(Ranking, SignificanceCriteriaAgainstTheBackground) {
    CSetCollection collection(1);
    AddSignificanceFixture(collection);
    CRanking ranking(collection);
    // The background counts distinct names: g0 to g14 from the first two sets and g20 to g39 from
    // "lonely", 15 + 20 = 35. The copy of "a" and the empty set add nothing.
    EXPECT_EQ(LoadedElementCount(collection), 35);
    CLogFactorials lf;
    // The table must reach the largest background used below, which is 1000.
    lf.Reserve(1000);
    // A universe of 0 stands for the number of loaded elements, here 35; a positive one is used as
    // given.
    for (long universe : {0L, 1000L}) {
        CRankingOptions options;
        options.universe = universe;
        ASSERT_EQ(ranking.RankPairs(kPValue, options), 10);
        const long n = universe > 0 ? universe : 35;
        EXPECT_EQ(ranking.Universe(), n);
        const auto& records = ranking.Records();
        // Statistics run parallel to the records: entry r describes record r after sorting, so the
        // two must be reordered together.
        const auto& stats = ranking.Statistics();
        // The value is minus log10 of p, which makes larger values better as with the other
        // criteria. The pair of identical sets shares 10 of 10 and comes first.
        EXPECT_EQ(records[0],
                  (RankingRecord{0, 3, -1, MinusLog10(PairUpperTail(lf, n, 10, 10, 10).logP)}));
        for (std::size_t r = 0; r < records.size(); ++r) {
            const long a = static_cast<long>(collection.GetSet(records[r].first)->elements.size());
            const long b = static_cast<long>(collection.GetSet(records[r].second)->elements.size());
            EXPECT_DOUBLE_EQ(records[r].value,
                             MinusLog10(PairUpperTail(lf, n, a, b, stats[r].observed).logP));
            EXPECT_DOUBLE_EQ(stats[r].expected, ExpectedPairOverlap(n, a, b));
            // The correction for multiple tests can raise a p-value but not lower it.
            EXPECT_GE(stats[r].logQ, stats[r].logP);
            if (r > 0) {
                EXPECT_GE(records[r - 1].value, records[r].value);
            }
        }
        // Pairs with p = 1 (the empty set, the disjoint set) tie at 0 in generation order.
        EXPECT_EQ(records.back(), (RankingRecord{3, 4, -1, 0.0}));
    }
    // The q-value keeps the p-value's order; enrichment and odds ratio rank a and its copy first.
    for (int criterion : {kQValue, kEnrichment, kOddsRatio, kJaccard}) {
        // These calls pass no options, so the background is the 35 loaded elements again. For the
        // identical pair two cells of the odds table are zero, and adding 0.5 to each cell keeps
        // the ratio finite: 10.5 * 25.5 / (0.5 * 0.5) = 1071.
        ranking.RankPairs(criterion);
        EXPECT_EQ(ranking.Records()[0].first, 0) << criterion;
        EXPECT_EQ(ranking.Records()[0].second, 3) << criterion;
    }
    ranking.RankPairs(kEnrichment);
    // Enrichment is observed over expected overlap: 10 / (100 / 35) = 3.5.
    EXPECT_DOUBLE_EQ(ranking.Records()[0].value, 10 / (10.0 * 10 / 35));
}

TEST(Ranking, VisibleOnlyRanksTheTickedSets) {
    CSetCollection collection(1);
    AddSignificanceFixture(collection);
    collection.HideSet(3);
    collection.HideSet(4);
    CRanking ranking(collection);
    CRankingOptions options;
    // With sets 3 and 4 hidden, three sets remain, which give three pairs and one triple. The
    // q-values are corrected for these three pairs only, so hiding a set can change them.
    options.visibleOnly = true;
    ASSERT_EQ(ranking.RankPairs(kQValue, options), 3);
    for (const RankingRecord& record : ranking.Records()) {
        // The second position is the larger one in a pair, so this check covers both.
        EXPECT_LT(record.second, 3);
    }
    // Benjamini-Hochberg over the three pairs: the best pair's q is 3 p.
    EXPECT_NEAR(ranking.Statistics()[0].logQ, ranking.Statistics()[0].logP + std::log(3.0), 1e-12);
    ASSERT_EQ(ranking.RankTriples(kPValue, options), 1);
    // Without the option the hidden sets take part again: five sets give 10 triples.
    EXPECT_EQ(ranking.RankTriples(kPValue), 10);
}

// Enough triples to spread the p-values over threads, each against the direct call, and a
// cancel that keeps the previous ranking.
TEST(Ranking, TriplePValuesOnThreadsAndCancel) {
    std::mt19937 random(5);
    CSetCollection collection(5);
    for (int s = 0; s < 40; ++s) {
        std::vector<std::string> names;
        const int size = std::uniform_int_distribution<int>(5, 120)(random);
        for (int e = 0; e < size; ++e) {
            names.push_back("n" +
                            std::to_string(std::uniform_int_distribution<int>(0, 400)(random)));
        }
        collection.AddSetFromList("s", names);
    }
    CRanking ranking(collection);
    CRankingOptions options;
    // The background has to hold every loaded name. At most 401 different ones can be drawn, so
    // 500 is enough.
    options.universe = 500;
    // Forty sets give 40 * 39 * 38 / 6 = 9880 triples.
    ASSERT_EQ(ranking.RankTriples(kPValue, options), 9880);
    CLogFactorials lf;
    lf.Reserve(500);
    const auto size = [&](int s) {
        return static_cast<long>(collection.GetSet(s)->elements.size());
    };
    for (std::size_t r = 0; r < ranking.Records().size(); ++r) {
        const RankingRecord& record = ranking.Records()[r];
        const COverlapStatistics& stats = ranking.Statistics()[r];
        EXPECT_EQ(stats.observed,
                  static_cast<long>(ranking.OverlapValue(kIntersectionSize, record.first,
                                                         record.second, record.third)));
        // The comparison is exact, without a tolerance: splitting the work over threads must not
        // change a single bit. The assertion stops at the first difference instead of printing
        // thousands.
        ASSERT_EQ(stats.logP, TripleUpperTail(lf, 500, size(record.first), size(record.second),
                                              size(record.third), stats.observed)
                                  .logP)
            << r;
    }
    // A copy is kept, because the records inside the ranking object are what the cancelled call
    // might change.
    const std::vector<RankingRecord> before = ranking.Records();
    int reports = 0;
    // Returning false from the progress callback asks for the cancel. This one does so at its
    // first report.
    options.progress = [&reports](double) {
        ++reports;
        return false;
    };
    // A cancelled call returns -1, which differs from 0, the result when there is nothing to rank.
    EXPECT_EQ(ranking.RankTriples(kQValue, options), -1);
    // Once the callback has refused, it must not be called again, even with the work spread over
    // threads.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(ranking.Records(), before);
}
