#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/model/SetCollection.h"
#include "core/ranking/BackgroundRanking.h"
#include "core/ranking/Ranking.h"

namespace {

// Sets of many different sizes, so that the p-values have enough distinct keys to be
// shared among threads and a race with the thread that runs them shows under a detector.
void AddRandomSets(CSetCollection& collection, int count, std::uint32_t seed) {
    std::mt19937 random(seed);
    for (int s = 0; s < count; ++s) {
        std::vector<std::string> elements;
        const int size = 20 + static_cast<int>(random() % 400);
        for (int e = 0; e < size; ++e) {
            elements.push_back("g" + std::to_string(random() % 2000));
        }
        collection.AddSetFromList("set" + std::to_string(s), elements);
    }
}

// What one ranking reported; read once its thread has ended.
struct CReports {
    std::vector<double> progress;
    bool done = false;
    std::optional<CRankingBuild> finished;

    CBackgroundRanking::Progress OnProgress() {
        return [this](double fraction) { progress.push_back(fraction); };
    }
    CBackgroundRanking::Done OnDone() {
        return [this](std::optional<CRankingBuild> result) {
            done = true;
            finished = std::move(result);
        };
    }
};

}  // namespace

// The collection is emptied and refilled while the p-values run: the result is still the
// ranking of the sets as they were counted.
TEST(BackgroundRanking, FinishesTheCountedRankingWhileTheCollectionChanges) {
    CSetCollection collection(1);
    AddRandomSets(collection, 40, 7);
    CRanking inPlace(collection);
    ASSERT_EQ(inPlace.RankTriples(kQValue), 40 * 39 * 38 / 6);

    CRanking ranking(collection);
    CBackgroundRanking background;
    CReports reports;
    background.HoldAtFirstReport();
    background.Start(ranking.CountTripleRecords(kQValue, {}), reports.OnProgress(),
                     reports.OnDone());
    background.WaitUntilHeld();
    collection.DeleteAllSets();
    AddRandomSets(collection, 5, 8);
    background.Resume();
    background.Wait();

    ASSERT_TRUE(reports.done);
    ASSERT_TRUE(reports.finished.has_value());
    EXPECT_FALSE(reports.progress.empty());
    EXPECT_TRUE(std::is_sorted(reports.progress.begin(), reports.progress.end()));
    ranking.Adopt(std::move(*reports.finished));
    EXPECT_EQ(ranking.Records(), inPlace.Records());
    EXPECT_EQ(ranking.Universe(), inPlace.Universe());
    ASSERT_EQ(ranking.Statistics().size(), inPlace.Statistics().size());
    for (std::size_t r = 0; r < ranking.Statistics().size(); ++r) {
        ASSERT_EQ(ranking.Statistics()[r].logQ, inPlace.Statistics()[r].logQ) << r;
    }
}

// A cancel ends the thread with nothing; the next start, and one that replaces a running
// ranking, complete.
TEST(BackgroundRanking, CancelAndRestartDeliverNothingThenTheNewRanking) {
    CSetCollection collection(1);
    AddRandomSets(collection, 12, 3);
    CRanking ranking(collection);
    CBackgroundRanking background;

    CReports cancelled;
    background.HoldAtFirstReport();
    background.Start(ranking.CountPairRecords(kPValue, {}), cancelled.OnProgress(),
                     cancelled.OnDone());
    background.WaitUntilHeld();
    background.Cancel();
    EXPECT_TRUE(cancelled.done);
    EXPECT_FALSE(cancelled.finished.has_value());

    CReports replaced;
    CReports completed;
    background.HoldAtFirstReport();
    background.Start(ranking.CountPairRecords(kPValue, {}), replaced.OnProgress(),
                     replaced.OnDone());
    background.WaitUntilHeld();
    background.Start(ranking.CountPairRecords(kPValue, {}), completed.OnProgress(),
                     completed.OnDone());
    background.Wait();
    EXPECT_TRUE(replaced.done);
    EXPECT_FALSE(replaced.finished.has_value());
    ASSERT_TRUE(completed.finished.has_value());
    EXPECT_EQ(ranking.RankPairs(kPValue), 66);
    EXPECT_EQ(completed.finished->records, ranking.Records());
}

TEST(BackgroundRanking, GoingAwayWhileHeldCancelsAndWaits) {
    CSetCollection collection(1);
    AddRandomSets(collection, 8, 5);
    CReports reports;
    {
        CBackgroundRanking background;
        background.HoldAtFirstReport();
        background.Start(CRanking(collection).CountTripleRecords(kPValue, {}), reports.OnProgress(),
                         reports.OnDone());
        background.WaitUntilHeld();
    }
    EXPECT_TRUE(reports.done);
    EXPECT_FALSE(reports.finished.has_value());
}
