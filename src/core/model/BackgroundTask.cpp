/*
 * Runs a job on its own thread and stops it cooperatively: Cancel sets a flag, the job's next
 * report returns false, and the join waits for the job to return. A job that does not report is
 * therefore waited for until it ends by itself. The hold uses the mutex and condition variable to
 * park the job inside its first report.
 */
#include "core/model/BackgroundTask.h"

#include <utility>

CBackgroundTask::~CBackgroundTask() {
    Cancel();
}

void CBackgroundTask::Run(std::function<void(const Report& report)> job, Progress progress) {
    Cancel();
    thread_ = std::jthread([this, job = std::move(job), progress = std::move(progress)] {
        bool first = true;
        job([&](double fractionDone) {
            if (first) {
                first = false;
                HoldIfAsked();
            }
            if (cancel_) {
                return false;
            }
            progress(fractionDone);
            return true;
        });
    });
}

void CBackgroundTask::Cancel() {
    if (!thread_.joinable()) {
        return;
    }
    {
        // Set under the mutex so that the change cannot fall between HoldIfAsked testing its
        // condition and going to sleep, which would lose the wake-up and leave the join waiting.
        const std::lock_guard<std::mutex> lock(mutex_);
        cancel_ = true;
    }
    changed_.notify_all();
    thread_.join();
    // Cleared only after the join, so the old job sees the request to its end and the next one
    // starts without it.
    cancel_ = false;
}

void CBackgroundTask::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void CBackgroundTask::HoldAtFirstReport() {
    const std::lock_guard<std::mutex> lock(mutex_);
    holdNext_ = true;
}

void CBackgroundTask::WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
}

void CBackgroundTask::Resume() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

void CBackgroundTask::HoldIfAsked() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!holdNext_) {
        return;
    }
    holdNext_ = false;
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !held_ || cancel_; });
    held_ = false;
}
