#pragma once

#include <string>
#include <vector>

#include "core/attributes/ElementAttributes.h"
#include "core/diagrams/DiagramModel.h"
#include "core/import/ImportRecord.h"
#include "core/matrix/ColumnNarrowing.h"
#include "core/matrix/IntersectionSizes.h"
#include "core/model/ElementShape.h"
#include "core/model/FilterMode.h"
#include "core/stats/EnrichmentRun.h"

class CPermMatrix;
class CWorkspace;

// What a saved session holds: the import that made the sets and what the user did with
// them since. Sets are named, not numbered, so that a session still applies when its input
// files have changed under it.
struct CSession {
    // Version 2 added the exact column order and the ranking panel's settings; version 1
    // files still open (with the defaults for what they lack). A later addition to the
    // session adds a member here and a section to SessionFile, and stays in version 2 while
    // this program's version 2 has not been released.
    static constexpr int kVersion = 2;
    static constexpr int kOldestVersion = 1;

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
    // The columns in matrix order, each by its first element: the clustering's ties follow
    // the order it starts from, so only the saved order gives back the same matrix.
    // Empty in a version 1 session.
    std::vector<std::string> columns;
    // What a column counts and which intersections are shown: a session opened again
    // shows the same bars and the same columns.
    CountMode countMode = CountMode::Exclusive;
    CColumnNarrowing narrowing;

    // The ranking panel: pairs or triples, the criterion (its position in the panel's list,
    // RankingCriterionNames), the background size (0: the distinct elements loaded),
    // "among the ticked sets" and the kind of the strip's diagrams.
    struct RankingSettings {
        enum class Domain { kPairs, kTriples };
        Domain domain = Domain::kTriples;
        int criterion = 1;  // intersection size
        long long background = 0;
        bool amongTicked = false;
        DiagramKind diagramKind = DiagramKind::kFan;
        friend bool operator==(const RankingSettings&, const RankingSettings&) = default;
    };
    RankingSettings ranking;

    // The enrichment last run in the window: its collections, size bounds and background.
    CEnrichmentSettings enrichment;
    // Sets added from an element list (a category's "Add as a set"), kept as their
    // elements; they follow the import's sets, in the order they were added. Opening the
    // session adds them again before the set order and ticks apply.
    struct ListedSet {
        std::string name;
        std::vector<std::string> elements;
        friend bool operator==(const ListedSet&, const ListedSet&) = default;
    };
    std::vector<ListedSet> listedSets;

    // The element attribute tables in load order (absolute paths, each with its key column
    // and case rule), the attribute of the matrix's band ("": none) and the marked queries
    // with their colours (none in older files: the queries take the colours of their
    // places).
    struct AttributeSettings {
        std::vector<CAttributeFileChoice> files;
        std::string bandAttribute;
        std::vector<std::string> queries;
        std::vector<COLORREF> queryColours;
        friend bool operator==(const AttributeSettings&, const AttributeSettings&) = default;
    };
    AttributeSettings attributes;

    friend bool operator==(const CSession&, const CSession&) = default;
};

// The ranking criteria by the names the command line and sessions use, in the order of
// the ranking panel's criterion list: overlap, size, pvalue, qvalue, oddsratio, jaccard,
// enrichment.
const std::vector<std::string>& RankingCriterionNames();

// The session of a workspace whose sets came from the import; the diagram list is left
// for the caller to fill.
CSession CaptureSession(const CWorkspace& workspace, const CImportRecord& import);

// Applies a session's set order, ticks, column ordering, counting mode, shown
// intersections, filter and element shape to a
// workspace freshly loaded by its import, and rebuilds the matrix. Sets the session names
// that are not loaded are skipped and returned, so the caller can tell; loaded sets the
// session does not name keep their order after the named ones and stay ticked. The saved
// column order is restored exactly; columns it does not name follow in the order of the
// named column ordering.
std::vector<std::string> ApplySession(CWorkspace& workspace, const CSession& session);

// Loads the session's attribute tables into the workspace, then chooses its band attribute
// and marks its queries. What cannot be restored (a table that is gone or refused, a band
// attribute or query that no longer applies) is left out and said in one line each, which
// are returned; the rest is restored.
std::vector<std::string> ApplySessionAttributes(CWorkspace& workspace, const CSession& session);

// Puts the columns named (each by its first element) in that order and the others after
// them in the order they have; a rebuild that re-applied the ordering calls it again.
void RestoreColumnOrder(CPermMatrix& matrix, const std::vector<std::string>& columns);

// The diagram sets of the session that the workspace does not hold, which the caller names
// and leaves out of the diagram (and of the next save).
std::vector<std::string> MissingDiagramSets(const CWorkspace& workspace, const CSession& session);

// The column orderings by the names sessions and the command line use; false for others.
bool ApplyColumnOrder(CWorkspace& workspace, const std::string& name);
std::string ColumnOrderName(const CWorkspace& workspace);

// Positions in the collection of the named sets, namesakes matched in order; -1 for a
// name not found. With labels given, a set matches only with its label as well.
std::vector<int> SetPositionsByName(const CWorkspace& workspace,
                                    const std::vector<std::string>& names,
                                    const std::vector<std::string>& labels = {});
