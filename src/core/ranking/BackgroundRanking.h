#pragma once

#include <functional>
#include <optional>

#include "core/model/BackgroundTask.h"
#include "core/ranking/OverlapStatistics.h"
#include "core/ranking/Ranking.h"

// Finishes one counted ranking at a time (its p-values and its sort) in the background.
// The build holds nothing of the collection, so the collection may change while it runs.
// Its callbacks run on the task's thread: progress with the fraction done, then done with
// the finished build, or with nothing when it was cancelled.
class CBackgroundRanking : public CBackgroundTask {
public:
    using Done = std::function<void(std::optional<CRankingBuild> finished)>;

    ~CBackgroundRanking() override;

    // Cancels any running ranking first.
    void Start(CRankingBuild build, Progress progress, Done done);

private:
    CLogFactorials logFactorials_;  // the worker's alone: one run at a time uses it
};
