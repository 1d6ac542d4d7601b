/*
 * Keeps a map from command id to QAction, handler and update handler, and runs commands through
 * it. A triggered action calls Execute with its id, which refreshes all states, checks that the
 * command is enabled, runs its handler and refreshes again. The dispatcher's aboutToBlock signal
 * leads to UpdateAll as well, so states follow changes made outside commands.
 */
#include "gui/app/CommandTable.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QKeySequence>
#include <QThread>

CCommandTable::CCommandTable(QObject* parent) : QObject(parent) {
    // Without an event dispatcher in this thread nothing is connected, and states are refreshed by
    // Execute and direct UpdateAll calls.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread())) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CCommandTable::UpdateAll);
    }
}

QAction* CCommandTable::Add(int id, const QString& text, Handler handler, UpdateHandler update,
                            const QString& prompt) {
    const qsizetype tab = text.indexOf('\t');
    auto* action = new QAction(tab < 0 ? text : text.left(tab), this);
    action->setObjectName(QString::number(id));
    action->setData(id);
    if (tab >= 0) {
        action->setShortcut(QKeySequence(text.mid(tab + 1)));
    }
    if (!prompt.isEmpty()) {
        const qsizetype lineBreak = prompt.indexOf('\n');
        action->setStatusTip(lineBreak < 0 ? prompt : prompt.left(lineBreak));
        action->setToolTip(lineBreak < 0 ? prompt : prompt.mid(lineBreak + 1));
    }
    entries_[id] = Entry{action, std::move(handler), std::move(update)};
    connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
    return action;
}

QAction* CCommandTable::Action(int id) const {
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : it->second.action;
}

void CCommandTable::SetCheckable(int id) {
    entries_.at(id).action->setCheckable(true);
}

bool CCommandTable::Execute(int id) {
    const auto it = entries_.find(id);
    // While a handler runs, for example inside a modal dialog, further commands are refused, so
    // handlers never nest.
    if (it == entries_.end() || running_) {
        return false;
    }
    // The enabled flag may date from before the latest change, so it is recomputed before it is
    // tested.
    UpdateAll();
    Entry& entry = it->second;
    if (!entry.action->isEnabled() || !entry.handler) {
        return false;
    }
    running_ = true;
    entry.handler();
    running_ = false;
    UpdateAll();
    return true;
}

void CCommandTable::UpdateAll() {
    for (auto& [id, entry] : entries_) {
        // A command without handler or update handler has nothing to do and stays disabled.
        CCommandState state{entry.handler != nullptr, entry.action->isChecked()};
        if (entry.update) {
            state = entry.update();
        }
        entry.action->setEnabled(state.enabled);
        if (entry.action->isCheckable()) {
            entry.action->setChecked(state.checked);
        }
    }
}
