#include "core/ranking/Ranking.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/ranking/ReferenceRanking.h"

namespace {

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
    EXPECT_DOUBLE_EQ(pairs.OverlapValue(kOverlapMetric, 0, 1, -1), 5.0 / 15);
    EXPECT_DOUBLE_EQ(pairs.OverlapValue(kIntersectionSize, 0, 1, -1), 5.0);

    CSetCollection triple(1);
    triple.AddSetFromList("x", {"a", "b", "c"});
    triple.AddSetFromList("y", {"b", "c", "d"});
    triple.AddSetFromList("z", {"c", "d", "e"});
    CRanking triples(triple);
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
    const std::vector<RankingRecord> expected = {{0, 3, -1, 1.0}, {0, 2, -1, 0.5}, {2, 3, -1, 0.5},
                                                 {0, 1, -1, 0.0}, {1, 2, -1, 0.0}, {1, 3, -1, 0.0}};
    EXPECT_EQ(ranking.Records(), expected);
}

TEST(Ranking, EmptySetsScoreZero) {
    CSetCollection collection(1);
    collection.AddSetFromFile("/nonexistent/first.txt");
    collection.AddSetFromFile("/nonexistent/second.txt");
    collection.AddSetFromFile("/nonexistent/third.txt");
    CRanking ranking(collection);
    ASSERT_EQ(ranking.RankPairs(kOverlapMetric), 3);
    for (const RankingRecord& r : ranking.Records())
        EXPECT_EQ(r.value, 0.0);
    ASSERT_EQ(ranking.RankTriples(kOverlapMetric), 1);
    EXPECT_EQ(ranking.Records()[0].value, 0.0);
}

// The mask-driven rankings against the per-record walk, on random collections with
// overlapping sets, duplicate names and empty sets.
TEST(Ranking, MatchesThePerRecordWalkOnRandomCollections) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const int setCount = std::uniform_int_distribution<int>(0, 14)(random);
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
                collection.AddSetFromFile("/nonexistent/empty.txt");
            } else {
                collection.AddSetFromList("s" + std::to_string(s), names);
            }
        }
        CRanking ranking(collection);
        for (int criterion : {kOverlapMetric, kIntersectionSize}) {
            ranking.RankPairs(criterion);
            EXPECT_EQ(ranking.Records(), ReferencePairRanking(collection, criterion))
                << "seed " << seed << " criterion " << criterion;
            for (CTripleCounting counting :
                 {CTripleCounting::kCheapest, CTripleCounting::kByElement,
                  CTripleCounting::kBySetColumns}) {
                ranking.RankTriples(criterion, counting);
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
        ranking.RankTriples(kIntersectionSize, counting);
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
        const int size = std::uniform_int_distribution<int>(60, 260)(random);
        for (int e = 0; e < size; ++e) {
            names.push_back("n" +
                            std::to_string(std::uniform_int_distribution<int>(0, 300)(random)));
        }
        collection.AddSetFromList("s", names);
    }
    const auto expected = ReferenceTripleRanking(collection, kIntersectionSize);
    CRanking ranking(collection);
    for (CTripleCounting counting : {CTripleCounting::kByElement, CTripleCounting::kBySetColumns}) {
        ranking.RankTriples(kIntersectionSize, counting);
        EXPECT_EQ(ranking.Records(), expected) << static_cast<int>(counting);
    }
}
