#pragma once

#include "core/matrix/OrderingProgress.h"

// Passes a long loop's progress on to the caller's callback at most about 200 times per
// run, however many steps the loop takes, and remembers a cancel.
class CProgressTicker {
public:
    CProgressTicker(const COrderingProgress& progress, long long totalSteps)
        : progress_(progress),
          totalSteps_(totalSteps > 0 ? totalSteps : 1),
          stride_(totalSteps_ / kMaxReports + 1) {}

    // Returns false once the caller asked to cancel.
    bool Step(long long stepsDone) {
        if (!progress_ || stepsDone < nextReport_) {
            return true;
        }
        nextReport_ = stepsDone + stride_;
        return progress_(static_cast<double>(stepsDone) / static_cast<double>(totalSteps_));
    }

private:
    static constexpr long long kMaxReports = 200;

    const COrderingProgress& progress_;
    long long totalSteps_;
    long long stride_;
    long long nextReport_ = 0;
};
