#pragma once

#include <string>
#include <vector>

#include "core/diagrams/DiagramModel.h"
#include "core/import/ImportRecord.h"
#include "core/model/ElementShape.h"
#include "core/model/FilterMode.h"

class CWorkspace;

// What a saved session holds: the import that made the sets and what the user did with
// them since. Sets are named, not numbered, so that a session still applies when its input
// files have changed under it.
struct CSession {
    static constexpr int kVersion = 1;

    struct SetEntry {
        std::string name;
        std::string label;  // the clustering result a compared cluster came from
        bool ticked = true;
        friend bool operator==(const SetEntry&, const SetEntry&) = default;
    };

    CImportRecord import;
    std::vector<SetEntry> sets;       // in set order
    std::string columnOrder = "hac";  // name, membership, aggregation, mst or hac
    int filterThreshold = 0;
    FilterMode filterMode = FilterMode::Hide;
    DiagramKind diagramKind = DiagramKind::kFan;
    std::vector<std::string> diagramSets;  // the sets of the diagram list, none to three
    ElementShape elementShape = ElementShape::kCircles;

    friend bool operator==(const CSession&, const CSession&) = default;
};

// The session of a workspace whose sets came from the import; the diagram list is left
// for the caller to fill.
CSession CaptureSession(const CWorkspace& workspace, const CImportRecord& import);

// Applies a session's set order, ticks, column ordering, filter and element shape to a
// workspace freshly loaded by its import, and rebuilds the matrix. Sets the session names
// that are not loaded are skipped and returned, so the caller can tell; loaded sets the
// session does not name keep their order after the named ones and stay ticked.
std::vector<std::string> ApplySession(CWorkspace& workspace, const CSession& session);

// The column orderings by the names sessions and the command line use; false for others.
bool ApplyColumnOrder(CWorkspace& workspace, const std::string& name);
std::string ColumnOrderName(const CWorkspace& workspace);

// Positions in the collection of the named sets, namesakes matched in order; -1 for a
// name not found. With labels given, a set matches only with its label as well.
std::vector<int> SetPositionsByName(const CWorkspace& workspace,
                                    const std::vector<std::string>& names,
                                    const std::vector<std::string>& labels = {});
