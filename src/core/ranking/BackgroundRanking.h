#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/ranking/OverlapStatistics.h"
#include "core/ranking/Ranking.h"

// Finishes one counted ranking at a time (its p-values and its sort) on a thread of its
// own, so the window stays responsive meanwhile. The build holds nothing of the
// collection, so the collection may change while it runs. Its callbacks run on that
// thread: progress with the fraction done, then done with the finished build, or with
// nothing when it was cancelled.
class CBackgroundRanking {
public:
    using Progress = std::function<void(double fractionDone)>;
    using Done = std::function<void(std::optional<CRankingBuild> finished)>;

    CBackgroundRanking() = default;
    ~CBackgroundRanking();
    CBackgroundRanking(const CBackgroundRanking&) = delete;
    CBackgroundRanking& operator=(const CBackgroundRanking&) = delete;

    // Cancels any running ranking first.
    void Start(CRankingBuild build, Progress progress, Done done);
    // Asks the running ranking to stop and waits until its thread has ended.
    void Cancel();
    // Waits until the running ranking has ended.
    void Wait();

    // For tests that act while a ranking runs: the next ranking waits at its first report
    // until Resume or Cancel; WaitUntilHeld returns once it waits there.
    void HoldAtFirstReport();
    void WaitUntilHeld();
    void Resume();

private:
    void HoldIfAsked();

    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holdNext_ = false;
    bool held_ = false;
    CLogFactorials logFactorials_;  // the worker's alone: one run at a time uses it
    std::jthread thread_;
};
