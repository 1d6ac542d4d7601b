#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One long job at a time on a thread of its own, so the window stays responsive while it
// runs: a new job cancels the running one first, Cancel asks it to stop and waits for its
// thread. The job reports its progress through the function it is given, which answers
// false once the job is to stop. The column orderings and the significance rankings run
// through it.
class CBackgroundTask {
public:
    using Progress = std::function<void(double fractionDone)>;
    // Told the fraction done; false: the job was cancelled and should stop.
    using Report = std::function<bool(double fractionDone)>;

    CBackgroundTask() = default;
    // Cancels the running job. A class that derives from this one and whose job reads its
    // own members cancels in its own destructor, before those members go.
    virtual ~CBackgroundTask();
    CBackgroundTask(const CBackgroundTask&) = delete;
    CBackgroundTask& operator=(const CBackgroundTask&) = delete;

    // Asks the running job to stop and waits until its thread has ended.
    void Cancel();
    // Waits until the running job has ended.
    void Wait();

    // For tests that act while a job runs: the next job waits at its first report until
    // Resume or Cancel; WaitUntilHeld returns once it waits there.
    void HoldAtFirstReport();
    void WaitUntilHeld();
    void Resume();

protected:
    // Cancels any running job, then runs job on the thread; its reports reach progress
    // (on that thread) until it is cancelled.
    void Run(std::function<void(const Report& report)> job, Progress progress);
    // Whether the running job was asked to stop: a job tells its end by this.
    bool CancelRequested() const { return cancel_; }

private:
    void HoldIfAsked();

    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holdNext_ = false;
    bool held_ = false;
    std::jthread thread_;
};
