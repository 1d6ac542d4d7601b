/*
 * Computes a column order as a background task and hands it to a callback.
 */
#include "core/matrix/BackgroundOrdering.h"

#include <utility>

void CBackgroundOrdering::Start(CPendingColumnOrder pending, Progress progress, Done done) {
    Run(
        [this, pending = std::move(pending), done = std::move(done)](const Report& report) {
            std::optional<std::vector<int>> order = ComputeColumnOrder(pending, report);
            // A cancel noticed here discards even a finished order.
            done(CancelRequested() ? std::nullopt : std::move(order));
        },
        std::move(progress));
}
