#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QObject>

class QWidget;

// Makes a window take files dropped on it from a file manager. Each drop is one request
// with its local files in drop order, handed on once the event loop is back at rest: a
// drop that arrives while a long job holds the wait cursor (an ordering that lets events
// through to show its progress) waits until the job has finished, then drops are opened
// one after another in the order they came.
class CFileDropTarget : public QObject {
public:
    using OpenFiles = std::function<void(const std::vector<std::string>& paths)>;

    CFileDropTarget(QWidget& window, OpenFiles open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScheduleOpen(int delayMs);
    void OpenPending();

    OpenFiles open_;
    std::deque<std::vector<std::string>> pending_;
    bool scheduled_ = false;
    bool opening_ = false;
};
