/*
 * Registers with the collection, then the workspace, and unregisters in reverse, so the workspace
 * must outlive this object.
 */
#include "gui/app/WorkspaceSignals.h"

CWorkspaceSignals::CWorkspaceSignals(CWorkspace& workspace, QObject* parent)
    : QObject(parent), workspace_(workspace) {
    workspace_.collection.AddListener(this);
    workspace_.AddListener(this);
}

CWorkspaceSignals::~CWorkspaceSignals() {
    workspace_.RemoveListener(this);
    workspace_.collection.RemoveListener(this);
}
