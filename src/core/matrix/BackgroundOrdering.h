#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/matrix/PermMatrix.h"
#include "core/model/BackgroundTask.h"

// Runs one pending column ordering at a time in the background, on its own copy of the
// ordering's input. Its callbacks run on the task's thread: progress with the fraction
// done, then done with the order, or with nothing when the ordering was cancelled.
class CBackgroundOrdering : public CBackgroundTask {
public:
    using Done = std::function<void(std::optional<std::vector<int>> order)>;

    // Cancels any running ordering first.
    void Start(CPendingColumnOrder pending, Progress progress, Done done);
};
