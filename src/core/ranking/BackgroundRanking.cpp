/*
 * Runs FinishRanking as a background task that owns the build until it is handed to done.
 */
#include "core/ranking/BackgroundRanking.h"

#include <utility>

// The job reads logFactorials_, so it ends before the member goes.
CBackgroundRanking::~CBackgroundRanking() {
    Cancel();
}

void CBackgroundRanking::Start(CRankingBuild build, Progress progress, Done done) {
    Run(
        [this, build = std::move(build), done = std::move(done)](const Report& report) mutable {
            const bool finished = FinishRanking(build, logFactorials_, report);
            // A cancel that arrives after the ranking has finished still discards it, so done gets
            // nothing.
            if (finished && !CancelRequested()) {
                done(std::move(build));
            } else {
                done(std::nullopt);
            }
        },
        std::move(progress));
}
