#include "core/matrix/BackgroundOrdering.h"

#include <utility>

CBackgroundOrdering::~CBackgroundOrdering() {
    Cancel();
}

void CBackgroundOrdering::Start(CPendingColumnOrder pending, Progress progress, Done done) {
    Cancel();
    thread_ = std::jthread([this, pending = std::move(pending), progress = std::move(progress),
                            done = std::move(done)] {
        bool first = true;
        std::optional<std::vector<int>> order =
            ComputeColumnOrder(pending, [&](double fractionDone) {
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
        done(cancel_ ? std::nullopt : std::move(order));
    });
}

void CBackgroundOrdering::Cancel() {
    if (!thread_.joinable()) {
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        cancel_ = true;
    }
    changed_.notify_all();
    thread_.join();
    cancel_ = false;
}

void CBackgroundOrdering::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void CBackgroundOrdering::HoldAtFirstReport() {
    const std::lock_guard<std::mutex> lock(mutex_);
    holdNext_ = true;
}

void CBackgroundOrdering::WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
}

void CBackgroundOrdering::Resume() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

void CBackgroundOrdering::HoldIfAsked() {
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
