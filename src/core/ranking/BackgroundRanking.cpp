#include "core/ranking/BackgroundRanking.h"

#include <utility>

CBackgroundRanking::~CBackgroundRanking() {
    Cancel();
}

void CBackgroundRanking::Start(CRankingBuild build, Progress progress, Done done) {
    Cancel();
    thread_ = std::jthread([this, build = std::move(build), progress = std::move(progress),
                            done = std::move(done)]() mutable {
        bool first = true;
        const bool finished = FinishRanking(build, logFactorials_, [&](double fractionDone) {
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
        if (finished && !cancel_) {
            done(std::move(build));
        } else {
            done(std::nullopt);
        }
    });
}

void CBackgroundRanking::Cancel() {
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

void CBackgroundRanking::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void CBackgroundRanking::HoldAtFirstReport() {
    const std::lock_guard<std::mutex> lock(mutex_);
    holdNext_ = true;
}

void CBackgroundRanking::WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
}

void CBackgroundRanking::Resume() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

void CBackgroundRanking::HoldIfAsked() {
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
