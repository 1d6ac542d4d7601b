#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/matrix/PermMatrix.h"

// Runs one pending column ordering at a time on a thread of its own, on its own copy of
// the ordering's input, so the window stays responsive while it runs. Its callbacks run on
// that thread: progress with the fraction done, then done with the order, or with nothing
// when the ordering was cancelled.
class CBackgroundOrdering {
public:
    using Progress = std::function<void(double fractionDone)>;
    using Done = std::function<void(std::optional<std::vector<int>> order)>;

    CBackgroundOrdering() = default;
    ~CBackgroundOrdering();
    CBackgroundOrdering(const CBackgroundOrdering&) = delete;
    CBackgroundOrdering& operator=(const CBackgroundOrdering&) = delete;

    // Cancels any running ordering first.
    void Start(CPendingColumnOrder pending, Progress progress, Done done);
    // Asks the running ordering to stop and waits until its thread has ended.
    void Cancel();
    // Waits until the running ordering has ended.
    void Wait();

    // For tests that act while an ordering runs: the next ordering waits at its first
    // report until Resume or Cancel; WaitUntilHeld returns once it waits there.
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
    std::jthread thread_;
};
