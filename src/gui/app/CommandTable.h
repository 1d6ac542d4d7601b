#pragma once

#include <functional>
#include <map>

#include <QAction>
#include <QObject>
#include <QString>

// The state an update handler gives its command.
struct CCommandState {
    bool enabled = true;
    bool checked = false;
};

// The program's commands as QActions keyed by their numeric ids. Every command has an
// optional handler and an optional update handler; the update handlers run after every
// command and whenever the event loop is about to wait, so menus, buttons and
// accelerators always show the current state.
class CCommandTable : public QObject {
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<CCommandState()>;

    explicit CCommandTable(QObject* parent = nullptr);

    // Adds the command; the text may carry an accelerator after a tab ("&Open...\tCtrl+O").
    // The prompt is the status-bar text before its line break and the tooltip after it.
    QAction* Add(int id, const QString& text, Handler handler = {}, UpdateHandler update = {},
                 const QString& prompt = {});
    QAction* Action(int id) const;
    void SetCheckable(int id);

    // Runs the command if it is enabled; returns whether it ran.
    bool Execute(int id);
    void UpdateAll();

private:
    struct Entry {
        QAction* action = nullptr;
        Handler handler;
        UpdateHandler update;
    };
    std::map<int, Entry> entries_;
    bool running_ = false;
};
