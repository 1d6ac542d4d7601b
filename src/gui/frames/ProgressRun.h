#pragma once

#include <functional>

#include <QString>

#include "core/matrix/OrderingProgress.h"

class QProgressDialog;
class QWidget;

// Told of the progress dialog after each report of a long job, so tests can act as the
// user would (press Cancel) without waiting.
using ProgressObserver = std::function<void(QProgressDialog& dialog)>;

// Runs a job under the busy cursor. Short jobs finish under the cursor alone; one that
// takes longer than half a second shows its progress in a window-modal dialog with the
// given label and a Cancel button, which the job sees as a false answer from its callback.
void RunWithProgress(QWidget* parent, const QString& label, const ProgressObserver& observer,
                     const std::function<void(const COrderingProgress&)>& job);
