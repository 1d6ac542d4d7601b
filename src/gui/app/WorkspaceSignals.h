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
    void setCountChanged();
    void elementShapeChanged();
    void diagramLabelsChanged();
    void logScaleChanged();

private:
    // CSetCollectionListener. Ticks and the filter are followed by the panel that made
    // them (the matrix hears of them as the collection's first listener).
    void OnSetCountChanged() override { emit setCountChanged(); }
    // CWorkspaceListener
    void OnElementShapeChanged() override { emit elementShapeChanged(); }
    void OnDiagramLabelsChanged() override { emit diagramLabelsChanged(); }
    void OnLogScaleChanged() override { emit logScaleChanged(); }

    CWorkspace& workspace_;
};
