/*
 * Filters a window's drag and drop events and queues the local files of each drop. A timer hands
 * the queue to OpenPending, which passes the drops to the callback in order and backs off while an
 * override cursor shows that a job is running. The scheduled_ and opening_ flags keep to one timer
 * and one opening loop at a time.
 */
#include "gui/frames/FileDropTarget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

// How often a waiting drop looks again whether the job before it has finished.
constexpr int kRetryMs = 100;

std::vector<std::string> LocalFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(url.toLocalFile().toStdString());
        }
    }
    return paths;
}

// Long jobs show the wait cursor for as long as they run.
bool JobRunning() {
    return QGuiApplication::overrideCursor() != nullptr;
}

}  // namespace

// The window becomes the parent, so the target is destroyed along with it.
CFileDropTarget::CFileDropTarget(QWidget& window, OpenFiles open)
    : QObject(&window), open_(std::move(open)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

bool CFileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // A drag-enter event derives from the drag-move event, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!LocalFiles(drag->mimeData()).empty()) {
                drag->acceptProposedAction();
                return true;
            }
            return QObject::eventFilter(watched, event);
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            std::vector<std::string> paths = LocalFiles(drop->mimeData());
            if (paths.empty()) {
                return QObject::eventFilter(watched, event);
            }
            drop->acceptProposedAction();
            pending_.push_back(std::move(paths));
            // Not opened here: the drop handler returns first, and the files follow from the event
            // loop.
            ScheduleOpen(0);
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

void CFileDropTarget::ScheduleOpen(int delayMs) {
    // The pending timer will empty the whole queue, so a second one is not needed.
    if (scheduled_) {
        return;
    }
    scheduled_ = true;
    QTimer::singleShot(delayMs, this, [this] {
        scheduled_ = false;
        OpenPending();
    });
}

void CFileDropTarget::OpenPending() {
    if (opening_) {
        return;  // the loop below goes on with it
    }
    opening_ = true;
    while (!pending_.empty()) {
        if (JobRunning()) {
            ScheduleOpen(kRetryMs);
            break;
        }
        // Taken off the queue before the callback runs, as events handled during it may add
        // further drops.
        const std::vector<std::string> paths = std::move(pending_.front());
        pending_.pop_front();
        open_(paths);
    }
    opening_ = false;
}
