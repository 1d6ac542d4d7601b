/*
 * Lends the job a callback that turns its fraction into a dialog position and a press of Cancel
 * into a false return; the job runs on the calling thread and has to stop by itself.
 */
#include "gui/frames/ProgressRun.h"

#include <QProgressDialog>

#include "qt/BusyCursor.h"

namespace {
constexpr int kProgressSteps = 1000;
constexpr int kProgressDelayMs = 500;
}  // namespace

void RunWithProgress(QWidget* parent, const QString& label, const ProgressObserver& observer,
                     const std::function<void(const COrderingProgress&)>& job) {
    const CBusyCursor busy;
    QProgressDialog progress(label, "Cancel", 0, kProgressSteps, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    const COrderingProgress report = [&observer, &progress](double fraction) {
        // A fraction of 0.25 gives step 250. On a modal dialog setValue also processes events,
        // which is how a Cancel click gets through while the job is running.
        progress.setValue(static_cast<int>(fraction * kProgressSteps));
        if (observer) {
            observer(progress);
        }
        return !progress.wasCanceled();
    };
    job(report);
}
