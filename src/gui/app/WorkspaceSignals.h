#pragma once

#include <QObject>

#include "core/model/SetCollection.h"
#include "core/model/Workspace.h"

// Turns the announcements of the workspace and its set collection into Qt signals, for the
// widgets and command states that follow them. Listens from construction to destruction.
class CWorkspaceSignals : public QObject,
                          private CSetCollectionListener,
                          private CWorkspaceListener {
    Q_OBJECT

public:
    explicit CWorkspaceSignals(CWorkspace& workspace, QObject* parent = nullptr);
    ~CWorkspaceSignals() override;
    CWorkspaceSignals(const CWorkspaceSignals&) = delete;
    CWorkspaceSignals& operator=(const CWorkspaceSignals&) = delete;

signals:
    // A whole change of the sets, once it is complete (CSetCollectionListener::OnSetsChanged).
    void setsChanged(CSetChanges changes);
    void elementShapeChanged();
    void diagramLabelsChanged();
    void logScaleChanged();

private:
    // CSetCollectionListener. The single ticks and filters on the way are the matrix's
    // (the collection's first listener); the windows follow whole changes.
    void OnSetsChanged(const CSetChanges& changes) override { emit setsChanged(changes); }
    // CWorkspaceListener
    void OnElementShapeChanged() override { emit elementShapeChanged(); }
    void OnDiagramLabelsChanged() override { emit diagramLabelsChanged(); }
    void OnLogScaleChanged() override { emit logScaleChanged(); }

    CWorkspace& workspace_;
};
