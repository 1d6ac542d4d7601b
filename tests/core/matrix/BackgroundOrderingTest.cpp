/*
 * Checks that a column ordering run on a background thread gives the same order as the direct
 * computation, and that cancelling it, restarting it or destroying it ends the run in an orderly
 * way. The callbacks write into a plain report struct without a lock, so a test reads it only
 * after Wait, Cancel or the destructor has returned. Where timing matters, a hold set before Start
 * stops the run at its first report, so that the next call surely meets a running ordering.
 */
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <random>
#include <vector>

#include "core/matrix/BackgroundOrdering.h"
#include "core/matrix/PermMatrix.h"

namespace {

// Enough columns for the clustering to share its work among threads, so that a race between
// the ordering's own threads and the one that runs it shows under a race detector.
CPendingColumnOrder PendingClustering(std::uint32_t seed, int columns = 900) {
    std::mt19937 random(seed);
    CPendingColumnOrder pending;
    pending.kind = ColumnOrder::Clustering;
    pending.setCount = 12;
    for (int i = 0; i < columns; ++i) {
        MembershipBits mask;
        // Between 0 and 5 draws with replacement from 12 sets, so masks may be empty or repeat one
        // another. The same seed and column count give the same masks again.
        for (int b = static_cast<int>(random() % 6); b > 0; --b) {
            mask.Set(random() % static_cast<unsigned>(pending.setCount));
        }
        pending.masks.push_back(mask);
    }
    return pending;
}

// What one ordering reported; read once its thread has ended.
struct CReports {
    // The callbacks below capture this, so the struct must stay in place and outlive the ordering.
    // The tests declare it before the ordering for that reason.
    std::vector<double> progress;
    bool done = false;
    // Empty before the run ends and also after a cancelled run; done tells the two apart.
    std::optional<std::vector<int>> order;

    CBackgroundOrdering::Progress OnProgress() {
        return [this](double fraction) { progress.push_back(fraction); };
    }
    CBackgroundOrdering::Done OnDone() {
        return [this](std::optional<std::vector<int>> result) {
            done = true;
            order = std::move(result);
        };
    }
};

}  // namespace

TEST(BackgroundOrdering, DeliversTheOrderComputedInPlaceWithRisingProgress) {
    const CPendingColumnOrder pending = PendingClustering(7);
    const std::optional<std::vector<int>> expected =
        ComputeColumnOrder(pending, [](double) { return true; });
    // Without this, an empty expected value would match a background run that gave no order.
    ASSERT_TRUE(expected);

    CReports reports;
    CBackgroundOrdering ordering;
    ordering.Start(pending, reports.OnProgress(), reports.OnDone());
    ordering.Wait();

    ASSERT_TRUE(reports.done);
    EXPECT_EQ(reports.order, expected);
    ASSERT_FALSE(reports.progress.empty());
    for (std::size_t i = 0; i < reports.progress.size(); ++i) {
        EXPECT_GE(reports.progress[i], 0.0);
        EXPECT_LE(reports.progress[i], 1.0);
        if (i > 0) {
            // Equal neighbouring values are allowed; only a step back fails.
            EXPECT_GE(reports.progress[i], reports.progress[i - 1]);
        }
    }
}

TEST(BackgroundOrdering, CancelWhileRunningEndsTheThreadWithNoOrder) {
    CReports reports;
    CBackgroundOrdering ordering;
    // Must come before Start, otherwise the first report could pass before the hold is in place.
    ordering.HoldAtFirstReport();
    ordering.Start(PendingClustering(8), reports.OnProgress(), reports.OnDone());
    ordering.WaitUntilHeld();
    ordering.Cancel();

    EXPECT_TRUE(reports.done);
    EXPECT_FALSE(reports.order);
    // The held report is dropped on cancel and never reaches the callback.
    EXPECT_TRUE(reports.progress.empty());
}

TEST(BackgroundOrdering, CancelWhileItComputesLeavesNothingOrTheWholeOrder) {
    // Cancelled from this thread while the ordering's threads run, without a hold between
    // them: the race detector sees the cancel flag written here and read there.
    const CPendingColumnOrder pending = PendingClustering(12, 3000);
    std::promise<void> firstReport;
    // Lets only the first report fulfil the promise, since a second set_value would throw.
    bool reported = false;
    CReports reports;
    CBackgroundOrdering ordering;
    ordering.Start(
        pending,
        [&](double) {
            if (!reported) {
                reported = true;
                firstReport.set_value();
            }
        },
        reports.OnDone());
    firstReport.get_future().wait();
    ordering.Cancel();

    ASSERT_TRUE(reports.done);
    // The cancel may come too late, so a finished order is accepted, but then it must be the
    // complete one.
    if (reports.order) {
        EXPECT_EQ(reports.order, ComputeColumnOrder(pending, [](double) { return true; }));
    }
}

TEST(BackgroundOrdering, AStartCancelsTheRunningOrderingAndTheNextOneCompletes) {
    CReports first;
    CReports second;
    CBackgroundOrdering ordering;
    ordering.HoldAtFirstReport();
    ordering.Start(PendingClustering(9), first.OnProgress(), first.OnDone());
    ordering.WaitUntilHeld();
    const CPendingColumnOrder next = PendingClustering(10, 600);
    // Started while the first ordering is still held. It must end the first one, whose done
    // callback gets no order, and then run without being held itself, or the Wait below would not
    // return.
    ordering.Start(next, second.OnProgress(), second.OnDone());
    ordering.Wait();

    EXPECT_TRUE(first.done);
    EXPECT_FALSE(first.order);
    ASSERT_TRUE(second.done);
    EXPECT_EQ(second.order, ComputeColumnOrder(next, [](double) { return true; }));
}

TEST(BackgroundOrdering, GoingAwayWhileHeldCancelsAndWaits) {
    CReports reports;
    {
        // The inner scope destroys the ordering before the checks. The reports stand outside it
        // because the destructor still leads to the done callback.
        CBackgroundOrdering ordering;
        ordering.HoldAtFirstReport();
        ordering.Start(PendingClustering(11), reports.OnProgress(), reports.OnDone());
        ordering.WaitUntilHeld();
    }
    EXPECT_TRUE(reports.done);
    EXPECT_FALSE(reports.order);
}
